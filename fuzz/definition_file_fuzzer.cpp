// The definition-file loader on arbitrary bytes, then the lookups on what it
// loaded. A refused file ends the run through RunEnd, which is caught here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "base/run_end.h"
#include "scratch_dir.h"

namespace {

// A search word from the input's last bytes (up to the first NUL), with the
// given leading character: names of any length, also ones no table can hold.
std::string word_from_tail(char lead, const uint8_t* data, std::size_t size) {
  constexpr std::size_t tail = 16;
  const std::size_t start = size > tail ? size - tail : 0;
  std::string word(1, lead);
  for (std::size_t i = start; i < size && data[i] != 0; ++i) word += static_cast<char>(data[i]);
  return word;
}

int32_t le32_at(const uint8_t* data, std::size_t size, std::size_t offset) {
  if (offset + 4 > size) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(data[offset]) |
                              static_cast<uint32_t>(data[offset + 1]) << 8 |
                              static_cast<uint32_t>(data[offset + 2]) << 16 |
                              static_cast<uint32_t>(data[offset + 3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string path = korvfuzz::scratch_file("KORV2D.BEF");
  korvfuzz::write_file(path, data, size);
  dravo::Diagnostics diag(korvfuzz::console(stderr));
  dravo::DefinitionFile defs(diag);
  try {
    defs.load(path);
  } catch (const dravo::RunEnd&) {
    return 0;
  }
  for (const char* word : {"#", "$", "#ZEICHNEN", "$LAYER", "#ABCDEFGHIJKL", "$ABCDEFGHIJKLM"}) {
    (void)(word[0] == '#' ? defs.lookup_menu(word) : defs.lookup_parameter(word));
  }
  (void)defs.lookup_menu(word_from_tail('#', data, size).c_str());
  (void)defs.lookup_parameter(word_from_tail('$', data, size).c_str());
  // The first parameter record's code, when the file has one where the
  // header says.
  const int32_t menus = le32_at(data, size, 0);
  if (menus > 0 && menus <= dravo::DefinitionFile::max_menus + 1) {
    (void)defs.parameter_type(le32_at(data, size, static_cast<std::size_t>(menus) * 20));
  }
  (void)defs.parameter_type(0);
  (void)defs.mbe();
  return 0;
}
