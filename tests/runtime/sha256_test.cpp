// SHA-256 against the standard's examples, messages of 55 and 64 bytes on either side of padding
// that takes another block, and a million letters fed in pieces of growing size.

#include "runtime/sha256.h"

#include "support/harness.h"

namespace vandrelith {
namespace {

TEST(Sha256, MatchesTheStandardsExamplesAndPadsAtTheEndOfABlock) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const auto& [message, digest] : cases) EXPECT_EQ(sha256_to_hex(sha256(message)), digest);
}

TEST(Sha256, AMillionLettersInUnevenPieces) {
  Sha256 hash;
  for (usize size = 0; hash.length < 1000000; size++) {
    sha256_update(&hash, std::string(std::min(size, usize(1000000 - hash.length)), 'a'));
  }
  EXPECT_EQ(sha256_to_hex(sha256_finish(hash)),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace vandrelith
