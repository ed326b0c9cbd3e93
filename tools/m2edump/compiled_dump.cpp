// The header is shown field by field from the bytes; the listing is the
// compiler's own (output/listing.h), read from a copy of the bytes in which
// the Dlgpointer fields are 0 again: KORV2D.INT is written before the dialog
// block is appended and its fields set, so that is what it shows.
#include "compiled_dump.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/little_endian.h"
#include "output/compiled_format.h"
#include "output/listing.h"
#include "terminal_text.h"

namespace m2edump {

namespace {

using dravo::get_le32;

// Where and why decoding stopped.
struct Problem {
  int64_t offset;
  std::string text;
};

std::string number(int64_t value) { return std::to_string(value); }

// The header fields, each long at its offset.
struct Header {
  bool mbe;
  int32_t version, bildpointer, dialog_offset, dialog_size, kennung1, kennung2;

  explicit Header(const std::vector<uint8_t>& bytes)
      : mbe(std::memcmp(bytes.data(), dravo::kennung_mbe, 4) == 0),
        version(get_le32(&bytes[4])),
        bildpointer(get_le32(&bytes[8])),
        dialog_offset(get_le32(&bytes[dravo::dlgpointer_offset])),
        dialog_size(get_le32(&bytes[dravo::dlgpointer_offset + 4])),
        kennung1(get_le32(&bytes[dravo::kennung1_offset])),
        kennung2(get_le32(&bytes[dravo::kennung1_offset + 4])) {}
};

std::optional<Problem> check_kennung(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4) return Problem{0, "Datei endet in der Kennung"};
  if (std::memcmp(bytes.data(), dravo::kennung_m2e, 4) != 0 &&
      std::memcmp(bytes.data(), dravo::kennung_mbe, 4) != 0) {
    return Problem{0, "keine übersetzte Makrodatei (Kennung ist weder \"M2E \" noch \"M2EB\")"};
  }
  return std::nullopt;
}

std::string shown_name(const std::string& name, Rendering rendering) {
  return rendering == Rendering::for_terminal ? korv::terminal_text(name) : name;
}

// The file and its Kennung: all a file without a macro has.
void print_identity(const std::string& name, const std::vector<uint8_t>& bytes, Rendering rendering,
                    std::FILE* out) {
  const bool mbe = std::memcmp(bytes.data(), dravo::kennung_mbe, 4) == 0;
  std::fprintf(out, "%-13s %s, %zu Bytes\n", "Datei", shown_name(name, rendering).c_str(), bytes.size());
  std::fprintf(out, "%-13s \"%s\" (%s)\n", "Kennung", mbe ? "M2EB" : "M2E ", mbe ? ".MBE" : ".M2E");
}

void print_header(const std::vector<uint8_t>& bytes, std::FILE* out) {
  const Header h(bytes);
  const int64_t size = static_cast<int64_t>(bytes.size());
  std::fprintf(out, "%-13s %" PRId32 "\n", "Version", h.version);
  std::fprintf(out, "%-13s %" PRId32 "\n", "Bildpointer", h.bildpointer);
  std::fprintf(out, "%-13s Offset %" PRId32 ", Größe %" PRId32 "\n", "Dlgpointer", h.dialog_offset,
               h.dialog_size);
  std::fprintf(out, "%-13s %" PRId32 "\n", "Kennung1", h.kennung1);
  std::fprintf(out, "%-13s %" PRId32 "\n", "Kennung2", h.kennung2);
  if (h.dialog_offset > 0 && h.dialog_offset <= size) {
    std::fprintf(out, "%-13s %" PRId64 " Bytes ab Byte %" PRId32 "\n", "Dialogblock",
                 size - h.dialog_offset, h.dialog_offset);
  } else {
    std::fprintf(out, "%-13s keiner\n", "Dialogblock");
  }
}

void print_listing_heading(std::FILE* out) { std::fputs("\nListing (KORV2D.INT):\n", out); }

// The listing's lines from listing to out with their characters (Windows-
// 1252, as KORV2D.INT holds them) made safe for a terminal; the line ends
// stay. A byte is one character, so the blocks may split anywhere.
void copy_for_terminal(std::FILE* listing, std::FILE* out) {
  std::rewind(listing);
  char block[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, listing)) > 0) {
    std::string_view rest(block, got);
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      std::fputs(korv::terminal_text_cp1252(rest.substr(0, end)).c_str(), out);
      std::fputc('\n', out);
    }
    std::fputs(korv::terminal_text_cp1252(rest).c_str(), out);
  }
}

