#include "unit/compile_source.h"

#include <algorithm>
#include <string>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/diagnostics.h"
#include "base/run_end.h"
#include "parse/compilation.h"
#include "unit/column_map.h"
#include "unit/compilation_pipeline.h"
#include "unit/diagnostic_recorder.h"
#include "unit/memory_file.h"
#include "unit/source_index.h"

namespace dravo {

namespace {

// The streams of one compilation, all in memory.
struct Streams {
  explicit Streams(std::string_view source_bytes) : source(source_bytes) {
    // Room reserved ahead saves moving the bytes as they grow (and touching
    // fresh memory for every move): header lines gain "// ", the rest mostly
    // keeps its length; a macro compiles to about two and a half times its
    // source. Room never written is never touched.
    prepared.reserve(source_bytes.size() + source_bytes.size() / 8);
    compiled.reserve(source_bytes.size() * 3);
  }
  MemoryFile source;
  MemoryFile converted, prepared, compiled, listing, out, err;

  bool all_open() const {
    for (const MemoryFile* f : {&source, &converted, &prepared, &compiled, &listing, &out, &err}) {
      if (f->stream() == nullptr) return false;
    }
    return true;
  }
};

// The compilation's side in memory: its streams, the index's columns and
// the diagnostics recorded as data. A UTF-8 source is compiled in its
// Windows-1252 form; columns of the index then count the converted bytes.
class MemoryHost final : public CompilationHost {
 public:
  MemoryHost(Streams& streams, bool listing, ColumnMap& columns, DiagnosticRecorder& recorder)
      : s_(streams), listing_(listing), columns_(columns), recorder_(recorder) {}

  std::FILE* source() override { return s_.source.stream(); }
  std::FILE* conversion_stream() override {
    source_was_utf8_ = true;
    return s_.converted.stream();
  }
  const char* conversion_failure_text() const override { return prepared_file_name; }
  std::FILE* prepared() override { return s_.prepared.stream(); }
  PreparationObserver* preparation_observer() override { return &columns_; }
  void preparation_ended() override {
    prepared_ = true;
    recorder_.preparation_ended();
  }
  [[noreturn]] void writing_failed(Diagnostics& diag, const char* text, const char*, int) override {
    diag.fatal_io_error(text);
  }
  std::FILE* listing() override { return listing_ ? s_.listing.stream() : nullptr; }

  bool source_was_utf8() const { return source_was_utf8_; }
  bool prepared_source() const { return prepared_; }

 private:
  Streams& s_;
  bool listing_;
  ColumnMap& columns_;
  DiagnosticRecorder& recorder_;
  bool source_was_utf8_ = false;
  bool prepared_ = false;
};

// A UTF-8 source is compiled in its Windows-1252 form, one byte a
// character: the places found there name characters, which this maps back
// to the bytes of the source as given.
class Utf8Columns {
 public:
  explicit Utf8Columns(std::string_view source) {
    std::size_t line_start = 0;
    for (std::size_t i = 0; i <= source.size(); ++i) {
      const bool end = i == source.size();
      const char c = end ? '\n' : source[i];
      if (c != '\n' && c != '\r') continue;
      lines_.push_back(source.substr(line_start, i - line_start));
      if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
      line_start = i + 1;
    }
    // The byte-order mark is no character of the first line.
    if (!lines_.empty() && lines_[0].starts_with("\xEF\xBB\xBF")) lines_[0].remove_prefix(3);
    bom_ = source.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  }

  void map(SourceSpan& span) const {
    if (span.line < 1 || span.column < 0 || static_cast<std::size_t>(span.line) > lines_.size()) return;
    const std::string_view text = lines_[static_cast<std::size_t>(span.line - 1)];
    const int32_t first = byte_of(text, span.column);
    const int32_t last = byte_of(text, span.column + span.length);
    span.length = last - first;
    span.column = first + (span.line == 1 ? bom_ : 0);
  }

 private:
  // The byte where character number n of text starts (its end past the last).
  static int32_t byte_of(std::string_view text, int32_t n) {
    std::size_t i = 0;
    for (int32_t k = 0; k < n && i < text.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      i += std::min(length, text.size() - i);
    }
    return static_cast<int32_t>(i);
  }

