// The text and compressed digit files, written from numbers and read back.

#include <filesystem>

#include "digit_files.h"
#include "digits/compressed_reader.h"
#include "digits/compressed_writer.h"
#include "digits/output.h"
#include "digits/radix_table.h"
#include "digits/text_reader.h"
#include "digits/text_writer.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

using testing::HasSubstr;
using testing::Not;
using enum ComputationMode;
namespace fs = std::filesystem;

// Sends numbers through the digit writers, compares the files with text and bytes spelled out
// here, and reads them back. A number goes from its words to a writer, and from the file through
// an opened reader and digits_from to take_digits, after which the reader is closed. Paths are
// relative and used while a TestDirectory is alive, so cases that must not see each other's files
// each make their own. Several tests of refusals begin with one small valid compressed file and
// change a single thing in it, expecting a stop with a given message.
constexpr u64 heap_bytes = 8 << 20;

struct TextCase {
  Words mantissa;
  i64 exponent;
  // Digits counted from the first nonzero one, or from the units digit if there is an integer
  // part. Zeros that only place the number are not counted: 0x00010000 at exponent -1 with a count
  // of 2 gives "0.00010".
  u64 count;
  u64 integer_digits;
  std::string_view file;
};

TEST(TextFiles, HoldTheDigitsAskedForInEveryShape) {
  // The prefix appears when the point falls outside the top word or just below it. {5, 1} at
  // exponent 0 is 2^32 + 5, written as B^2 times a fraction whose first word is 00000001 and
  // second 00000005. Nine digits counted from that 1 reach exactly to the final 5.
  const TextCase cases[] = {
      {{0x85a308d3, 0x243f6a88, 3}, -2, 11, 1, "3.243f6a8885"},
      {{0x10000000}, -1, 3, 0, "0.100"},  // 0.0625: its first digit is the first counted
      {{0x00010000}, -1, 2, 0, "0.00010"},
      {{0x20000000, 3}, -1, 1, 1, "3."},
      {{0x00100000}, -1, 0, 0, "0."},
      {{}, 0, 10, 0, "0"},
      {{0x10000000}, -2, 10, 0, "4294967296^-1 * 0.1000000000"},  // 2^-36
      {{5, 1}, 0, 9, 0, "4294967296^2 * 0.0000000100000005"},
      {{5, 1, 0xabcdef}, -1, 4, 0, "4294967296^2 * 0.00abcdef"},  // the top word is written whole
  };
  for (const TextCase& c : cases) {
    const TestDirectory directory;
    TestHeap heap(heap_bytes);
    ComputeSettings settings = digit_settings(heap);
    // The setting holds places after the point only, while the integer digits go to the writer as
    // an argument. For the first case 11 - 1 = 10 places are asked for.
    settings.hex_digits = c.count - c.integer_digits;
    BigFloat number = make_number(heap, c.mantissa, c.exponent);
    // Starts at a value that the zero case does not expect, so the 0 checked below must come from
    // the call.
    double seconds = -1;
    const std::string screen = output_of(
        [&] { seconds = output_hex_digits(settings, &number, u"Pi - Hex", c.integer_digits); });
    bigfloat_release(&number);
    EXPECT_EQ(read_file("Pi - Hex.txt"), c.file);
    // An empty mantissa is the number zero: the file is just "0", and the line on the screen stays
    // without a count.
    if (c.mantissa.empty()) {
      EXPECT_EQ(seconds, 0);
      EXPECT_EQ(screen, "Writing Hexadecimal Digits:   ");
    } else {
      EXPECT_THAT(screen, testing::EndsWith("Writing Hexadecimal Digits:   " +
                                            format_grouped(c.count) + "  digits written\n"));
    }
  }
}

