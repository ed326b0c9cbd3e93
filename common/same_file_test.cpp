#include "same_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "regular_file.h"
#include "test_folder.h"

namespace korv {
namespace {

// Two names lead to one file exactly when they are names of one file
// (a second name made as a hard link counts), umlauts and all.
TEST(SameFile, TwoNamesAreOneFileExactlyWhenTheyLeadToOne) {
  const korvtest::TestFolder folder;
  folder.write("ANL.M2S", "x");
  folder.write("GRÖSSE.M2S", "x");
  folder.link("GRÖSSE.M2S", "Zweitname");
  EXPECT_TRUE(is_same_file(folder.file("ANL.M2S"), folder.file("ANL.M2S")));
  EXPECT_TRUE(is_same_file(folder.file("GRÖSSE.M2S"), folder.file("Zweitname")));
  EXPECT_FALSE(is_same_file(folder.file("ANL.M2S"), folder.file("GRÖSSE.M2S")));
  EXPECT_FALSE(is_same_file(folder.file("ANL.M2S"), folder.file("fehlt")));
  EXPECT_FALSE(is_same_file(folder.file("fehlt"), folder.file("fehlt")));
}

int open_for_writing(const std::string& path) {
  RegularFileRefusal refusal;
  return open_regular_file(path, O_WRONLY, 0, refusal);
}

// As the standard output and error after 2>&1: a descriptor and its
// duplicate, or two opens of one file, write into one file; two files'
// descriptors do not.
TEST(SameFile, DescriptorsShareAFileExactlyWhenTheyWriteIntoOne) {
  const korvtest::TestFolder folder;
  folder.write("eins", "");
  folder.write("zwei", "");
  const int one = open_for_writing(folder.file("eins"));
  const int duplicate = ::dup(one);
  const int again = open_for_writing(folder.file("eins"));
  const int two = open_for_writing(folder.file("zwei"));
  ASSERT_TRUE(one >= 0 && duplicate >= 0 && again >= 0 && two >= 0);
  EXPECT_TRUE(descriptors_share_a_file(one, duplicate));
  EXPECT_TRUE(descriptors_share_a_file(one, again));
  EXPECT_FALSE(descriptors_share_a_file(one, two));
  for (const int fd : {one, duplicate, again, two}) ::close(fd);
}

}  // namespace
}  // namespace korv
