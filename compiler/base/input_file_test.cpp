#include "base/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace dravo {
namespace {

// Every kind of thing that can stand where an input is expected: only the
// regular file is opened, and nothing waits for a FIFO's writer.
TEST(InputFile, OnlyARegularFileIsOpened) {
  char pattern[] = "/tmp/input_file_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/file") << "12345";
  std::filesystem::create_directory(dir + "/directory");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  const struct {
    const char* name;
    int code;
    std::string reason;
  } cases[] = {
      {"file", 0, ""},
      {"missing", ENOENT, ""},
      {"directory", EISDIR, "keine Datei, sondern ein Verzeichnis"},
      {"fifo", EINVAL, "keine Datei, sondern eine FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t size = -1;
    InputRefusal refusal;
    const InputStream stream = open_input_file(dir + "/" + c.name, size, refusal);
    EXPECT_EQ(stream != nullptr, c.code == 0);
    EXPECT_EQ(refusal.code, c.code);
    EXPECT_EQ(refusal.reason, c.reason);
    EXPECT_EQ(size, c.code == 0 ? 5 : 0);
  }
  std::filesystem::remove_all(dir);
}

// The size is checked before the file is read: at the bound it is read
// whole, one byte past it refused with the bound in the reason.
TEST(InputFile, ReadWholeUpToTheBound) {
  char pattern[] = "/tmp/input_file_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string file = std::string(pattern) + "/file";
  std::ofstream(file) << "12345";
  InputRefusal refusal;
  EXPECT_EQ(read_input_file(file, 5, refusal), "12345");
  EXPECT_EQ(refusal.code, 0);
  EXPECT_EQ(read_input_file(file, 4, refusal), std::nullopt);
  EXPECT_EQ(refusal.code, EFBIG);
  EXPECT_EQ(refusal.reason, "zu gross (5 Bytes; eine Quelle hat hoechstens 4)");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace dravo
