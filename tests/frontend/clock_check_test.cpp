// The benchmark's tolerances: a healthy machine passes, and a clock that is off by a tenth over a
// minute does not.

#include "frontend/pi_benchmark.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

TEST(ClockCheck, ATenthOffOverAMinuteFailsWhatATimeServiceOrABusyMachineDoesNot) {
  struct Case {
    double wall, counter, cycles;
    bool agree;
  };
  const Case cases[] = {
      {60, 60, 60, true},     {60.03, 60, 60, true},  // slewed by 0.05%, as a time service does
      {60.3, 60.2, 60, true},                         // the thread waited for the first processor
      {2.4, 2.0, 2.0, true},                          // a short run: within the half second
      {66, 60, 60, false},                            // the wall clock a tenth fast
      {60, 54, 54, false},                            // the hardware's clocks a tenth slow
      {60, 60, 66, false},                            // the time-stamp counter a tenth fast
      {10, 1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clocks_agree(c.wall, c.counter, c.cycles), c.agree)
        << c.wall << " " << c.counter << " " << c.cycles;
  }
}

TEST(ClockCheck, FrequenciesMustAgreeOnlyOnceTheClocksSpreadBeyondATenthOfASecond) {
  constexpr u64 ghz = 1'000'000'000;
  EXPECT_TRUE(frequencies_agree(3 * ghz, 3 * ghz, 3 * ghz - ghz / 100, 3 * ghz, 5));
  EXPECT_FALSE(frequencies_agree(3 * ghz, 3 * ghz, 3 * ghz + 3 * ghz / 10, 3 * ghz, 0.2));
  EXPECT_FALSE(frequencies_agree(2 * ghz, 3 * ghz, 3 * ghz, 3 * ghz, 0.2));
  EXPECT_TRUE(frequencies_agree(2 * ghz, 3 * ghz, 3 * ghz, 3 * ghz, 0.1));
}

}  // namespace
}  // namespace vandrelith