TEST(TextFiles, DecimalFilesHaveTheSameShapes) {
  // Words are in base 10^9, so {5, 1} at exponent -2 is (10^9 + 5) / 10^18. Its ten counted digits
  // are the 1 and the nine digits of the word 5. The last case takes only one word of the array,
  // so the 1 plays no part and the number is 5.
  const std::tuple<i64, u64, u64, std::string_view> cases[] = {
      {-2, 2, 10, "0.000000001000000005"},
      {0, 2, 10, "1000000000^2 * 0.000000001000000005"},
      {-3, 2, 10, "1000000000^-1 * 0.000000001000000005"},
      {0, 1, 4, "5.000"},
  };
  for (const auto& [exponent, words, count, file] : cases) {
    const TestDirectory directory;
    TestHeap heap(heap_bytes);
    u32 values[] = {5, 1};
    output_of([&] {
      write_text(heap, number_digits(DecimalWords{values, exponent, words}), count, u"x.txt", "");
    });
    EXPECT_EQ(read_file("x.txt"), file);
  }
}

// The decimal digits of Pi come through the conversion, in either mode and in either format.
TEST(DigitFiles, PiInBothBasesAndBothFormats) {
  // Comes before the conversion to decimal, whose multiplications may use the tables.
  twiddles_init(100);
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    for (const u64 per_file : {one_text_file, one_compressed_file}) {
      const TestDirectory directory;
      TestHeap heap(heap_bytes);
      ComputeSettings settings = digit_settings(heap, per_file);
      settings.computation_mode = mode;
      settings.decimal_digits = 100;
      settings.hex_digits = 150;
      BigFloat pi = hex_number(heap, pi_hex);
      bigfloat_set_aside(mode, &pi);  // when swapping, the hexadecimal writer reads it back
      const std::string screen = output_of([&] {
        output_hex_digits(settings, &pi, u"Pi - Hex", 1);
        RadixTable table;
        // The table is built from pi itself, so it has to exist before the decimal writer runs and
        // be destroyed only after it.
        radix_table_build(heap, pi, &table, mode, 0);
        output_dec_digits(settings, &pi, u"Pi - Dec", 1, &table, false);
        radix_table_destroy(&table);
      });
      // A text file counts the 3 before the point as well, while a compressed one counts only the
      // 100 places after it.
      const std::string count = per_file == one_text_file ? "101" : "100";
      EXPECT_THAT(screen, HasSubstr("Writing Decimal Digits:   " + count + "  digits written\n"));
      if (per_file == one_text_file) {
        // Two characters more than the places asked for: the "3" and the point.
        EXPECT_EQ(read_file("Pi - Hex.txt"), pi_hex.substr(0, 152));
        EXPECT_EQ(read_file("Pi - Dec.txt"), pi_decimal.substr(0, 102));
      } else {
        // The first data words of either base, as the format describes them.
        EXPECT_THAT(read_file("Pi - Hex.vrx"),
                    HasSubstr(std::string("\0\xd3\x08\xa3\x85\x88\x6a\x3f\x24", 9)));
        // The leading zero byte is the one that ends the header, which pins the word to the very
        // start of the data. The explicit length of 9 is needed because a string built from the
        // bare literal would stop at that zero and match anything.
        EXPECT_THAT(read_file("Pi - Dec.vrx"),
                    HasSubstr(std::string("\0\x60\xe2\x3e\xb8\xae\x61\xa6\x13", 9)));
      }
      // Also shows that a swapping run leaves nothing behind beside its two digit files.
      EXPECT_EQ(directory.file_count(), 2u);
    }
  }
}

TEST(DigitFiles, PathsAndModesThatWriteNothing) {
  const TestDirectory directory;
  TestHeap heap(heap_bytes);
  fs::create_directory("out");
  BigFloat pi = hex_number(heap, pi_hex);
  // A folder must lead to the same file with or without a slash at its end.
  for (const char16_t* path : {u"out", u"out/"}) {
    ComputeSettings settings = digit_settings(heap);
    settings.hex_digits = 1;
    // The setting takes a pointer to writable characters, so the path is copied to a string that
    // outlives the call.
    std::u16string output_path = path;
    settings.output_path = output_path.data();
    output_of([&] { output_hex_digits(settings, &pi, u"Pi", 1); });
    EXPECT_EQ(read_file("out/Pi.txt"), "3.2");
    // Removed so that the second turn has to write the file anew, and so that the count at the end
    // can be zero.
    fs::remove("out/Pi.txt");
  }
  ComputeSettings settings = digit_settings(heap);
  settings.computation_mode = advanced_swap;
  // In this mode the call returns 0 and prints nothing, which the empty screen and the file count
  // below confirm.
  EXPECT_EQ(output_of([&] { EXPECT_EQ(output_hex_digits(settings, &pi, u"Pi", 1), 0); }), "");
  bigfloat_release(&pi);
  // The folder "out" is still there, so directories do not count as files.
  EXPECT_EQ(directory.file_count(), 0u);
}

