// The definition file KORV2D.BEF: the host program's menu names and system
// parameter names with their numbers, read once at set-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dravo {

class Diagnostics;

class DefinitionFile {
 public:
  static constexpr int32_t max_menus = 400;
  static constexpr int32_t max_parameters = 1000;
  static constexpr int32_t version = 1400;

  explicit DefinitionFile(Diagnostics& diag) : diag_(diag) {}
  // The tables of a loaded file for one more compilation, reporting to diag,
  // with the ".MBE" mark not yet set: a loaded file is shared by
  // compilations, the mark belongs to each of them.
  DefinitionFile(const DefinitionFile& loaded, Diagnostics& diag)
      : diag_(diag),
        menu_numbers_(loaded.menu_numbers_),
        menu_flags_(loaded.menu_flags_),
        menu_names_(loaded.menu_names_),
        parameter_codes_(loaded.parameter_codes_),
        parameter_types_(loaded.parameter_types_),
        parameter_names_(loaded.parameter_names_) {}

  // Reads the file at path; a missing, unreadable, wrong-version, oversized or
  // truncated file ends the run through the diagnostics (status 1).
  void load(const std::string& path);

  // word includes its leading '#' or '$'. 0 when not found.
  int32_t lookup_menu(const char* word);
  int32_t lookup_parameter(const char* word) const;
  // Type modulo 1000 of the first record with that code, 0 if none.
  int32_t parameter_type(int32_t code);

  // The tables for editors: each name a source can reach (a word of upper
  // case letters, digits and underscores once looked up), without its "#"
  // or "$" and its padding, with its menu number or parameter code, in file
  // order.
  struct Entry {
    std::string name;
    int32_t number;
  };
  std::vector<Entry> menus() const;
  std::vector<Entry> parameters() const;

  // Set by lookup_menu and parameter_type; never cleared.
  bool mbe() const { return mbe_; }

 private:
  Diagnostics& diag_;
  bool mbe_ = false;
  std::vector<int32_t> menu_numbers_;
  std::vector<uint8_t> menu_flags_;
  std::vector<std::array<char, 12>> menu_names_;
  std::vector<int32_t> parameter_codes_;
  std::vector<int32_t> parameter_types_;
  std::vector<std::array<char, 12>> parameter_names_;
};

}  // namespace dravo
