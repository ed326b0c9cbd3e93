// korvbef: makes definition files KORV2D.BEF from a readable list and shows
// them as such a list again (the line format is described in bef_text.h).
//
//   korvbef build DEFS.txt OUT.BEF
//   korvbef dump FILE.BEF
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "bef_file.h"
#include "bef_text.h"

namespace {

constexpr const char* usage =
    "usage: korvbef build DEFS.txt OUT.BEF   (write a definition file from a list)\n"
    "       korvbef dump FILE.BEF            (print a definition file as a list)\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "korvbef: %s\n", message.c_str());
  return 1;
}

std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool write_file(const char* path, const std::string& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return (std::fclose(out) == 0) && written;
}

int build(const char* list_path, const char* out_path) {
  const std::optional<std::string> text = read_file(list_path);
  if (!text) return fail(std::string(list_path) + ": " + std::strerror(errno));
  korvbef::TextError error;
  const std::optional<korvbef::Definitions> defs = korvbef::parse_definitions_text(*text, error);
  if (!defs) return fail(std::string(list_path) + ":" + std::to_string(error.line) + ": " + error.message);
  if (!write_file(out_path, korvbef::encode_definitions(*defs))) {
    const int saved = errno;
    std::remove(out_path);
    return fail(std::string(out_path) + ": " + std::strerror(saved));
  }
  return 0;
}

int dump(const char* path) {
  const std::optional<std::string> bytes = read_file(path);
  if (!bytes) return fail(std::string(path) + ": " + std::strerror(errno));
  std::string error;
  const std::optional<korvbef::Definitions> defs = korvbef::decode_definitions(*bytes, error);
  if (!defs) return fail(std::string(path) + ": " + error);
  const std::string text = korvbef::format_definitions_text(*defs);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : fail(std::string("standard output: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "build" && argc == 4) return build(argv[2], argv[3]);
  if (command == "dump" && argc == 3) return dump(argv[2]);
  std::fputs(usage, stderr);
  return 1;
}
