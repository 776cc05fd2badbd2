// The record checksum's arithmetic, and the forms of the records. Whole records, as the benchmark
// writes them and the validation entry reads them, are tested on the program.

#include "frontend/checksum.h"
#include "frontend/batch.h"
#include "frontend/pi_benchmark.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

constexpr u64 p = checksum_prime;

// The expected values were computed with exact integers.
TEST(Checksum, ProductsAndPowersModuloThePrime) {
  struct Case {
    u64 a, b, product;
  };
  const Case cases[] = {
      {~u64{0}, ~u64{0}, 0xd24},  // beyond the prime, as a mistyped checksum can be
      {p - 1, p - 1, 1},
      {0x123456789abcdef0, 0xfedcba9876543210, 0x50b76b7e000293c2},
      {p, 5, 0},
      {0, p - 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(checksum_mod_mul(c.a, c.b), c.product) << c.a;

  EXPECT_EQ(checksum_mod_pow(checksum_base, 0), 1u);
  EXPECT_EQ(checksum_mod_pow(checksum_base, 1), checksum_base);
  EXPECT_EQ(checksum_mod_pow(checksum_base, 12345), 0x2abda6f5351e939du);
  EXPECT_EQ(checksum_mod_pow(checksum_base, salt_mask), 0x56fd4f8142e5cf56u);
  // The keying can be undone only because the prime is one: Fermat.
  EXPECT_EQ(checksum_mod_pow(checksum_base, p - 1), 1u);
}

TEST(Checksum, EverySaltGivesBackTheTimeOfItsValuesOnly) {
  const RecordValues values = {"0.4.2 Build 7438 (x64 SSE3)", brand_buffer("Some CPU @ 3.00GHz"),
                               3'000'000'000, 3, 25'000'000};
  for (const u64 salt : {u64{0}, u64{1}, salt_mask, u64{0x0f1e2d3c4b5a6978}}) {
    for (const float seconds : {0.0f, 0.001f, 1234.567f, 3.0e7f}) {
      const std::string checksum = make_checksum(values, salt, seconds);
      ASSERT_EQ(checksum.size(), 32u);
      EXPECT_EQ(checksum_time(values, checksum), seconds) << checksum;
      RecordValues versionless = values;
      versionless.version = "";
      EXPECT_EQ(checksum_time(versionless, checksum), std::nullopt) << checksum;
    }
  }
}

TEST(Records, BrandsLoseLeadingBlanksAndRunsOfBlanks) {
  const BrandBuffer collapsed = collapse_blanks("   Intel(R)  Core(TM)     i7 CPU ");
  EXPECT_EQ(std::string(collapsed.data()), "Intel(R) Core(TM) i7 CPU ");
  EXPECT_EQ(std::string_view(collapsed.data(), brand_bytes).find_first_not_of('\0', 25),
            std::string_view::npos);
  EXPECT_EQ(brand_text(collapsed), "Intel(R) Core(TM) i7 CPU ");
  const std::string full(brand_bytes, 'x');
  EXPECT_EQ(std::string(brand_buffer(full).data(), brand_bytes), full);
  EXPECT_EQ(brand_text(collapse_blanks(full)), full);  // no NUL ends it
}

TEST(Records, TimesAreTruncatedToMilliseconds) {
  const std::pair<double, const char*> cases[] = {
      {7.25, "7.250"}, {7, "7.000"}, {1.0009, "1.000"}, {0.0005, "0.000"}, {1234.5678, "1234.567"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(record_time(seconds), text);
}

TEST(Records, TheDenseSeries) {
  const std::pair<u32, u64> cases[] = {{24, 10'000},  {25, 12'000},        {31, 75'000},
                                       {32, 100'000}, {64, 1'000'000'000}, {83, 200'000'000'000}};
  for (const auto& [i, size] : cases) EXPECT_EQ(dense_size(i), size) << i;
}

}  // namespace
}  // namespace vandrelith