  std::vector<std::string_view> lines_;
  int32_t bom_ = 0;
};

void map_to_utf8_source(CompileResult& result, std::string_view source) {
  const Utf8Columns columns(source);
  for (Diagnostic& d : result.diagnostics) columns.map(d.where);
  for (SourceToken& t : result.index.tokens) columns.map(t.span);
  for (DeclaredName& n : result.index.names) {
    columns.map(n.declaration);
    columns.map(n.placement);
    for (SourceSpan& r : n.references) columns.map(r);
  }
  for (StringReference& r : result.index.string_references) columns.map(r.span);
}

// The message of a reference to an undefined string names its line; it
// concerns the reference's "@n", in the order of the references.
void place_undefined_references(std::vector<Diagnostic>& diagnostics, const std::vector<StringReference>& references) {
  auto next = references.begin();
  for (Diagnostic& d : diagnostics) {
    if (d.kind != DiagnosticKind::string_header || d.where.line <= 0) continue;
    for (auto r = next; r != references.end(); ++r) {
      if (r->definition_line != 0) continue;
      if (d.console == "Zeile " + std::to_string(r->span.line) + ": String-" + std::to_string(r->number) +
                           " nicht definiert!\n") {
        d.where = r->span;
        next = r + 1;
      }
      break;
    }
  }
}

// The result when not even the streams could be made.
CompileResult no_memory() {
  CompileResult result;
  Diagnostic d;
  d.kind = DiagnosticKind::fatal;
  d.text = "Zuwenig Speicher";
  d.ends_compilation = true;
  result.diagnostics.push_back(d);
  result.exit_status = 1;
  return result;
}

// The tokens the parser did not ask for, when it stopped before the end.
void scan_rest(Compilation& c, TokenObserver& observer) {
  for (;;) {
    const int32_t code = c.scanner.scan_token();
    if (code == 0) return;
    observer.token_taken(code, c.scanner);
  }
}

}  // namespace

CompileResult compile_source(std::string_view source, const DefinitionFile& definitions,
                             CompileOptions options) {
  Streams s(source);
  if (!s.all_open()) return no_memory();
  Diagnostics diag(s.err.stream());
  diag.set_line(1);
  print_banner(s.out.stream());
  DefinitionFile defs(definitions, diag);
  Compilation c(diag, defs, s.prepared.stream(), s.compiled.stream(), s.out.stream());
  ColumnMap columns;
  DiagnosticRecorder recorder(diag, c.scanner, s.err);
  diag.set_observer(&recorder);
  IndexRecorder index(diag);
  c.token_observer = &recorder;
  if (options.index) recorder.hand_tokens_on(&index);

  CompileResult result;
  MemoryHost host(s, options.listing, columns, recorder);
  bool ended = false;
  try {
    result.exit_status = run_compilation(c, host);
  } catch (const RunEnd& end) {
    if (!host.prepared_source()) recorder.preparation_ended();
    result.exit_status = end.status;
    ended = true;
  }
  result.mbe = defs.mbe();
  diag.set_observer(nullptr);
  diag.stop_reporting();
  if (options.index) {
    if (host.prepared_source()) {
      try {
        scan_rest(c, index);
      } catch (const RunEnd&) {
        // The scanner ends nothing; whatever did, the index keeps what it has.
      }
    }
    result.index = index.build(c.symbols, columns);
  }
  // The streams' bytes are moved out last: nothing writes to them any more.
  // (An accepted ".MBE" macro is already marked in its identification.)
  result.compiled = s.compiled.take();
  result.listing = s.listing.take();
  result.console_out = s.out.take();
  result.console_err = s.err.take();
  result.diagnostics = recorder.diagnostics(result.console_err, columns, ended);
  place_undefined_references(result.diagnostics, columns.string_references());
  if (options.index) {
    result.index.string_definitions = columns.string_definitions();
    result.index.string_references = columns.string_references();
  }
  if (host.source_was_utf8()) map_to_utf8_source(result, source);
  return result;
}

}  // namespace dravo
