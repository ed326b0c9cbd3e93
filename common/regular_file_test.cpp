#include "regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace korv {
namespace {

namespace fs = std::filesystem;

// A bound Unix socket at path, for as long as the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// Every kind of thing that can stand where an input is expected: only the
// regular file is opened, nothing waits for a FIFO's writer, and the kind of
// what was refused is known even where the system would not open it.
TEST(RegularFile, OnlyARegularFileIsOpenedAndTheKindOfAnyOtherIsKnown) {
  char pattern[] = "/tmp/regular_file_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/file") << "12345";
  fs::create_directory(dir + "/directory");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  const BoundSocket socket(dir + "/socket");
  ASSERT_TRUE(socket.bound());
  const struct {
    std::string path;
    int code;
    FileKind kind;
  } cases[] = {
      {dir + "/file", 0, FileKind::none},
      {dir + "/missing", ENOENT, FileKind::none},
      {dir + "/directory", EISDIR, FileKind::directory},
      {dir + "/fifo", EINVAL, FileKind::fifo},
      {dir + "/socket", ENXIO, FileKind::socket},
      {"/dev/null", EINVAL, FileKind::device},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::int64_t size = -1;
    RegularFileRefusal refusal;
    const int fd = open_regular_file(c.path, size, refusal);
    EXPECT_EQ(fd >= 0, c.code == 0);
    EXPECT_EQ(refusal.code, c.code);
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(size, c.code == 0 ? 5 : 0);
    if (fd >= 0) ::close(fd);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace korv
