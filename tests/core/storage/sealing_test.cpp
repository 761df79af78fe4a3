#include "storage/sealing.h"

#include <gmock/gmock.h>

#include "base/hash.h"
#include "base/random.h"
#include "base/seam.h"
#include "storage/state_files.h"
#include "support/errors.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;

// While it lives, the random bytes are 0, 1, 2 and so on.
class CountingRandom : public RandomSource {
 public:
  void fill(void* bytes, size_t count) override {
    std::generate_n(static_cast<uint8_t*>(bytes), count, [&] { return next_++; });
  }

 private:
  uint8_t next_ = 0;
  Seam<RandomSource> seam_{*this};
};

// The answers come from Debian's python3-argon2 and python3-nacl.
TEST(Sealer, MatchesKnownAnswers) {
  const ScratchDirectory scratch;
  const CountingRandom random;
  const Sealer sealer(scratch.path(), "pässword");

  EXPECT_EQ(to_hex(read_file(scratch / "brain.key")),
            "564b5931000102030405060708090a0b0c0d0e0f101112131415161718191a1bc96163eaef2afa6f605f82957c7966a234160185");
  EXPECT_EQ(to_hex(sealer.seal("remember this")),
            "1c1d1e1f2021222324252627310dcea9bd74e5a1fe00ebf2df0e05163a0187e41777b0b527d054f893");
}

TEST(Sealer, OpensWhatAnEarlierOpenSealedAndNothingThatWasChanged) {
  const ScratchDirectory scratch;
  const std::string sealed = Sealer(scratch.path(), "").seal("text");
  const Sealer sealer(scratch.path(), "");

  EXPECT_EQ(sealer.open(sealed), "text");
  EXPECT_NE(sealer.seal("text"), sealed);
  EXPECT_EQ(sealer.open(sealer.seal("")), "");
  EXPECT_EQ(error_of([&] { sealer.open(sealed.substr(0, 27)); }), "Encrypted data too short");
  for (size_t position = 0; position < sealed.size(); ++position) {
    EXPECT_EQ(error_of([&] { sealer.open(flipped(sealed, position)); }),
              "Decryption failed - invalid key or corrupted data");
  }
}

TEST(Sealer, RefusesToOpenWithoutTheRightKeyAndChangesNothing) {
  const ScratchDirectory scratch;
  const auto refusal = [&](std::optional<std::string_view> password) {
    const StringMap before = files_in(scratch.path());
    std::string message = error_of([&] { Sealer(scratch.path(), password); });
    EXPECT_EQ(files_in(scratch.path()), before);
    return message;
  };
  EXPECT_EQ(refusal(std::nullopt), "(no error)");

  const Sealer sealer(scratch.path(), "right");
  StateFiles(scratch.path(), "", sealer).save("beliefs.cog", "{}");
  EXPECT_EQ(refusal("wrong"), "Wrong password");
  EXPECT_EQ(refusal(std::nullopt), "This memory is encrypted and needs its password");
  put_file(scratch / "brain.key", "VKY1");
  EXPECT_EQ(refusal("right"), "This memory is encrypted, but brain.key is damaged");
  remove_file(scratch / "brain.key");
  EXPECT_EQ(refusal("right"), "This memory is encrypted, but brain.key is missing");
}

}  // namespace
}  // namespace vesk