// Spells out the whole header, with its order of keys and its blank lines, so that a change in any
// byte of what the writer produces shows up. The version line depends on the build.
std::string pi_header(u32 base, std::string_view first_digits, u64 total, u64 block_size,
                      u64 total_blocks, u64 block_id) {
  return compressed_header(
      "FileVersion:\t1.0.0\r\n\r\nNameLong:\tPi\r\nNameShort:\tPi\r\nBase:\t" +
      std::to_string(base) + "\r\nFirstDigits:\t" + std::string(first_digits) +
      "\r\nTotalDigits:\t" + std::to_string(total) + "\r\n\r\nProgram:\tvandrelith\r\nVersion:\t" +
      by_build("0.4.2 Build 7438 (x64 SSE3)", "0.4.2 Build 7438 (x86)") + "\r\n\r\nBlocksize:\t" +
      std::to_string(block_size) + "\r\nTotalBlocks:\t" + std::to_string(total_blocks) +
      "\r\n\r\nBlockID:\t" + std::to_string(block_id) + "\r\n\r\n");
}

// The data of `digits`, each file's last word completed with zeros.
std::string pi_data(std::string_view digits, u32 radix) {
  const usize length = radix == 16 ? 16 : 19;
  std::string data;
  // The bound is inclusive on purpose: when the digits fill their words exactly, one more turn
  // takes an empty piece and makes a word of zeros. So 100 hexadecimal digits give 7 words and 112
  // give 8. Asking substr for a position equal to the size is allowed and yields an empty string.
  for (usize i = 0; i <= digits.size(); i += length) {
    std::string word(digits.substr(i, length));
    if (word.size() < length) word.resize(length, '0');
    data += little_endian(data_word(word, radix));
  }
  return data;
}

TEST(CompressedFiles, MatchTheFormatByteForByte) {
  // The header quotes the "3." and the first 50 digits after it. The literal below keeps this
  // expectation visible and guards the shared constant.
  const std::string_view first = pi_hex.substr(0, 52);
  ASSERT_EQ(first, "3.243f6a8885a308d313198a2e03707344a4093822299f31d008");
  // One size that ends inside a 16-digit word and one that ends on its boundary, where a word of
  // zeros must still follow.
  for (const u64 digits : {100, 112}) {
    const TestDirectory directory;
    TestHeap heap(heap_bytes);
    ComputeSettings settings = digit_settings(heap, one_compressed_file);
    settings.hex_digits = digits;
    BigFloat pi = hex_number(heap, pi_hex);
    output_of([&] { output_hex_digits(settings, &pi, u"Pi - Hex", 1); });
    bigfloat_release(&pi);
    const std::string file = read_file("Pi - Hex.vrx");
    const std::string data = pi_data(pi_hex.substr(2, digits), 16);
    EXPECT_EQ(data.size(), digits == 100 ? 7 * 8u : 8 * 8u);
    EXPECT_EQ(file, pi_header(16, first, digits, digits, 1, 0) + data);
  }
}

// Digits after the point of a number, as a text file holds them.
struct SetCase {
  u32 radix;
  u64 per_file;
  // The total over the digits per file, rounded up: 400 / 37 gives 11. Block numbers are padded to
  // the width of the last one, so 11 blocks run from 00 to 10, but 10 blocks from 0 to 9.
  u64 blocks;
  std::u16string_view first_name, last_name;
};

