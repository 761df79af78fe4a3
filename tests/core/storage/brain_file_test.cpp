#include "storage/brain_file.h"

#include <gmock/gmock.h>

#include <numeric>

#include "base/bytes.h"
#include "support/errors.h"
#include "support/faulty_disk.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;
using namespace std::string_literals;
using ::testing::ElementsAre;
using Bits = std::vector<uint16_t>;

class BrainFileTest : public ::testing::Test {
 protected:
  BrainFileTest() { reopen(); }

  // Each frame as "id:content".
  Strings reopen(std::optional<std::string> bytes = std::nullopt) {
    file.reset();
    if (bytes) put_file(path, *bytes);
    Strings frames;
    file.emplace(scratch.path(), sealer, [&](const BrainFile::StoredFrame& frame) {
      frames.push_back(fmt::format("{}:{}", frame.id, frame.content.value_or("(sealed)")));
      last_bits.assign(frame.sdr_bits.begin(), frame.sdr_bits.end());
    });
    return frames;
  }

  void append(const char* id, Level level = Level::Working, bool pinned = false, const Bits& bits = {7, 0x0102}) {
    Record record;
    record.id = id;
    record.content = "text";
    record.level = level;
    record.created_at = 2.0;
    file->append(std::array{BrainFile::NewFrame{&record, pinned, bits}}, confirm);
  }

  uint64_t flushed_count() {
    file->flush();
    return ByteReader(read_file(path).substr(8)).number<uint64_t>();
  }

  static constexpr size_t kHeaderSize = 64;
  static constexpr size_t kFrameSize = 79 + 4 + 4;

  ScratchDirectory scratch;
  const Path path = scratch / "brain.vesk";
  FaultyDisk disk;
  Sealer sealer;
  std::function<void()> confirm = [] {};
  Bits last_bits;
  std::optional<BrainFile> file;
};

TEST_F(BrainFileTest, WritesTheDocumentedBytesAndTheLaterFrameWins) {
  append("a", Level::Domain, true);
  const std::string bytes = read_file(path);
  EXPECT_EQ(bytes.substr(0, 16), "VESK\3"s + std::string(11, '\0'));
  EXPECT_EQ(bytes.substr(kHeaderSize), "a" + std::string(31, '\0') + "user_core" + std::string(7 + 7, '\0') +
                                           "\x40\0\0\x80\x3f\0\0\xc8\x42\0\0\0\0\0\0\0\0\2\0\4\0\0\0\0\7\0\2\1text"s);
  append("b", Level::Identity, true);
  append("b");

  EXPECT_THAT(reopen(), ElementsAre("a:text", "b:text", "b:text"));
  EXPECT_THAT(last_bits, ElementsAre(7, 0x0102));
  EXPECT_THAT(*file->traits_of("a"), ::testing::FieldsAre(true, true));
  EXPECT_THAT(*file->traits_of("b"), ::testing::FieldsAre(false, false));
  EXPECT_EQ(file->traits_of("c"), nullptr);
}

TEST_F(BrainFileTest, ACutAnywhereKeepsTheWholeFramesBeforeIt) {
  append("a");
  append("b");
  const std::string bytes = read_file(path);
  for (size_t size = 0; size < bytes.size(); ++size) {
    Strings expected(size >= kHeaderSize + kFrameSize ? 1 : 0, "a:text");
    ASSERT_EQ(reopen(bytes.substr(0, size)), expected) << size;
    append("c");
    expected.emplace_back("c:text");
    ASSERT_EQ(reopen(), expected) << size;
  }
}

TEST_F(BrainFileTest, ADamagedLengthDoesNotCostTheFramesAfterIt) {
  for (const char* id : {"a", "b", "c"}) append(id);
  const std::string bytes = read_file(path);
  for (int bit = 0; bit < 48; ++bit) {
    const Strings frames = reopen(flipped(bytes, kHeaderSize + 72 + bit / 8, bit % 8));
    ASSERT_THAT(frames, ::testing::IsSupersetOf({"b:text", "c:text"})) << bit;
  }
}

