// KORV2D.BEF is a sequence of 20-byte records, every number a little-endian
// signed 32-bit long:
//
//   header      record count 1 (the header and the menu records), record
//               count 2 (the parameter records), version 1400, 8 reserved
//               bytes (written as zeros, not read)
//   menu        number, 12 name bytes padded with blanks, flags (only the
//               lowest byte counts: 1 marks an ".MBE" menu)
//   parameter   code, 12 name bytes padded with blanks, type
//
// The menu records follow the header; the parameter table starts at offset
// record count 1 times 20.
#include "bef_file.h"

#include <cstdint>

#include "base/little_endian.h"

namespace korvbef {

namespace {

void append_record(std::string& out, int32_t first, const Name& name, int32_t last) {
  uint8_t record[record_bytes] = {};
  dravo::put_le32(record, first);
  for (std::size_t i = 0; i < name_bytes; ++i) record[4 + i] = static_cast<uint8_t>(name[i]);
  dravo::put_le32(record + 16, last);
  out.append(reinterpret_cast<const char*>(record), record_bytes);
}

struct RecordView {
  int32_t first;
  Name name;
  int32_t last;
};

RecordView record_at(std::string_view bytes, std::size_t index) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + index * record_bytes;
  RecordView view{dravo::get_le32(p), {}, dravo::get_le32(p + 16)};
  for (std::size_t i = 0; i < name_bytes; ++i) view.name[i] = static_cast<char>(p[4 + i]);
  return view;
}

}  // namespace

std::string encode_definitions(const Definitions& defs) {
  std::string out;
  uint8_t header[record_bytes] = {};
  dravo::put_le32(header, static_cast<int32_t>(defs.menus.size() + 1));
  dravo::put_le32(header + 4, static_cast<int32_t>(defs.parameters.size()));
  dravo::put_le32(header + 8, defs.version);
  out.append(reinterpret_cast<const char*>(header), record_bytes);
  for (const MenuRecord& m : defs.menus) append_record(out, m.number, m.name, m.flags);
  for (const ParameterRecord& p : defs.parameters) append_record(out, p.code, p.name, p.type);
  return out;
}

std::optional<Definitions> decode_definitions(std::string_view bytes, std::string& error) {
  if (bytes.size() < record_bytes) {
    error = "shorter than its header record";
    return std::nullopt;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t count1 = dravo::get_le32(p);
  const int32_t count2 = dravo::get_le32(p + 4);
  if (count1 < 1 || count2 < 0) {
    error = "record counts " + std::to_string(count1) + " and " + std::to_string(count2) +
            " are impossible";
    return std::nullopt;
  }
  const auto records = static_cast<std::size_t>(count1) + static_cast<std::size_t>(count2);
  if (bytes.size() / record_bytes < records) {
    error = "shorter than its record counts promise";
    return std::nullopt;
  }
  Definitions defs;
  defs.version = dravo::get_le32(p + 8);
  for (std::size_t i = 1; i < static_cast<std::size_t>(count1); ++i) {
    const RecordView r = record_at(bytes, i);
    defs.menus.push_back({r.first, r.name, r.last});
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(count2); ++i) {
    const RecordView r = record_at(bytes, static_cast<std::size_t>(count1) + i);
    defs.parameters.push_back({r.first, r.name, r.last});
  }
  return defs;
}

}  // namespace korvbef
