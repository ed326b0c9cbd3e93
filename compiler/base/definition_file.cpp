// Loads KORV2D.BEF, a sequence of 20-byte records whose numbers are
// little-endian signed 32-bit longs:
//
//   header     record count 1 (the header and the menu records), record
//              count 2 (the parameter records), version (1400), 8 bytes
//              that are not read
//   menu       number, 12 name bytes (upper case, padded with blanks), flags
//              (only the lowest byte counts: 1 marks an ".MBE" menu)
//   parameter  code, 12 name bytes (padded with blanks), type (modulo 1000
//              the parameter's type; above 1000 it marks an ".MBE" parameter)
//
// The menu records start at offset 20, the parameter records at record
// count 1 times 20.
//
// A file whose counts do not fit the tables (more than 400 menus or 1000
// parameters, or negative), or that ends before its counts are read, is
// refused like one of a wrong version: nothing is read past a table, and no
// table holds a value that the file did not give. A line after the fatal
// one names the file and says what is wrong with it. A directory, a FIFO or
// a device in the file's place is refused before it is read.
#include "base/definition_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/diagnostics.h"
#include "base/input_file.h"
#include "base/little_endian.h"

namespace dravo {

namespace {

constexpr const char* file_name = "KORV2D.BEF";
constexpr long record_bytes = 20;
constexpr std::size_t name_bytes = 12;

struct Record {
  int32_t first = 0;
  std::array<char, name_bytes> name{};
  int32_t last = 0;
};

bool read_record(std::FILE* file, Record& record) {
  uint8_t bytes[record_bytes];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  record.first = get_le32(bytes);
  std::memcpy(record.name.data(), bytes + 4, name_bytes);
  record.last = get_le32(bytes + 16);
  return true;
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The 12-character key of a "#" or "$" word: what follows its first
// character, upper-cased and padded with blanks. False for words that are
// too short or too long to name anything.
bool search_key(const char* word, std::array<char, name_bytes>& key) {
  if (word == nullptr) return false;
  const std::size_t length = std::strlen(word);
  if (length < 2 || length > name_bytes + 1) return false;
  key.fill(' ');
  for (std::size_t i = 1; i < length; ++i) key[i - 1] = ascii_upper(word[i]);
  return true;
}

// A key never holds a zero byte, so comparing all 12 bytes is the same as a
// comparison that may stop where both sides hold one; a stored name padded
// with zero bytes therefore never matches.
bool same_name(const std::array<char, name_bytes>& key, const std::array<char, name_bytes>& name) {
  return std::memcmp(key.data(), name.data(), name_bytes) == 0;
}

// The version message, then the fatal line, then what is wrong when it is
// not the version (detail empty: nothing more).
[[noreturn]] void refuse(Diagnostics& diag, int32_t version_read, const std::string& detail = "") {
  std::fprintf(diag.stream(), "\n %s hat falsche Version (%ld): %ld\n", file_name, static_cast<long>(DefinitionFile::version),
               static_cast<long>(version_read));
  // No system call failed: the fatal line says so rather than showing a
  // stale error number.
  diag.fatal_io_error(file_name, 0, detail);
}

// A read that came up short: the file ends before what its header promises,
// or the system failed to read it.
[[noreturn]] void refuse_short(Diagnostics& diag, std::FILE* file, const std::string& path,
                               int32_t version_read, int64_t size, int64_t needed) {
  if (std::ferror(file)) {
    const int code = errno;
    diag.fatal_io_error(file_name, code, path + ": Lesen fehlgeschlagen");
  }
  refuse(diag, version_read,
         path + ": zu kurz (" + std::to_string(size) + " Bytes, gebraucht " + std::to_string(needed) + ")");
}

// A stored name as a source writes it, or empty when no word's key can
// match it (lower case, a zero byte, a blank inside it).
std::string reachable_name(const std::array<char, name_bytes>& name) {
  std::string text(name.data(), name_bytes);
  const std::size_t end = text.find_last_not_of(' ');
  text = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return {};
  return text;
}

}  // namespace

std::vector<DefinitionFile::Entry> DefinitionFile::menus() const {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < menu_names_.size(); ++i)
    if (std::string name = reachable_name(menu_names_[i]); !name.empty()) entries.push_back({name, menu_numbers_[i]});
  return entries;
}

std::vector<DefinitionFile::Entry> DefinitionFile::parameters() const {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < parameter_names_.size(); ++i)
    if (std::string name = reachable_name(parameter_names_[i]); !name.empty())
      entries.push_back({name, parameter_codes_[i]});
  return entries;
}