TEST_F(BrainFileTest, RefusesAFileOfAnotherKindAndLeavesItAlone) {
  for (const auto& [bytes, message] : {std::pair{"no"s, "Invalid magic bytes"},
                                       {std::string(99, 'V'), "Invalid magic bytes"},
                                       {"VESK\4" + std::string(99, '\0'), "Unsupported version: 4"}}) {
    EXPECT_EQ(error_of([&, &bytes = bytes] { reopen(bytes); }), message);
    EXPECT_EQ(read_file(path), bytes);
  }
}

TEST_F(BrainFileTest, AFrameThatIsNotConfirmedIsTakenBack) {
  confirm = [&] {
    EXPECT_EQ(size_of_file(path), kHeaderSize + kFrameSize);
    fail("the log is full");
  };
  EXPECT_EQ(error_of([&] { append("a"); }), "the log is full");
  EXPECT_EQ(file->traits_of("a"), nullptr);
  EXPECT_EQ(flushed_count(), 0u);
  EXPECT_EQ(reopen(), Strings{});
}

TEST_F(BrainFileTest, KeepsAsManyBitsAsAFrameCanCount) {
  Bits all(65536);
  std::iota(all.begin(), all.end(), 0);
  append("a", Level::Working, false, all);
  all.pop_back();

  EXPECT_THAT(reopen(), ElementsAre("a:text"));
  EXPECT_EQ(last_bits, all);
}

TEST_F(BrainFileTest, APasswordHidesTheContentAndTheBits) {
  sealer = Sealer(scratch.path(), "secret");
  append("a");

  EXPECT_THAT(reopen(), ElementsAre("a:(sealed)"));
  EXPECT_EQ(last_bits, Bits{});
  EXPECT_EQ(sealer.open(read_file(path).substr(kHeaderSize + 79)), "text");
}

TEST_F(BrainFileTest, TheHeaderCountsDeletionsOnlyAfterTheNextAppend) {
  for (const char* id : {"a", "b", "c"}) append(id);
  EXPECT_EQ(flushed_count(), 3u);
  for (const char* id : {"a", "a", "unknown"}) file->note_deleted(id);
  EXPECT_EQ(flushed_count(), 3u);
  append("d");
  append("e");
  EXPECT_EQ(flushed_count(), 4u);
}

TEST_F(BrainFileTest, CarriesForwardTheTemporalTextsOfItsOwnIds) {
  const auto temporal = [](std::initializer_list<std::string_view> ids_and_texts) {
    std::string bytes = "TPL1\1";
    put_number<uint64_t>(bytes, ids_and_texts.size() / 2);
    for (const std::string_view text : ids_and_texts) {
      put_number<uint64_t>(bytes, text.size());
      bytes += text;
    }
    return bytes;
  };
  const std::string one = temporal({"a", "noon"});
  append("a");
  for (const auto& [found, kept] : {std::pair{temporal({"a", "noon", "stranger", "dusk"}), one},
                                    {temporal({"a", "noon", "b", "\xff"}), temporal({})},
                                    {flipped(one, 12, 6), temporal({})},
                                    {flipped(one, 20, 6), temporal({})}}) {
    file.reset();
    put_file(scratch / "temporal.bin", found);
    reopen();
    file->flush();
    EXPECT_EQ(read_file(scratch / "temporal.bin"), kept);
  }
}

TEST_F(BrainFileTest, AFailedCloseLeavesItOpenAndAFailedReleaseIsReported) {
  disk.fail_call(0);
  EXPECT_THROW(file->close_storage(), Error);
  append("a");
  file->close_storage();
  EXPECT_EQ(error_of([&] { append("b"); }), "Storage is closed");

  reopen();
  disk.fail_from_now_on();
  ::testing::internal::CaptureStderr();
  file.reset();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "VeskStorage: failed to close on drop: No space left on device (os error 28)\n");
}

}  // namespace
}  // namespace vesk
