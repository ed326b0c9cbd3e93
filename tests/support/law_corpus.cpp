#include "support/law_corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bef_file.h"
#include "bef_text.h"

namespace korvtest {

namespace {

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::vector<LawSource> law_sources() {
  const std::filesystem::path root = KORV_SOURCE_DIR;
  std::vector<LawSource> sources;
  for (const char* folder : {"examples", "fuzz/corpus/compile", "tools/m2edump/law_macros"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".M2S") continue;
      sources.push_back({entry.path().stem().string(), file_bytes(entry.path())});
    }
  }
  std::sort(sources.begin(), sources.end(),
            [](const LawSource& a, const LawSource& b) { return a.base < b.base; });
  return sources;
}

std::string law_definitions() {
  const std::string text = file_bytes(std::filesystem::path(KORV_SOURCE_DIR) / "examples/KORV2D.txt");
  korvbef::TextError error;
  const auto defs = korvbef::parse_definitions_text(text, error);
  if (!defs) throw std::runtime_error("examples/KORV2D.txt does not read");
  return korvbef::encode_definitions(*defs);
}

}  // namespace korvtest
