// The language server's document pipeline in process: a session that opens
// a macro built from the input, edits it step by step as an editor does
// (full text each time) and after each edit asks one request at a place
// drawn from the input, with now and then a malformed message, a message on
// a document that is not open, or a pause in which the diagnostics are
// published; then shutdown and exit.
//
// The input, read front to back (missing bytes read as 0):
//   u16 n, n bytes    the first text of the document
//   then steps, each an edit and a request:
//   edit:    u8 kind, then by kind % 7
//            0 insert bytes     u16 at, u8 n, n bytes
//            1 insert a piece   u16 at, u8 piece (multi-byte UTF-8, CR LF,
//                               NUL, a broken UTF-8 sequence, keywords...)
//            2 insert a line    u16 at, u8 n, u8 byte (n * 64 bytes: a very long line)
//            3 delete           u16 at, u16 n
//            4 no edit          (the same text, a new version)
//            5 insert a piece   as 1, sent after a first change in the
//                               same message (its last change counts)
//            6 range change     u16 line, u16 character, u8 span, u8 piece:
//                               the piece replaces span UTF-16 units from
//                               there (the place as for a request, so also
//                               outside the text: then the document is out
//                               of step until the next whole text)
//   request: u8 kind, u16 line, u16 character, u8 extra; besides the
//            requests: a hostile request (parameters of wrong types or
//            outside the document, client diagnostics for code actions),
//            a request cancelled in the same batch or followed there by a
//            change, and bytes cut by the message reader (bad headers,
//            lengths that do not fit, junk) with a request behind them
//            line and character: below 0x8000 a place on the text (line
//            modulo the lines, character modulo the line's length plus 2),
//            else the low 15 bits less 16384 (before or far behind it);
//            also a completion right after the line-th mark of a kind
//            (comment, quote, "#", "$", "=", "(", "@", "+": in a comment,
//            a string, after "#" or "$", in an expression), and a
//            workspace/symbol with a query of extra % 8 bytes read from the
//            input (or no string at all)
// The session's workspace folder holds a few macro sources (and a file that
// is none), written once per process in the scratch directory.
// Byte offsets ("at") are taken modulo the text's length plus one. The text
// never grows past max_text bytes.
//
// Every request must be answered exactly once, and none with InternalError
// (a feature that failed on a well-formed request).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bef_file.h"
#include "bef_text.h"
#include "content_changes.h"
#include "message_framing.h"
#include "scratch_dir.h"
#include "server.h"
#include "text_positions.h"

