#include "positioned_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "regular_file.h"
#include "test_folder.h"

namespace korv {
namespace {

// Transfers at an offset leave the descriptor's position where it was (a
// stream over it goes on there), and a read past the end gets what is
// there.
TEST(PositionedIo, TransfersAtAnOffsetLeaveThePositionAlone) {
  const korvtest::TestFolder folder;
  folder.write("f", "0123456789");
  RegularFileRefusal refusal;
  const int fd = open_regular_file(folder.file("f"), O_RDWR, 0, refusal);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::lseek(fd, 3, SEEK_SET), 3);
  char bytes[4] = {};
  EXPECT_EQ(read_at(fd, bytes, 4, 5), 4);
  EXPECT_EQ(std::string(bytes, 4), "5678");
  EXPECT_EQ(write_at(fd, "AB", 2, 8), 2);
  EXPECT_EQ(read_at(fd, bytes, 4, 8), 2);
  EXPECT_EQ(std::string(bytes, 2), "AB");
  EXPECT_EQ(read_at(fd, bytes, 4, 10), 0);
  EXPECT_EQ(write_at(fd, "C", 1, 10), 1);
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 3);
  EXPECT_EQ(::read(fd, bytes, 2), 2);
  EXPECT_EQ(std::string(bytes, 2), "34");
  ::close(fd);
  EXPECT_EQ(folder.read("f"), "01234567ABC");
}

}  // namespace
}  // namespace korv