// Writes one number as x.txt and as a compressed set under "out", which must exist, and returns
// the digits after the point from the text file. The two writers are thus held against each other
// through the readers.
std::string write_both_forms(AllocationHeap* heap, u32 radix, u64 total, u64 per_file) {
  const Words words = make_operand(60, Pattern::runs, radix);
  Words decimal(words.size());
  // Reducing each word below 10^9 makes it a valid decimal word. The top word becomes 3 in both
  // bases, so there is exactly one digit before the point, and the 59 words below hold 472
  // hexadecimal or 531 decimal digits, more than the 400 written.
  std::ranges::transform(words, decimal.begin(), [](u32 w) { return w % billion; });
  decimal.back() = 3;
  Words hex = words;
  hex.back() = 3;
  const NumberDigits x = radix == 16 ? NumberDigits{16, hex.data(), hex.size(), 1}
                                     : NumberDigits{10, decimal.data(), decimal.size(), 1};
  // A single file is asked for with a size that may exceed the total, so the block size is cut
  // down to the total.
  const CompressedSet set = {"Pi", "Pi", total, std::min(total, per_file), u"out", u"S"};
  output_of([&] {
    // One more than the total, as the text writer also counts the 3.
    write_text(heap, x, total + 1, u"x.txt", "");
    write_compressed(heap, x, set, "");
  });
  return read_file("x.txt").substr(2);
}

u64 data_bytes(std::u16string_view path) {
  const std::string file = read_file(fs::path(path));
  // The header is text without zero bytes, so the first one ends it and everything after it is
  // data.
  return file.size() - file.find('\0') - 1;
}

TEST(CompressedFiles, BlockSetsRoundTripInBothBases) {
  constexpr u64 total = 400;
  const SetCase cases[] = {
      {10, 37, 11, u"out/S/Pi - Dec - 00.vrx", u"out/S/Pi - Dec - 10.vrx"},
      {16, 40, 10, u"out/S/Pi - Hex - 0.vrx", u"out/S/Pi - Hex - 9.vrx"},
      {16, one_compressed_file, 1, u"out/S.vrx", u"out/S.vrx"},
      {10, total, 1, u"out/S.vrx", u"out/S.vrx"},
  };
  for (const SetCase& c : cases) {
    const TestDirectory directory;
    TestHeap heap(heap_bytes);
    fs::create_directory("out");
    const std::string digits = write_both_forms(heap, c.radix, total, c.per_file);
    ASSERT_EQ(digits.size(), total);
    // The blocks and x.txt. The count therefore reaches into the folders below.
    EXPECT_EQ(directory.file_count(), c.blocks + 1);
    // With 37 per file the last block holds 400 - 10 * 37 = 30 decimal digits, which take 30 / 19
    // + 1 = 2 words, or 16 bytes.
    const u64 last_digits = total - (c.blocks - 1) * std::min(total, c.per_file);
    EXPECT_EQ(data_bytes(c.last_name), 8 * (last_digits / (c.radix == 16 ? 16 : 19) + 1))
        << "the last block holds the rest, and a completing word";

    // Any file of the set leads to all of it, from any digit on.
    for (const std::u16string_view name : {c.first_name, c.last_name}) {
      CompressedDigitReader reader;
      compressed_reader_open(heap, &reader, std::u16string(name).c_str());
      EXPECT_EQ(reader.header.total_digits, total);
      // Starts on either side of the 19-digit word and the 37-digit block, just past the 40-digit
      // block, and on the very last digit. Each read goes on to the end, through all the blocks
      // that follow.
      for (const u64 start : {0, 18, 19, 36, 37, 38, 41, 399}) {
        EXPECT_EQ(take_digits(digits_from(&reader, start), total - start), digits.substr(start))
            << start;
      }
      compressed_reader_close(&reader);
    }
  }
}

