#include "platform/host/file_blocks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/host_test_support.h"

namespace {

class FileBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = tree.Path("blocks.out");
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override { close(fd); }
  std::size_t OnDisk() const { return ReadWholeFile(path).size(); }

  ScratchDir tree;
  std::string path;
  int fd = -1;
};

// What is held goes out at Flush, once; a block that is exactly full
// stays held, and the next append writes it out first and is held itself.
TEST_F(FileBlocksTest, AppendsAreHeldUntilTheBlockIsFullOrFlushed) {
  FileBlocks blocks(fd);
  EXPECT_EQ(blocks.Append("ab"), 0);
  EXPECT_EQ(OnDisk(), 0u);
  EXPECT_EQ(blocks.Flush(), 0);
  EXPECT_EQ(blocks.Flush(), 0);
  EXPECT_EQ(ReadWholeFile(path), "ab");
  EXPECT_EQ(blocks.Append(std::string(kFileBlockSize - 1, 'x')), 0);
  EXPECT_EQ(blocks.Append("y"), 0);  // fills the block to the byte
  EXPECT_EQ(OnDisk(), 2u);
  EXPECT_EQ(blocks.Append("z"), 0);
  EXPECT_EQ(OnDisk(), 2 + kFileBlockSize);
  EXPECT_EQ(blocks.Flush(), 0);
  std::string all = ReadWholeFile(path);
  ASSERT_EQ(all.size(), 3 + kFileBlockSize);
  EXPECT_EQ(all.substr(all.size() - 2), "yz");
}

// Bytes larger than a block go out directly, behind what was held.
TEST_F(FileBlocksTest, BytesLargerThanABlockGoOutWholeBehindTheHeld) {
  FileBlocks blocks(fd);
  EXPECT_EQ(blocks.Append("held"), 0);
  EXPECT_EQ(blocks.Append(std::string(kFileBlockSize + 1, 'w')), 0);
  std::string all = ReadWholeFile(path);
  ASSERT_EQ(all.size(), 4 + kFileBlockSize + 1);
  EXPECT_EQ(all.substr(0, 5), "heldw");
  EXPECT_EQ(blocks.Flush(), 0);
  EXPECT_EQ(OnDisk(), 4 + kFileBlockSize + 1);
}

// Room lent behind what is held: what is put there counts once appended,
// in its place, and only as much of it as was appended.
TEST_F(FileBlocksTest, BytesPutInTheRoomJoinWhatIsHeld) {
  FileBlocks blocks(fd);
  EXPECT_EQ(blocks.Append("ab"), 0);
  char* room = blocks.Room(10);
  ASSERT_NE(room, nullptr);
  std::memcpy(room, "cdefghij", 8);
  blocks.AppendPut(2);
  EXPECT_EQ(blocks.Append("e"), 0);
  EXPECT_EQ(blocks.Room(kFileBlockSize - 4), nullptr);  // 5 are held
  ASSERT_NE(blocks.Room(kFileBlockSize - 5), nullptr);
  std::memcpy(blocks.Room(1), "x", 1);  // put, never appended
  EXPECT_EQ(OnDisk(), 0u);
  EXPECT_EQ(blocks.Flush(), 0);
  EXPECT_EQ(ReadWholeFile(path), "abcde");
}

// A block write that fails answers the system's error number.
TEST(FileBlocksFailureTest, AFailedBlockWriteAnswersItsErrno) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  {
    FileBlocks blocks(full);
    EXPECT_EQ(blocks.Append("x"), 0);
    EXPECT_EQ(blocks.Append(std::string(kFileBlockSize, 'y')), ENOSPC);
    EXPECT_EQ(blocks.Flush(), ENOSPC);
  }
  close(full);
}

}  // namespace
