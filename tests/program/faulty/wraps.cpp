// The program with faults from outside it, for the benchmark's checks to find. VANDRELITH_FAULT
// names the one to inject:
//   digit, digit@N  the last digit of the first (the Nth) Pi digit file is wrong
//   ecc             the first product fails its check once, and its retry succeeds
//   clock           the wall clock runs ten times fast
//   unreferenced    no power-of-two size has reference digits
//   nominal         the system does not say what the processor's nominal clock is
//   exp             e by 1/exp(-1) is off by one in the word that the stress test compares
//   brand           the processor's brand has all 48 characters, and so no NUL

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bignum/multiply.h"
#include "constants/e/e.h"
#include "runtime/output_file.h"

namespace vandrelith {
namespace {

std::string_view fault() {
  const char* const name = std::getenv("VANDRELITH_FAULT");
  return name != nullptr ? name : "";
}

// The ordinal of the digit file to spoil, or 0.
int spoilt_digit_file() {
  const std::string_view name = fault();
  if (name == "digit") return 1;
  if (name.starts_with("digit@")) return std::atoi(name.data() + 6);
  return 0;
}

}  // namespace

#ifdef __x86_64__
#define VL_SIZE "m"
#define VL_U64 "m"
#else
#define VL_SIZE "j"
#define VL_U64 "y"
#endif

using MulHigh = bool(AllocationHeap*, const u32*, usize, const u32*, usize, u32*, usize, u32);
MulHigh real_mul_high asm("__real__ZN10vandrelith8mul_highEPNS_14AllocationHeapEPKj" VL_SIZE
                          "S3_" VL_SIZE "Pj" VL_SIZE "j");
MulHigh wrap_mul_high asm("__wrap__ZN10vandrelith8mul_highEPNS_14AllocationHeapEPKj" VL_SIZE
                          "S3_" VL_SIZE "Pj" VL_SIZE "j");

bool wrap_mul_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
                   usize skip, u32 levels) {
  static bool failed = false;
  const bool sound = real_mul_high(heap, a, na, b, nb, out, skip, levels);
  if (fault() != "ecc" || failed) return sound;
  failed = true;
  return false;
}

void real_output_file_close(OutputFile* file) asm(
    "__real__ZN10vandrelith17output_file_closeEPNS_10OutputFileE");
void wrap_output_file_close(OutputFile* file) asm(
    "__wrap__ZN10vandrelith17output_file_closeEPNS_10OutputFileE");

// The file's last bytes are still in its buffer when it is closed.
void wrap_output_file_close(OutputFile* file) {
  static int digit_files = 0;
  const std::u16string_view name = file->name;
  if (name.ends_with(u"Pi - Dec - Chudnovsky.txt") && ++digit_files == spoilt_digit_file()) {
    if (file->pending == 0) std::abort();
    char& last = file->buffer[file->pending - 1];
    last = last == '9' ? '0' : char(last + 1);
  }
  real_output_file_close(file);
}

i64 real_clock_milliseconds() asm("__real__ZN10vandrelith8platform18clock_millisecondsEv");
i64 wrap_clock_milliseconds() asm("__wrap__ZN10vandrelith8platform18clock_millisecondsEv");

i64 wrap_clock_milliseconds() { return real_clock_milliseconds() * (fault() == "clock" ? 10 : 1); }

u64 real_pow2_expected(u32 j) asm("__real__ZN10vandrelith13pow2_expectedEj");
u64 wrap_pow2_expected(u32 j) asm("__wrap__ZN10vandrelith13pow2_expectedEj");

u64 wrap_pow2_expected(u32 j) {
  return fault() == "unreferenced" ? ~u64{0} : real_pow2_expected(j);
}

u32 real_nominal_mhz() asm("__real__ZN10vandrelith8platform11nominal_mhzEv");
u32 wrap_nominal_mhz() asm("__wrap__ZN10vandrelith8platform11nominal_mhzEv");

u32 wrap_nominal_mhz() { return fault() == "nominal" ? 0 : real_nominal_mhz(); }

std::string real_processor_brand() asm("__real__ZN10vandrelith8platform15processor_brandB5cxx11Ev");
std::string wrap_processor_brand() asm("__wrap__ZN10vandrelith8platform15processor_brandB5cxx11Ev");

std::string wrap_processor_brand() {
  return fault() == "brand" ? "Forty-Eight Character Processor Name @ 3.000 GHz"
                            : real_processor_brand();
}

using ExpMinus1 = void(AllocationHeap*, BigFloat*, u64, u32, bool);
ExpMinus1 real_e_exp_minus1_ram asm(
    "__real__ZN10vandrelith16e_exp_minus1_ramEPNS_14AllocationHeapEPNS_8BigFloatE" VL_U64 "jb");
ExpMinus1 wrap_e_exp_minus1_ram asm(
    "__wrap__ZN10vandrelith16e_exp_minus1_ramEPNS_14AllocationHeapEPNS_8BigFloatE" VL_U64 "jb");

void wrap_e_exp_minus1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  real_e_exp_minus1_ram(heap, out, words, k, print);
  if (fault() == "exp" && out->mantissa.length >= words) {
    ++out->mantissa.words[out->mantissa.length - words];
  }
}

}  // namespace vandrelith