// Names and first digits come from the console and from text files, so they may hold any byte.
TEST(CompressedFiles, WhatTheProgramWritesReadsBackWhateverTheNames) {
  const TestDirectory directory;
  TestHeap heap(heap_bytes);
  // The length is given because the string contains a zero byte.
  const std::string odd = std::string("a\tb\r\nc\0d\xff", 9);
  const CompressedSet set = {odd, "Pi", 200, 200, u"", u"x"};
  const std::string digits = random_text(200, 16).substr(2);
  output_of([&] {
    // The source ignores how many digits it is asked for and hands over all 200, which are one
    // whole block.
    compress_digits(
        heap, set, 16, "3.\n" + odd, [&](u64) { return std::string_view(digits); }, "");
  });
  CompressedDigitReader reader;
  compressed_reader_open(heap, &reader, u"x.vrx");
  // Line ends and zero bytes become question marks, since they would otherwise end the line or the
  // header early. The tab and the byte 0xff come through unchanged.
  EXPECT_EQ(reader.header.name_long, std::string("a\tb??c?d\xff"));
  EXPECT_EQ(reader.header.first_digits, "3.?" + std::string("a\tb??c?d\xff"));
  EXPECT_EQ(take_digits(digits_from(&reader, 0), 200), digits);
  compressed_reader_close(&reader);
}

TEST(TextReader, FindsThePointAndDeliversWhatWasRead) {
  // The offset is that of the first byte after the point, and the digits are the bytes from there
  // on. In the second case the scale and its "0." take 18 bytes, and none of them may be taken for
  // digits.
  const std::tuple<std::string_view, u64, u64> cases[] = {
      {"3.14159", 5, 2},
      {"4294967296^-1 * 0.10000000ab", 10, 18},
      {"3.", 0, 2},
  };
  for (const auto& [text, digits, offset] : cases) {
    const TestDirectory directory;
    TestHeap heap(heap_bytes);
    write_file("x.txt", text);
    TextDigitReader reader;
    text_reader_open(heap, &reader, u"x.txt");
    EXPECT_EQ(reader.head, text);  // nothing that the file does not hold
    EXPECT_EQ(reader.digits, digits);
    EXPECT_EQ(reader.offset, offset);
    // With no digits there is nothing to read, and digits - 1 would wrap around.
    if (digits != 0) {
      EXPECT_EQ(take_digits(digits_from(&reader, 1), digits - 1), text.substr(offset + 1));
    }
    text_reader_close(&reader);
  }
}

void read_text(const char16_t* path, bool truncate = false) {
  TestHeap heap(heap_bytes);
  TextDigitReader reader;
  text_reader_open(heap, &reader, path);
  // The reader has already noted the digit count of the full file, so the read below asks for
  // digits that are no longer there.
  if (truncate) fs::resize_file(path, 10);
  take_digits(digits_from(&reader, 0), usize(reader.digits));
  text_reader_close(&reader);
}

