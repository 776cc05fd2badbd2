// The settings record's operations. normalize_settings restores every invariant and refreshes the
// estimates; the setters of the digits and the mode end in it, and the menus call it after a
// change.

#include "frontend/settings.h"

#include <cmath>
#include <string_view>

#include "constants/euler/euler.h"
#include "digits/radix_table.h"
#include "frontend/constant_table.h"
#include "platform/build.h"
#include "platform/file.h"
#include "platform/thread.h"
#include "runtime/console.h"
#include "runtime/heap_string.h"

namespace vandrelith {
namespace {

// The largest count offered, for every constant. In vandrelith64 it covers the largest benchmark,
// and its decimal conversion needs no more levels than the radix table has. In vandrelith32 the
// products of a run that size stay below the longest that the transforms compute, so every
// estimate can be made; runs far smaller already need more than the address space.
constexpr u64 max_decimal_digits = by_build<u64>(500'000'000'000, 10'000'000'000);
// Checked while compiling, so raising the limit beyond the levels of the radix table stops the
// build instead of failing in a long run's conversion.
static_assert(radix_shape(words_for(hex_digits_for(max_decimal_digits)) + 4).level_count <=
              RadixTable::max_levels);

// The three sizes are written together here so that they cannot drift apart. The range is not
// checked: callers clamp or refuse the count themselves.
void set_digit_counts(ComputeSettings* settings, u64 decimal_digits) {
  settings->decimal_digits = decimal_digits;
  settings->hex_digits = hex_digits_for(decimal_digits);
  settings->words = words_for(settings->hex_digits);
}

// Clearing first keeps the figures of an earlier size or mode from surviving when estimate_memory
// returns without calling an estimator.
void refresh_estimates(ComputeSettings* settings) {
  settings->memory_needed = 0;
  settings->disk_needed = 0;
  estimate_memory(settings, settings->constant);
}

// Adds no terminator; build_name pushes it once the last piece is in.
void push_text(AllocationHeap* heap, HeapString* name, std::string_view text) {
  for (const char c : text) heap_string_push(heap, name, c);
}

// The row's name; for Sqrt(n) followed by n and `tail`.
char* build_name(AllocationHeap* heap, const ConstantRow& row, const char* head, u32 n,
                 std::string_view tail) {
  // Both paths return a block of its own, never the table's text, because install_names and
  // destroy_settings free the names.
  if (row.id != ConstantId::sqrt) return heap_strdup(heap, head);
  HeapString name{};
  push_text(heap, &name, head);
  heap_string_push_uint(heap, &name, n);
  push_text(heap, &name, tail);
  heap_string_push(heap, &name, '\0');
  return name.data;
}

// Must run again whenever n of Sqrt(n) changes, since the names carry it. The short name gets a
// closing parenthesis: a head of "Sqrt(" and n = 2 give "Sqrt(2)".
void install_names(AllocationHeap* heap, ComputeSettings* settings, const ConstantRow& row) {
  heap_aligned_free(settings->long_name);
  heap_aligned_free(settings->short_name);
  settings->long_name = build_name(heap, row, row.long_name, settings->parameter, "");
  settings->short_name = build_name(heap, row, row.short_name, settings->parameter, ")");
}

// The square root of a square below 2^32 is exact in double precision; the 0.01 is the rule's own.
bool is_perfect_square(u32 n) {
  // The 0.01 can lift a root to the next integer, but the product still decides: 9999 gives
  // 100.005, cut to 100, and 10000 is not 9999. The root has 64 bits because 4294967295 gives
  // 65536, whose square would wrap to 0 in 32 bits.
  const auto root = u64(std::sqrt(double(n)) + 0.01);
  return root * root == n;
}

}  // namespace

// Rounds up to a power of two: 6 processors give k = 3, so 8 threads. Beyond the limit k stays at
// max_threading_mode, however many processors there are.
u32 default_threading_mode() {
  const u32 processors = platform::processor_count();
  u32 k = 0;
  while (k < max_threading_mode && (u32{1} << k) < processors) ++k;
  return k;
}

// Overwrites the record without freeing anything, so it is meant for a new record or one that
// destroy_settings has emptied.
void init_settings(AllocationHeap* heap, ComputeSettings* settings) {
  *settings = {};
  set_digit_counts(settings, 50'000'000);
  settings->threading_mode = default_threading_mode();
  settings->digits_per_file = one_text_file;
  settings->computation_mode = ComputationMode::ram_only;
  select_constant(heap, settings, ConstantId::pi);
  // Comes last because the estimate depends on the size, threads, mode, constant and algorithm set
  // above.
  refresh_estimates(settings);
}

void destroy_settings(ComputeSettings* settings) {
  // Null for a record that never ran, as run_computation creates the heap. Its contents go first,
  // then the block that holds the heap's own structure.
  if (settings->heap != nullptr) {
    heap_destroy(settings->heap);
    heap_aligned_free(settings->heap);
  }
  heap_aligned_free(settings->output_path);
  heap_aligned_free(settings->long_name);
  heap_aligned_free(settings->short_name);
  release_swap_disks(settings);
  *settings = {};
}

void release_swap_disks(ComputeSettings* settings) {
  if (settings->swap_disk_list != nullptr) {
    // run_computation publishes this same pointer in swap_disks, so the list must not be released
    // while a run uses it.
    swap_disk_list_clear(settings->swap_disk_list);
    heap_aligned_free(settings->swap_disk_list);
  }
  settings->swap_disk_list = nullptr;
  settings->swap_disk_count = 0;
}

// The id must name a constant, because the row is used without a null test. The estimates still
// describe the old constant afterwards, so callers normalise or refresh next.
void select_constant(AllocationHeap* heap, ComputeSettings* settings, ConstantId id) {
  const ConstantRow& row = *constant_row(id);
  settings->constant = id;
  // The index belongs to the previous constant's algorithms and might lie beyond the end of the
  // new list.
  settings->algorithm = 0;
  install_names(heap, settings, row);
  settings->algorithm_names = row.algorithm_names;
  settings->algorithm_menu = row.algorithm_menu;
  settings->max_digits = max_decimal_digits;
}

void estimate_memory(ComputeSettings* settings, ConstantId id) {
  const ConstantRow* const row = constant_row(id);
  if (row == nullptr) return;
  row->estimator(settings->words, settings->threading_mode, settings->algorithm,
                 settings->computation_mode, &settings->memory_needed, &settings->disk_needed);
}

u64 memory_in_mode(const ComputeSettings& settings, ComputationMode mode) {
  // The copy shares its pointers with the original and must not be destroyed. Only its mode and
  // estimates change.
  ComputeSettings trial = settings;
  trial.computation_mode = mode;
  refresh_estimates(&trial);
  return trial.memory_needed;
}

ComputationMode mode_floor(const ComputeSettings& settings) {
  if (is_64_bit) return ComputationMode::ram_only;
  const auto fits = [&](ComputationMode mode) {
    // The comparison is strict: an estimate of exactly 2 GiB doubles to 4 GiB and does not fit.
    return 2 * memory_in_mode(settings, mode) < u64{1} << 32;
  };
  if (fits(ComputationMode::ram_only)) return ComputationMode::ram_only;
  if (fits(ComputationMode::basic_swap)) return ComputationMode::basic_swap;
  return ComputationMode::advanced_swap;
}

void normalize_mode(ComputeSettings* settings) {
  if (settings->words < min_swap_words) {
    settings->computation_mode = ComputationMode::ram_only;
    return;
  }
  const ComputationMode floor = mode_floor(*settings);
  // Raises the mode but never lowers it, so a user's choice of a higher swap mode is kept.
  if (settings->computation_mode < floor) settings->computation_mode = floor;
  refresh_estimates(settings);
}

void normalize_settings(ComputeSettings* settings) {
  // The clamp comes first because the Euler parameter, the mode and the output format are all
  // derived from the size. The estimates come last because normalize_mode may return early without
  // refreshing them.
  if (settings->decimal_digits > settings->max_digits) {
    set_digit_counts(settings, settings->max_digits);
  }
  if (settings->constant == ConstantId::euler) {
    settings->parameter = euler_k_for(settings->hex_digits);
  }
  normalize_mode(settings);
  if (settings->hex_digits < min_compressed_hex_digits) settings->digits_per_file = one_text_file;
  // A split needs more digits than one file holds. With 2,000,000 hexadecimal digits, a file size
  // of 2,000,000 or more becomes a single compressed file, while 1,000,000 stays.
  if (settings->digits_per_file != one_text_file &&
      settings->digits_per_file >= settings->hex_digits) {
    settings->digits_per_file = one_compressed_file;
  }
  refresh_estimates(settings);
}

const char* set_sqrt_operand(ComputeSettings* settings, u32 n) {
  if (settings->constant != ConstantId::sqrt) return nullptr;
  settings->parameter = n;
  if (is_perfect_square(n)) return "This number is a perfect square.";
  install_names(nullptr, settings, *constant_row(ConstantId::sqrt));
  return nullptr;
}

// The counts are stored before the check, so a refusal leaves them in the record without
// normalising it. A count above max_digits is refused here, whereas normalize_settings cuts it
// down.
const char* set_decimal_digits(ComputeSettings* settings, u64 digits) {
  set_digit_counts(settings, digits);
  if (settings->words < 5 || digits > settings->max_digits) return "# of digits is out of range";
  normalize_settings(settings);
  return nullptr;
}

const char* set_output_path(ComputeSettings* settings, const char16_t* path) {
  if (!check_output_path(path)) return "Unable to write to path.";
  // The old path is freed before the new one is copied, so the argument must not be the record's
  // own output_path.
  heap_aligned_free(settings->output_path);
  settings->output_path = path != nullptr ? heap_wcsdup(nullptr, path) : nullptr;
  return nullptr;
}

// The mode is stored even when it is refused. That does not sway the floor, since memory_in_mode
// sets the mode in its own copy for each trial.
const char* set_computation_mode(ComputeSettings* settings, ComputationMode mode) {
  settings->computation_mode = mode;
  if (settings->words < min_swap_words && mode > ComputationMode::ram_only) {
    return "Computation size is too small for swap";
  }
  if (mode < mode_floor(*settings)) return "Insufficient address space to use current swap mode.";
  normalize_settings(settings);
  return nullptr;
}

const char* preset_pi_benchmark(ComputeSettings* settings, u64 digits, u32 k) {
  return preset_ram_only_run(settings, ConstantId::pi, digits, k);
}

const char* preset_ram_only_run(ComputeSettings* settings, ConstantId id, u64 digits, u32 k) {
  // Comes first because it sets the max_digits that set_decimal_digits compares with.
  select_constant(nullptr, settings, id);
  normalize_settings(settings);
  if (const char* const refusal = set_decimal_digits(settings, digits)) return refusal;
  if (k > max_threading_mode) return "Thread Limit Exceeded";
  // The threads must be in place before the last call, because the mode floor rests on an estimate
  // that depends on them. That call refuses the run where the address space demands swapping.
  settings->threading_mode = k;
  normalize_settings(settings);
  if (const char* const refusal = set_output_path(settings, nullptr)) return refusal;
  settings->digits_per_file = one_text_file;
  return set_computation_mode(settings, ComputationMode::ram_only);
}

bool check_output_path(const char16_t* path) {
  char16_t* const name = heap_join_path(nullptr, path, "pathcheck.vqz");
  u64 bytes;
  // Asked before the file is opened, since opening it for writing may create it. Any answer but
  // missing counts as existing, so a doubtful file is not removed.
  const bool existed = platform::file_size(name, &bytes) != platform::Lookup::missing;
  platform::File file;
  bool writable = platform::file_open(&file, name, platform::Access::write);
  if (writable) {
    // A failed close also makes the directory count as not writable.
    writable = platform::file_close(file);
    if (!existed) platform::file_remove(name);
  }
  heap_aligned_free(name);
  return writable;
}

}  // namespace vandrelith
