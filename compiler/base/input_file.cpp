#include "base/input_file.h"

#include <unistd.h>

#include <cerrno>

#include "base/diagnostics.h"
#include "regular_file.h"

namespace dravo {

namespace {

// What a file that is no regular file is, in the words of the messages.
const char* kind_of(korv::FileKind kind) {
  switch (kind) {
    case korv::FileKind::none: return "";
    case korv::FileKind::directory: return "keine Datei, sondern ein Verzeichnis";
    case korv::FileKind::fifo: return "keine Datei, sondern eine FIFO";
    case korv::FileKind::socket: return "keine Datei, sondern ein Socket";
    case korv::FileKind::device: return "keine Datei, sondern ein Geraet";
    case korv::FileKind::other: break;
  }
  return "keine regulaere Datei";
}

}  // namespace

InputStream open_input_file(const std::string& path, int64_t& size, InputRefusal& refusal) {
  korv::RegularFileRefusal refused;
  const int fd = korv::open_regular_file(path, size, refused);
  if (fd < 0) {
    refusal = InputRefusal{refused.code, kind_of(refused.kind)};
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    refusal = InputRefusal{errno, ""};
    ::close(fd);
    size = 0;
    return nullptr;
  }
  return InputStream(f);
}

std::string source_size_refusal(int64_t size, int64_t max_bytes) {
  if (size <= max_bytes) return "";
  return "zu gross (" + std::to_string(size) + " Bytes; eine Quelle hat hoechstens " +
         std::to_string(max_bytes) + ")";
}

std::optional<std::string> read_input_file(const std::string& path, int64_t max_bytes, InputRefusal& refusal) {
  int64_t size = 0;
  const InputStream stream = open_input_file(path, size, refusal);
  if (!stream) return std::nullopt;
  if (size > max_bytes) {
    refusal = InputRefusal{EFBIG, source_size_refusal(size, max_bytes)};
    return std::nullopt;
  }
  // A file that grows meanwhile is read as far as its size was.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
  if (std::ferror(stream.get())) {
    refusal = InputRefusal{errno, ""};
    return std::nullopt;
  }
  return bytes;
}

void refuse_input_file(Diagnostics& diag, const char* text, const std::string& path,
                       const InputRefusal& refusal) {
  diag.fatal_io_error(text, refusal.code, refusal.reason.empty() ? "" : path + ": " + refusal.reason);
}

}  // namespace dravo