void DefinitionFile::load(const std::string& path) {
  int64_t size = 0;
  InputRefusal refusal;
  const InputStream file = open_input_file(path, size, refusal);
  if (!file) refuse_input_file(diag_, file_name, path, refusal);

  uint8_t header[12] = {};
  const std::size_t got = std::fread(header, 1, sizeof header, file.get());
  const int32_t record_count1 = got >= 4 ? get_le32(header) : 0;
  const int32_t record_count2 = got >= 8 ? get_le32(header + 4) : 0;
  const int32_t version_read = got >= 12 ? get_le32(header + 8) : 0;
  if (got < sizeof header) refuse_short(diag_, file.get(), path, version_read, size, sizeof header);
  if (version_read != version) refuse(diag_, version_read);
  if (record_count1 < 1 || record_count1 - 1 > max_menus || record_count2 < 0 ||
      record_count2 > max_parameters) {
    refuse(diag_, version_read,
           path + ": Satzanzahlen ausserhalb der Tabellen (" + std::to_string(int64_t{record_count1} - 1) +
               " Menues, erlaubt 0 bis " + std::to_string(max_menus) + "; " + std::to_string(record_count2) +
               " Parameter, erlaubt 0 bis " + std::to_string(max_parameters) + ")");
  }
  const int64_t needed = (int64_t{record_count1} + record_count2) * record_bytes;

  const auto menus = static_cast<std::size_t>(record_count1 - 1);
  menu_numbers_.assign(menus, 0);
  menu_flags_.assign(menus, 0);
  menu_names_.assign(menus, {});
  std::fseek(file.get(), record_bytes, SEEK_SET);
  for (std::size_t i = 0; i < menus; ++i) {
    Record r;
    if (!read_record(file.get(), r)) refuse_short(diag_, file.get(), path, version_read, size, needed);
    menu_numbers_[i] = r.first;
    menu_names_[i] = r.name;
    menu_flags_[i] = static_cast<uint8_t>(r.last & 0xFF);
  }

  const auto parameters = static_cast<std::size_t>(record_count2);
  parameter_codes_.assign(parameters, 0);
  parameter_types_.assign(parameters, 0);
  parameter_names_.assign(parameters, {});
  std::fseek(file.get(), record_count1 * record_bytes, SEEK_SET);
  for (std::size_t i = 0; i < parameters; ++i) {
    Record r;
    if (!read_record(file.get(), r)) refuse_short(diag_, file.get(), path, version_read, size, needed);
    parameter_codes_[i] = r.first;
    for (char& c : r.name) c = ascii_upper(c);
    parameter_names_[i] = r.name;
    parameter_types_[i] = r.last;
  }
}

int32_t DefinitionFile::lookup_menu(const char* word) {
  std::array<char, name_bytes> key;
  if (!search_key(word, key)) return 0;
  for (std::size_t i = 0; i < menu_names_.size(); ++i) {
    if (!same_name(key, menu_names_[i])) continue;
    if (menu_flags_[i] == 1) mbe_ = true;
    return menu_numbers_[i];
  }
  return 0;
}

int32_t DefinitionFile::lookup_parameter(const char* word) const {
  std::array<char, name_bytes> key;
  if (!search_key(word, key)) return 0;
  for (std::size_t i = 0; i < parameter_names_.size(); ++i) {
    if (same_name(key, parameter_names_[i])) return parameter_codes_[i];
  }
  return 0;
}

int32_t DefinitionFile::parameter_type(int32_t code) {
  for (std::size_t i = 0; i < parameter_codes_.size(); ++i) {
    if (parameter_codes_[i] != code) continue;
    if (parameter_types_[i] > 1000) mbe_ = true;
    return parameter_types_[i] % 1000;
  }
  return 0;
}

}  // namespace dravo