TEST(TextReader, StopsOnFilesItCannotRead) {
  const TestDirectory directory;
  // The point is the 64th byte, the first one outside the range searched.
  write_file("x.txt", std::string(63, '1') + ".5");
  EXPECT_STOP(read_text(u"x.txt"), 1,
              "\n\nA decimal place was not found within the first 63 bytes of the file.\n\n");
  EXPECT_STOP(read_text(u"y.txt"), 1, "Path does not exist.");
  write_file("x.txt", "3." + std::string(100'000, '1'));
  EXPECT_STOP(read_text(u"x.txt", true), 1,
              "\n\nError Reading File.\n\n");  // truncated after opening
}

// Reads every digit, and `beyond` more.
void read_compressed(const char16_t* path, u64 beyond = 0) {
  CompressedDigitReader reader;
  compressed_reader_open(nullptr, &reader, path);
  // The total comes from the header, so a nonzero `beyond` asks for digits that the file does not
  // claim to have.
  take_digits(digits_from(&reader, 0), usize(reader.header.total_digits + beyond));
  compressed_reader_close(&reader);
}

const std::string valid_lines =
    "NameLong:\tPi\r\nBase:\t10\r\nFirstDigits:\t3.1\r\nTotalDigits:\t20\r\nBlocksize:\t20\r\n"
    "TotalBlocks:\t1\r\nBlockID:\t0\r\n";
// Twenty digits: the first 19 fill one word, and the last, a 6, leads a second word completed with
// zeros.
const std::string valid_data =
    little_endian(1'415'926'535'897'932'384) + little_endian(6'000'000'000'000'000'000u);

// Replaces the first line that begins with `key`, up to its carriage return, by the key and the
// new value. The key must be present. As it includes its separator, "TotalDigits:" with an empty
// value drops the tab too, whereas "TotalDigits:\t" leaves the tab with nothing after it.
std::string with_line(std::string_view key, std::string_view value) {
  std::string lines = valid_lines;
  const usize begin = lines.find(key);
  const usize end = lines.find('\r', begin);
  return lines.replace(begin, end - begin, std::string(key) + std::string(value));
}

TEST(CompressedFiles, ReadersAcceptAnyOrderAndOtherKeys) {
  const TestDirectory directory;
  // The names and the first digits are left out, so a reader must do without them, and an unknown
  // key must be passed over.
  write_file("x.vrx", compressed_header("Comment:\tmine\r\nBlockID:\t0\r\nTotalBlocks:\t1\r\n"
                                        "Base:\t10\r\nTotalDigits:\t20\r\nBlocksize:\t20\r\n") +
                          valid_data);
  CompressedDigitReader reader;
  compressed_reader_open(nullptr, &reader, u"x.vrx");
  // Starts inside the first word and ends with the single digit of the second.
  EXPECT_EQ(take_digits(digits_from(&reader, 1), 19), "4159265358979323846");
  EXPECT_EQ(take_digits(digits_from(&reader, 19), 1), "6");
  compressed_reader_close(&reader);
  EXPECT_STOP(read_compressed(u"x.vrx", 1), 1, "\n\nNo more digits left.\n\n");
}

// A file that anyone may have written ends the program with a message, never with a wrong digit,
// a crash or a hang.
TEST(CompressedFiles, ReadersRefuseFilesThatTheProgramNeverWrites) {
  // Among the values, 18446744073709551616 is 2^64, one more than a u64 holds, and two blocks
  // contradict 20 digits at 20 per block. The data word 10^19 has 20 digits where a decimal word
  // holds 19. The last three cases cut the file short: before "EndHeader", before the zero byte,
  // and inside the second data word, where the header is still valid and only the read fails.
  const std::pair<std::string, std::string_view> cases[] = {
      {compressed_header(with_line("Base:\t", "1x")) + valid_data, "\n\nInvalid File\n\n"},
      {compressed_header(with_line("TotalDigits:\t", "18446744073709551616")) + valid_data,
       "\n\nInvalid File\n\n"},
      {compressed_header(with_line("TotalDigits:\t", "")) + valid_data, "\n\nInvalid File\n\n"},
      {compressed_header(with_line("TotalDigits:", "")) + valid_data, "\n\nInvalid File\n\n"},
      {compressed_header(with_line("Blocksize:\t", "0")) + valid_data, "\n\nInvalid File\n\n"},
      {compressed_header(with_line("TotalBlocks:\t", "2")) + valid_data, "\n\nInvalid File\n\n"},
      {compressed_header(with_line("BlockID:\t", "4294967296")) + valid_data,
       "\n\nInvalid File\n\n"},
      {compressed_header(valid_lines) + little_endian(10'000'000'000'000'000'000u) + valid_data,
       "\n\nInvalid File\n\n"},
      {"#Compressed Digit File", "\n\nInvalid File\n\n"},
      {"#Compressed Digit File\r\n\r\nBase:\t10\r\n", "\n\nInvalid File\n\n"},
      {compressed_header(valid_lines).substr(0, compressed_header(valid_lines).size() - 1),
       "Invalid File\n"},
      {compressed_header(valid_lines) + valid_data.substr(0, 12), "\n\nError Reading File.\n\n"},
  };
  for (const auto& [file, message] : cases) {
    const TestDirectory directory;
    write_file("x.vrx", file);
    EXPECT_STOP(read_compressed(u"x.vrx"), 1, std::string(message)) << file;
  }
  EXPECT_STOP(read_compressed(u"y.vrx"), 1, "\n\nUnable to open or create file.\n\n");
}

// A header may be long, but not without end: the whole of it, up to its zero byte, has at most 1
// MiB.
TEST(CompressedFiles, AHeaderEndsWithinOneMebibyte) {
  constexpr usize limit = usize{1} << 20;
  // Returns a valid header of exactly `bytes` bytes. The padding needs room for at least one line
  // of 10 bytes, which is the key and the line end, so the size asked for must exceed the unpadded
  // header by that much or equal it.
  const auto header_of = [](usize bytes) {  // padded with lines of another key
    std::string lines = valid_lines;
    usize room = bytes - compressed_header(lines).size();
    for (usize line; room > 0; room -= line) {
      line = std::min<usize>(room, 60'000);
      // A rest under 10 bytes could not hold a line. With 60,004 bytes of room, this line shrinks
      // from 60,000 to 59,994 and leaves exactly 10 for the last.
      if (room != line && room - line < 10) line = room - 10;  // none shorter than its key
      lines += "Padding:" + std::string(line - 10, 'x') + "\r\n";
    }
    return compressed_header(lines);
  };
  const TestDirectory directory;
  write_file("x.vrx", header_of(limit) + valid_data);
  // Checks the padding itself, so that the limit is really met to the byte.
  EXPECT_EQ(read_file("x.vrx").size(), limit + valid_data.size());
  read_compressed(u"x.vrx");
  for (const usize bytes : {limit + 1, limit + 100}) {
    write_file("x.vrx", header_of(bytes) + valid_data);
    EXPECT_STOP(read_compressed(u"x.vrx"), 1, "Invalid File\n") << bytes;
  }
}

// A block number that a header asks for must fit in the name of the file, not in its folder.
TEST(CompressedFiles, ReadersRefuseBlockNumbersThatTheNameCannotHold) {
  const TestDirectory directory;
  fs::create_directory("d");
  // The appended lines repeat two keys, and the later values count: 210 digits at 20 per block
  // make the 11 blocks that the header claims. Numbers up to 10 need two digits in the name, but
  // "7" has room for one, and in "d/7.vrx" the character before it is the slash.
  const std::string file = compressed_header(with_line("TotalBlocks:\t", "11") +
                                             "TotalDigits:\t210\r\nBlocksize:\t20\r\n") +
                           valid_data;
  for (const char* name : {"7.vrx", "d/7.vrx"}) write_file(name, file);
  write_file("d/07.vrx", file);
  for (const char16_t* name : {u"7.vrx", u"d/7.vrx"}) {
    EXPECT_STOP(read_compressed(name), 1, "\n\nInvalid File\n\n");
  }
  // Two digits fit here, so the reader goes on to look for the first block, which was not written.
  EXPECT_STOP(read_compressed(u"d/07.vrx"), 1, "\nUnable to open file.\n");  // block 00
}

TEST(CompressedFiles, MissingBlocksAreListedBeforeAnythingIsRead) {
  const TestDirectory directory;
  TestHeap heap(heap_bytes);
  fs::create_directory("out");
  write_both_forms(heap, 10, 400, 37);
  fs::remove(u"out/S/Pi - Dec - 03.vrx");
  fs::remove(u"out/S/Pi - Dec - 05.vrx");
  CompressedDigitReader reader;
  // Opening succeeds even though two blocks of the set are gone.
  compressed_reader_open(heap, &reader, u"out/S/Pi - Dec - 00.vrx");
  // The end is exclusive: digits 0 to 110 lie in blocks 0 to 2, and digit 111 would be the first
  // of the missing block 3.
  output_of([&] { check_block_files(reader, 0, 3 * 37); });
  // Digits 100 to 199 touch blocks 2 to 5, so both missing files are named in one message and not
  // just the first.
  EXPECT_STOP(check_block_files(reader, 100, 200), 1,
              "The following missing file(s) are needed to access this range:\n"
              "out/S/Pi - Dec - 03.vrx\nout/S/Pi - Dec - 05.vrx\n\n\n");
  compressed_reader_close(&reader);
}

}  // namespace
}  // namespace vandrelith