// The listing of bytes as KORV2D.INT holds it; a problem of the instruction
// stream when there is one.
std::optional<Problem> print_listing(const std::vector<uint8_t>& bytes, std::FILE* out,
                                     Rendering rendering, int64_t& end) {
  if (rendering == Rendering::for_terminal) {
    // The compiler's listing goes to a stream; it is rendered from a copy.
    std::FILE* listing = std::tmpfile();
    if (listing == nullptr) return Problem{-1, std::string("temporäre Datei: ") + std::strerror(errno)};
    const std::optional<Problem> problem = print_listing(bytes, listing, Rendering::as_bytes, end);
    copy_for_terminal(listing, out);
    std::fclose(listing);
    return problem;
  }
  std::vector<uint8_t> as_listed = bytes;
  for (std::size_t i = dravo::dlgpointer_offset;
       i < dravo::dlgpointer_offset + 8 && i < as_listed.size(); ++i) {
    as_listed[i] = 0;
  }
  dravo::CompiledBytesSource source(as_listed.data(), as_listed.size());
  const dravo::ListingEnd listed = dravo::write_listing(source, out);
  end = listed.end;
  if (listed.odd_text_length_at >= 0) {
    const int32_t length = get_le32(&bytes[static_cast<std::size_t>(listed.odd_text_length_at)]);
    return Problem{listed.odd_text_length_at,
                   "Textlänge " + number(length) + " liegt nicht zwischen 0 und " +
                       number(dravo::max_text_units)};
  }
  if (!listed.complete) {
    if (listed.failed_at < dravo::header_bytes) return Problem{listed.failed_at, "Datei endet im Kopf"};
    return Problem{listed.failed_at, "Datei endet vor MAKEND"};
  }
  return std::nullopt;
}

// What follows MAKEND must be exactly the dialog block the header names.
std::optional<Problem> check_dialog_block(const std::vector<uint8_t>& bytes, int64_t end) {
  const Header h(bytes);
  const int64_t after = static_cast<int64_t>(bytes.size()) - end;
  if (h.dialog_offset == 0 && h.dialog_size == 0) {
    if (after == 0) return std::nullopt;
    return Problem{end, number(after) + " Bytes nach MAKEND, aber kein Dialogblock im Dlgpointer"};
  }
  if (h.dialog_offset != end) {
    return Problem{dravo::dlgpointer_offset,
                   "Dlgpointer nennt Byte " + number(h.dialog_offset) +
                       ", der Dialogblock beginnt aber nach MAKEND bei Byte " + number(end)};
  }
  if (h.dialog_size != after) {
    return Problem{dravo::dlgpointer_offset + 4,
                   "Dlgpointer nennt " + number(h.dialog_size) + " Bytes Dialogblock, es folgen aber " +
                       number(after)};
  }
  return std::nullopt;
}

// A problem without an offset is one of the system's, not of the file.
int report(const std::string& name, const Problem& problem, std::FILE* err) {
  const std::string shown = korv::terminal_text(name);
  if (problem.offset < 0) {
    std::fprintf(err, "m2edump: %s: %s\n", shown.c_str(), problem.text.c_str());
  } else {
    std::fprintf(err, "m2edump: %s: Byte %" PRId64 ": %s\n", shown.c_str(), problem.offset,
                 problem.text.c_str());
  }
  return 1;
}

}  // namespace

bool has_kennung(const std::vector<uint8_t>& bytes) { return !check_kennung(bytes); }

int dump_compiled(const std::string& name, const std::vector<uint8_t>& bytes, DumpPart part,
                  std::FILE* out, std::FILE* err, Rendering rendering) {
  if (const auto problem = check_kennung(bytes)) return report(name, *problem, err);
  const bool whole_header = bytes.size() >= static_cast<std::size_t>(dravo::header_bytes);
  const bool kennung_only = bytes.size() == sizeof dravo::kennung_m2e;
  if (part == DumpPart::header_and_listing && (whole_header || kennung_only)) {
    print_identity(name, bytes, rendering, out);
    if (kennung_only) std::fprintf(out, "%-13s keiner (die Quelle enthielt kein Makro)\n", "Kopf");
    if (whole_header) print_header(bytes, out);
    print_listing_heading(out);
  }
  // dravomac lists nothing for a file without a macro.
  if (kennung_only) return 0;
  int64_t end = 0;
  if (const auto problem = print_listing(bytes, out, rendering, end)) return report(name, *problem, err);
  if (const auto problem = check_dialog_block(bytes, end)) return report(name, *problem, err);
  return 0;
}

}  // namespace m2edump
