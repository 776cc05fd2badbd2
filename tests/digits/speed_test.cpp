// How fast digits are written, compressed, decompressed and compared, in processor time, and how
// much memory the viewer and the comparison take for a long file. Run by `make test-long`.

#include <sys/resource.h>

#include <ctime>
#include <fstream>
#include <random>

#include "digit_files.h"
#include "digits/compare.h"
#include "digits/compressed_writer.h"
#include "digits/text_writer.h"
#include "digits/viewer.h"

namespace vandrelith {
namespace {

// The expected endings in ViewerAndCompare spell this count out as 100,000,000, so they must
// change with it.
constexpr u64 digits = 100'000'000;

// Expects the screen to end with `ending`.
double processor_seconds(const std::function<void()>& action, std::string_view ending = "") {
  // std::clock counts the processor time of the whole process, so the work of several threads adds
  // up and waiting for the disk does not count. The empty default ending matches whatever the
  // action prints.
  const std::clock_t start = std::clock();
  const std::string screen = output_of(action);
  const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_THAT(screen, testing::EndsWith(ending));
  return seconds;
}

void report(std::string_view what, double seconds, double target_millions) {
  // Assumes that the timed action went through `digits` digits: half a second gives 200 million a
  // second.
  const double rate = double(digits) / seconds / 1e6;
  std::printf("%-40s %7.1f million digits a second (at least %.0f)\n", std::string(what).c_str(),
              rate, target_millions);
  EXPECT_GE(rate, target_millions) << what;
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it does not fall when memory is
// freed.
u64 peak_kilobytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return u64(usage.ru_maxrss);
}

// Random words of the base, the top one the integer part 3.
NumberDigits number_of(u32 radix, Words* words) {
  std::mt19937 random(radix);
  // A word holds 8 hexadecimal or 9 decimal digits. One extra word makes up for the division
  // rounding down, the other is the integer part: in decimal 11,111,111 + 2 words leave 11,111,112
  // for the fraction, which is 100,000,008 digits.
  words->resize(usize(digits / (radix == 16 ? 8 : 9) + 2));
  for (u32& word : *words) word = radix == 16 ? u32(random()) : u32(random() % billion);
  words->back() = 3;
  // The result points into `words`, which the caller must keep alive and must not resize while
  // using it.
  return {radix, words->data(), words->size(), 1};
}

TEST(DigitSpeedLong, WritersFromNumbers) {
  const TestDirectory directory;
  TestHeap heap(64 << 20);
  for (const u32 radix : {16, 10}) {
    Words words;
    const NumberDigits x = number_of(radix, &words);
    const std::string base = radix == 16 ? "hexadecimal" : "decimal";
    report("text file, " + base,
           processor_seconds([&] { write_text(heap, x, digits + 1, u"x.txt", ""); }), 200);
    const CompressedSet set = {"x", "x", digits, digits, u"", u"x"};
    report("compressed file, " + base,
           processor_seconds([&] { write_compressed(heap, x, set, ""); }), 100);
  }
}

// The features bring heaps of their own; what they take beyond them must not grow with the file.
TEST(DigitSpeedLong, ViewerAndCompare) {
  const TestDirectory directory;
  {
    // The inner block closes the file, and so flushes it, before the viewer opens it.
    std::ofstream file("a.txt", std::ios::binary);
    std::mt19937 random(7);
    std::string block(1 << 20, '0');
    file << "3.";
    // The last block is cut to what is left: after 95 blocks of 1,048,576 digits, 385,280 remain.
    for (u64 done = 0; done < digits; done += block.size()) {
      for (char& c : block) c = char('0' + random() % 10);
      file.write(block.data(), std::streamsize(std::min<u64>(block.size(), digits - done)));
    }
  }
  const u64 before = peak_kilobytes();
  const auto viewer = [](const std::string& input) {
    // The input is captured by value, because the returned action runs after the parameter is
    // gone.
    return [input] {
      set_input(input);
      digit_viewer();
    };
  };
  const auto compare = [](const std::string& input) {
    return [input] {
      set_input(input);
      compare_digits();
    };
  };
  const std::string n = std::to_string(digits);
  const std::string written = "Compressing:  100,000,000  digits written";
  const std::string matched = "Comparing:  100,000,000  digits match\n";
  // The runs depend on their order: this one writes b.vrx, the next one turns that into c.txt, and
  // the comparisons read all three.
  report("compressing a text file",
         processor_seconds(viewer("a.txt\n1\n" + n + "\n0\nx\nx\n \nb\n0\n"), written), 100);
  // No ending is checked here; comparing c.txt with a.txt below shows whether the digits came
  // back.
  report("decompressing", processor_seconds(viewer("b.vrx\n1\n1\n" + n + "\nc\n")), 100);
  report("comparing text files", processor_seconds(compare("a.txt\nc.txt\n"), matched), 100);
  report("comparing compressed files", processor_seconds(compare("b.vrx\nb.vrx\n"), matched), 100);
  report("comparing a text and a compressed file",
         processor_seconds(compare("a.txt\nb.vrx\n"), matched), 100);
  // Kilobytes to MiB.
  const u64 growth = (peak_kilobytes() - before) >> 10;
  std::printf("peak memory beyond the start: %llu MiB\n", static_cast<unsigned long long>(growth));
  EXPECT_LT(growth, 64u) << "MiB; the heaps are 2 x 20 MiB";
}

}  // namespace
}  // namespace vandrelith
