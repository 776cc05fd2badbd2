// The two bases differ only in how the number's words come to be in RAM: read back from disk, or
// converted. From there on they share everything.

#include "digits/output.h"

#include <algorithm>

#include "digits/compressed_writer.h"
#include "digits/file_names.h"
#include "digits/radix_convert.h"
#include "digits/text_writer.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

bool writes_digits(const ComputeSettings& settings) {
  return settings.computation_mode == ComputationMode::ram_only ||
         settings.computation_mode == ComputationMode::basic_swap;
}

// A text file counts the digits of the integer part; a compressed one does not hold them.
u64 digits_to_write(const ComputeSettings& settings, u64 after_point, u64 integer_digits) {
  return after_point + (settings.digits_per_file == one_text_file ? integer_digits : 0);
}

// Returns the seconds since `start`, or 0 for a text file of zero, which has no digits to report.
double write_digits(const ComputeSettings& settings, const NumberDigits& x, u64 count,
                    std::u16string_view stem, std::string_view caption, i64 start) {
  const std::u16string directory = settings.output_path ? settings.output_path : u"";
  if (settings.digits_per_file == one_text_file) {
    const std::u16string path = path_in(directory, stem).append(text_extension);
    write_text(settings.heap, x, count, path.c_str(), caption);
    if (x.length == 0) return 0;
  } else {
    const CompressedSet set = {.long_name = settings.long_name,
                               .short_name = settings.short_name,
                               .total_digits = count,
                               .block_size = std::min(count, settings.digits_per_file),
                               .directory = directory,
                               .stem = std::u16string(stem)};
    write_compressed(settings.heap, x, set, caption);
  }
  print_digit_count(caption, count);
  print("\n");
  return elapsed_seconds(start);
}

}  // namespace

double output_hex_digits(const ComputeSettings& settings, BigFloat* number,
                         std::u16string_view stem, u64 integer_digits) {
  if (!writes_digits(settings)) return 0;
  const u64 count = digits_to_write(settings, settings.hex_digits, integer_digits);

  constexpr std::string_view caption = "Writing Hexadecimal Digits:   ";
  print(caption);
  const i64 start = start_timer();
  bigint_load(settings.heap, &number->mantissa);
  return write_digits(settings, number_digits(*number), count, stem, caption, start);
}

double output_dec_digits(const ComputeSettings& settings, BigFloat* number,
                         std::u16string_view stem, u64 integer_digits, RadixTable* table,
                         bool secondary) {
  if (!writes_digits(settings)) return 0;
  const u64 count = digits_to_write(settings, settings.decimal_digits, integer_digits);
  DecimalWords decimal;
  base_convert(settings.heap, &decimal, number, count, table, secondary, settings.computation_mode,
               settings.threading_mode);

  constexpr std::string_view caption = "Writing Decimal Digits:   ";
  print("\n");
  print(caption);
  const double seconds =
      write_digits(settings, number_digits(decimal), count, stem, caption, start_timer());
  heap_aligned_free(decimal.words);
  return seconds;
}

}  // namespace vandrelith