namespace {

using nlohmann::json;
using Clock = korvlsp::Server::Clock;

constexpr std::size_t max_text = 64 * 1024;
constexpr int internal_error = -32603;

// The examples' menus and parameters, so that the example macros compile
// cleanly.
constexpr const char* definitions_text =
    "menu 3000 ZEICHNEN\nmenu 3010 RECHTECK\nmenu 3020 LINIE\nmenu 3100 TEXT\n"
    "menu 15000 EBENE_EIN\nmenu 16000 EBENE_AUS\nmenu 4000 PLOTTEN mbe\n"
    "param 12 LAYER 1\nparam 13 RADIUS 2\nparam 14 TEXTHOEHE 2\nparam 15 FONT 4\n"
    "param 16 ZEICHNER 4\nparam 17 STIFT 1\n";

const std::string& definition_file() {
  static const std::string path = [] {
    korvbef::TextError error;
    const auto defs = korvbef::parse_definitions_text(definitions_text, error);
    if (!defs) std::abort();
    const std::string bytes = korvbef::encode_definitions(*defs);
    std::string file = korvfuzz::scratch_file("KORV2D.BEF");
    korvfuzz::write_file(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return file;
  }();
  return path;
}

// The workspace folder: macro sources with macro names and labels, one in a
// subfolder, one in Windows-1252 with CR LF, one with syntax errors, and a
// file that is no macro source. Made once; its URI.
const std::string& workspace_uri() {
  static const std::string uri = [] {
    const std::filesystem::path folder = std::filesystem::path(korvfuzz::scratch_dir()) / "workspace";
    std::filesystem::create_directories(folder / "unter");
    const std::pair<const char*, std::string_view> files[] = {
        {"RECHTECK.M2S", "BEGIN MAKRO RECHTECK\nMARKE OBEN, UNTEN\nOBEN: GOTO UNTEN\nUNTEN: ENDE MAKRO\n"},
        {"unter/ZWEI.M2S", "@1 = \"Kopf\"\nBEGIN MAKRO ZWEI\nINTEGER I\nMARKE L\nL: I = I + 1\nENDE MAKRO\n"},
        {"unter/\xC4RGER.M2S", "BEGIN MAKRO \xC4RGER\r\nMARKE M\xDC\r\nM\xDC: ENDE MAKRO\r\n"},
        {"KAPUTT.M2S", "BEGIN MAKRO\nMARKE\nIF (\nENDE"},
        {"NOTIZ.txt", "BEGIN MAKRO KEIN\nENDE MAKRO\n"},
    };
    for (const auto& [name, bytes] : files)
      korvfuzz::write_file((folder / name).string(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return "file://" + folder.string();
  }();
  return uri;
}

constexpr std::string_view pieces[] = {
    "\xC3\xA4",          // ä: two bytes, one UTF-16 unit
    "\xE2\x82\xAC",      // €: three bytes
    "\xF0\x9D\x84\x9E",  // a character beyond the BMP: two UTF-16 units
    "\r\n",
    "\r",
    "\n",
    std::string_view("\0", 1),
    "\xC3",              // a sequence cut short
    "\xFF\xFE",
    "\t",
    "BEGIN MAKRO M\n",
    "ENDE MAKRO\n",
    "INTEGER I, J\n",
    "DOUBLE X\n",
    "PUNKT P\n",
    "CHARACTER S\n",
    "MARKE L\n",
    "L: ",
    "GOTO L\n",
    "IF (I == 1) THEN\n",
    "ELSE\n",
    "ENDIF\n",
    "WHILE (I < 3)\n",
    "ENDWHILE\n",
    "REPEAT\n",
    "UNTIL (I > 2)\n",
    "I = I + 1\n",
    "X = SQRT(X)\n",
    "P.X = 1.5\n",
    "S = \"Text\"\n",
    "@1 = \"Kopf\"\n",
    "BEGIN #ZEICHNEN\n",
    "END #ZEICHNEN\n",
    "#RECHTECK(1; 2)\n",
    "$LAYER = 3\n",
    "I = $RADIUS\n",
    "// Bemerkung\n",
    "EINPUNKT(\"Punkt\", P)\n",
    "DLGSETDBL(2, X, 1.0, 9.0, 2)\n",
    "(F8.3)",
    "\"",
    "(",
    ")",
    ",",
    "@",
    "#",
    "$",
    " ",
};

constexpr const char* requests[] = {
    "textDocument/hover",         "textDocument/definition",        "textDocument/references",
    "textDocument/documentHighlight", "textDocument/documentSymbol", "textDocument/foldingRange",
    "textDocument/semanticTokens/full", "textDocument/prepareRename", "textDocument/rename",
    "textDocument/formatting",    "textDocument/completion",        "textDocument/codeAction",
    "textDocument/signatureHelp",
};
constexpr int request_kinds = sizeof requests / sizeof requests[0];

constexpr const char* new_names[] = {"NEU", "neu_2", "", "1A", "A B", "\xC3\x84RGER", "ZAEHLER", "BEGIN",
                                     "X23456789012345678901234567890"};

class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t u16() {
    const uint16_t low = u8();
    return static_cast<uint16_t>(low | (u8() << 8));
  }
  std::string bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return text;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class Session {
 public:
  Session()
      : server_([this](const std::string& written) { take(written); }) {}

  void send(const json& message) {
    // Editors send valid UTF-8: bytes that are not become U+FFFD, as the
    // tests' sessions do.
    receive(message.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  void receive(const std::string& body) {
    now_ += std::chrono::milliseconds(7);
    server_.receive(body, now_);
  }
  // Messages that arrive together; every request among them must be answered.
  void receive_all(const std::vector<json>& messages) {
    std::vector<std::string> bodies;
    std::vector<int> ids;
    for (const json& m : messages) {
      if (m.contains("id") && m["id"].is_number_integer()) {
        asked_[m["id"].get<int>()] = m.value("method", "");
        ids.push_back(m["id"].get<int>());
      }
      bodies.push_back(m.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    receive_bodies(bodies);
    for (const int id : ids) expect_answered(id);
  }
  void receive_bodies(const std::vector<std::string>& bodies) {
    now_ += std::chrono::milliseconds(7);
    server_.receive_all(bodies, now_);
  }
  int next_id() { return next_id_++; }
  void expect_answered(int id) {
    if (asked_.count(id) != 0) {
      std::fprintf(stderr, "no answer to %s\n", asked_[id].c_str());
      std::abort();
    }
  }
  // A request whose answer must come.
  void request(const std::string& method, const json& params) {
    const int id = next_id_++;
    asked_[id] = method;
    send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
    if (asked_.count(id) != 0) {
      std::fprintf(stderr, "no answer to %s\n", method.c_str());
      std::abort();
    }
  }
  void notify(const std::string& method, const json& params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
  }
  korvlsp::Server& server() { return server_; }
  Clock::time_point now() const { return now_; }
  void wait(std::chrono::milliseconds pause) { now_ += pause; }

 private:
  void take(const std::string& written) {
    // What the transport writes; with KORV_FUZZ_VERBOSE, its start. It
    // must be JSON.
    const json message = json::parse(written);
    static const bool verbose = std::getenv("KORV_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "%.300s\n", written.c_str());
    if (!message.contains("id") || !message["id"].is_number_integer()) return;
    const auto found = asked_.find(message["id"].get<int>());
    if (found == asked_.end()) {
      std::fprintf(stderr, "answer to no request: %s\n", message.dump().c_str());
      std::abort();
    }
    if (message.contains("error") && message["error"]["code"] == internal_error) {
      std::fprintf(stderr, "%s failed: %s\n", found->second.c_str(), message.dump().c_str());
      std::abort();
    }
    asked_.erase(found);
  }

  korvlsp::Server server_;
  std::map<int, std::string> asked_;
  int next_id_ = 1;
  Clock::time_point now_{};
};

const std::string uri = "file:///fuzz/M.M2S";

json document() { return {{"uri", uri}}; }

std::size_t offset_in(const std::string& text, uint16_t at) { return at % (text.size() + 1); }

json position(const std::string& text, uint16_t line, uint16_t character);

// A change of a range, which may not fit the text; the text follows it when
// it does.
void range_change(Input& in, std::string& text, int64_t version, Session& session) {
  const json start = position(text, in.u16(), in.u16());
  json end = start;
  end["character"] = start["character"].get<int32_t>() + in.u8() % 8;
  const json changes = json::array({{{"range", {{"start", start}, {"end", end}}},
                                     {"text", std::string(pieces[in.u8() % std::size(pieces)])}}});
  // What the server receives is the change as JSON text: bytes that are no
  // UTF-8 arrive replaced.
  const json sent = json::parse(changes.dump(-1, ' ', false, json::error_handler_t::replace));
  std::string why;
  if (const auto changed = korvlsp::apply_content_changes(text, sent, why); changed && changed->size() <= max_text)
    text = *changed;
  session.notify("textDocument/didChange",
                 {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", sent}});
}

// Edits the text and sends it as the document's next version.
void edit(Input& in, std::string& text, int64_t version, Session& session) {
  const uint8_t kind = in.u8() % 7;
  if (kind == 6) {
    range_change(in, text, version, session);
    return;
  }
  const std::size_t at = offset_in(text, in.u16());
  std::string first_change;
  switch (kind) {
    case 0: {
      const std::string bytes = in.bytes(in.u8());
      if (text.size() + bytes.size() <= max_text) text.insert(at, bytes);
      break;
    }
    case 1:
    case 5: {
      const std::string_view piece = pieces[in.u8() % std::size(pieces)];
      if (kind == 5) first_change = text + std::string(piece);
      if (text.size() + piece.size() <= max_text) text.insert(at, piece);
      break;
    }
    case 2: {
      const std::size_t length = std::size_t{in.u8()} * 64;
      const char byte = static_cast<char>(in.u8());
      if (text.size() + length + 1 <= max_text) text.insert(at, std::string(length, byte) + "\n");
      break;
    }
    case 3:
      text.erase(at, std::min<std::size_t>(in.u16(), text.size() - at));
      break;
    default:
      break;
  }
  json changes = json::array();
  if (kind == 5) changes.push_back({{"text", first_change}});
  changes.push_back({{"text", text}});
  session.notify("textDocument/didChange",
                 {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", changes}});
}

// A place on the text, or one before or far behind it.
json position(const std::string& text, uint16_t line, uint16_t character) {
  const korvlsp::LineIndex lines(text);
  int32_t l;
  int32_t c;
  if (line & 0x8000) {
    l = (line & 0x7fff) - 16384;
  } else {
    l = line % lines.line_count();
  }
  if (character & 0x8000) {
    c = (character & 0x7fff) - 16384;
  } else {
    const int32_t length = l >= 0 && l < lines.line_count() ? lines.utf16_length(l) : 0;
    c = character % (length + 2);
  }
  return {{"line", l}, {"character", c}};
}

// A request with parameters no editor sends: of the wrong type, outside the
// document, client diagnostics that are no diagnostics, options out of range.
void hostile_request(uint8_t extra, const json& at, Session& session) {
  const json doc = document();
  const json range = {{"start", at}, {"end", at}};
  const auto actions = [&](const json& diagnostic) {
    return json{{"textDocument", doc}, {"range", range}, {"context", {{"diagnostics", json::array({diagnostic})}}}};
  };
  switch (extra % 8) {
    case 0:
      session.request("textDocument/hover", {{"textDocument", doc}, {"position", {{"line", "3"}, {"character", 0}}}});
      break;
    case 1:
      session.request("textDocument/hover",
                      {{"textDocument", doc},
                       {"position", {{"line", (extra & 8) ? json(4294967299) : json(-1)}, {"character", -3}}}});
      break;
    case 2:
      session.request("textDocument/codeAction", actions({{"code", 201}}));
      break;
    case 3:
      session.request("textDocument/codeAction",
                      actions({{"code", (extra & 8) ? json("201") : json(201)},
                               {"range", {{"start", {{"line", "x"}}}, {"end", at}}}}));
      break;
    case 4:
      session.request("textDocument/codeAction", actions({{"code", 201}, {"range", range}, {"message", 7}}));
      break;
    case 5:
      session.request("textDocument/rename",
                      {{"textDocument", doc}, {"position", at}, {"newName", std::string(254 + extra % 4, 'N')}});
      break;
    case 6: {
      const json sizes[] = {1e300, -1, 2.5, "4", 17, 16, 1, nullptr};
      session.request("textDocument/formatting",
                      {{"textDocument", doc}, {"options", {{"tabSize", sizes[(extra >> 3) % 8]}}}});
      break;
    }
    default:
      session.request(requests[(extra >> 3) % request_kinds], json::array({1, 2}));
      break;
  }
}

// A request and, in the same batch, its cancel or a change of its document.
void settled_in_batch(uint8_t extra, const json& at, const std::string& text, Session& session) {
  const int id = session.next_id();
  const json params = {{"textDocument", document()}, {"position", at}, {"options", {{"tabSize", 2}}}};
  std::vector<json> batch = {{{"jsonrpc", "2.0"}, {"id", id}, {"method", requests[extra % request_kinds]},
                              {"params", params}}};
  if (extra & 0x40)
    batch.push_back({{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", id}}}});
  else
    batch.push_back({{"jsonrpc", "2.0"},
                     {"method", "textDocument/didChange"},
                     {"params", {{"textDocument", {{"uri", uri}, {"version", 0}}},
                                 {"contentChanges", json::array({{{"text", text}}})}}}});
  session.receive_all(batch);
}

// Bytes as a pipe brings them, cut by the message reader (with a small
// limit, so that an overlong message is cheap): a frame of a request behind
// junk, a length with letters, one too short or over the limit.
void framed_bytes(Input& in, uint8_t extra, const json& at, Session& session) {
  const std::string body =
      json{{"jsonrpc", "2.0"}, {"id", "framed"}, {"method", "textDocument/hover"},
           {"params", {{"textDocument", document()}, {"position", at}}}}.dump();
  std::string stream = in.bytes(extra % 48);
  switch ((extra >> 6) % 4) {
    case 0: stream += "Content-Length: 12abc\r\n\r\n" + body; break;
    case 1: stream += "Content-Length: " + std::to_string(body.size() / 2) + "\r\n\r\n" + body; break;
    case 2: stream += "Content-Length: 100000\r\n\r\n" + body; break;
    default: break;
  }
  stream += korvlsp::frame_message(body);
  korvlsp::MessageReader reader(512);
  std::vector<std::string> bodies;
  const std::size_t piece = 1 + extra % 61;
  for (std::size_t from = 0; from < stream.size(); from += piece) {
    reader.append(stream.data() + from, std::min(piece, stream.size() - from));
    std::string cut;
    for (korvlsp::MessageReader::Status status; (status = reader.next(cut)) != korvlsp::MessageReader::Status::need_more;) {
      if (status == korvlsp::MessageReader::Status::message) bodies.push_back(cut);
      if (status == korvlsp::MessageReader::Status::too_large) session.server().refuse_message(reader.skipped_length());
    }
  }
  session.receive_bodies(bodies);
}

// Right after the nth mark of a kind in the text (n modulo their number),
// where completion must know its place; the place drawn as for any request
// when the text has no such mark.
json after_mark(const std::string& text, uint16_t nth, uint8_t extra, const json& otherwise) {
  constexpr std::string_view marks[] = {"//", "\"", "#", "$", "=", "(", "@", "+"};
  const std::string_view mark = marks[extra % std::size(marks)];
  std::vector<std::size_t> places;
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
    places.push_back(at + mark.size());
  if (places.empty()) return otherwise;
  const std::size_t offset = places[nth % places.size()];
  const korvlsp::LineIndex lines(text);
  int32_t line = 0;
  while (line + 1 < lines.line_count() && lines.offset(line + 1, 0) <= offset) ++line;
  const auto column = static_cast<int32_t>(offset - lines.offset(line, 0));
  return {{"line", line}, {"character", lines.utf16_column(line, column)}};
}

void ask(Input& in, const std::string& text, Session& session) {
  const uint8_t kind = in.u8();
  const uint16_t line = in.u16();
  const uint16_t character = in.u16();
  const uint8_t extra = in.u8();
  const json at = position(text, line, character);
  const int choice = kind % (request_kinds + 11);
  if (choice < request_kinds) {
    const std::string method = requests[choice];
    json params = {{"textDocument", document()}, {"position", at}};
    if (method == "textDocument/references") params["context"] = {{"includeDeclaration", (extra & 1) != 0}};
    if (method == "textDocument/rename") params["newName"] = new_names[extra % std::size(new_names)];
    if (method == "textDocument/formatting")
      params["options"] = {{"tabSize", extra % 9}, {"insertSpaces", (extra & 0x80) != 0}};
    if (method == "textDocument/codeAction") {
      json end = at;
      end["line"] = at["line"].get<int32_t>() + extra % 4;
      params = {{"textDocument", document()},
                {"range", {{"start", at}, {"end", end}}},
                {"context", {{"diagnostics", json::array()}}}};
    }
    if (method == "textDocument/completion" && (extra & 1))
      params["context"] = {{"triggerKind", 2}, {"triggerCharacter", (extra & 2) ? "#" : "$"}};
    session.request(method, params);
    return;
  }
  switch (choice - request_kinds) {
    case 0: {  // a request cut short: a parse error
      const std::string body = json{{"jsonrpc", "2.0"}, {"id", 999999}, {"method", "textDocument/hover"},
                                    {"params", {{"textDocument", document()}, {"position", at}}}}
                                   .dump();
      session.receive(body.substr(0, extra % body.size()));
      break;
    }
    case 1:
      session.request("workspace/frobnicate", {{"textDocument", document()}});
      break;
    case 2:
      session.request(requests[extra % request_kinds],
                      {{"textDocument", {{"uri", "file:///fuzz/NONE.M2S"}}}, {"position", at}});
      break;
    case 3:  // the client pauses: what changed is published
      session.server().publish_pending();
      break;
    case 4:  // time passes within a burst
      session.wait(std::chrono::milliseconds(extra));
      session.server().publish_due(session.now());
      break;
    case 6:
      hostile_request(extra, at, session);
      break;
    case 7:
      settled_in_batch(extra, at, text, session);
      break;
    case 8:
      framed_bytes(in, extra, at, session);
      break;
    case 9: {
      json params = {{"textDocument", document()}, {"position", after_mark(text, line, extra, at)}};
      if (extra & 0x80) params["context"] = {{"triggerKind", 2}, {"triggerCharacter", (extra & 0x40) ? "#" : "$"}};
      session.request("textDocument/completion", params);
      break;
    }
    case 10:
      session.request("workspace/symbol", {{"query", (extra & 0x80) ? json(extra) : json(in.bytes(extra % 8))}});
      break;
    default:  // closed and opened again with the same text
      session.notify("textDocument/didClose", {{"textDocument", document()}});
      session.notify("textDocument/didOpen",
                     {{"textDocument", {{"uri", uri}, {"languageId", "m2s"}, {"version", 1}, {"text", text}}}});
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Input in(data, size);
  std::string text = in.bytes(in.u16());
  Session session;
  session.request("initialize", {{"capabilities", json::object()},
                                 {"initializationOptions", {{"definitionFile", definition_file()}}},
                                 {"workspaceFolders", json::array({{{"uri", workspace_uri()}, {"name", "fuzz"}}})}});
  session.notify("initialized", json::object());
  session.notify("textDocument/didOpen",
                 {{"textDocument", {{"uri", uri}, {"languageId", "m2s"}, {"version", 1}, {"text", text}}}});
  for (int64_t version = 2; !in.empty(); ++version) {
    edit(in, text, version, session);
    ask(in, text, session);
  }
  session.server().publish_pending();
  session.request("shutdown", nullptr);
  session.notify("exit", nullptr);
  if (!session.server().exited()) std::abort();
  return 0;
}
