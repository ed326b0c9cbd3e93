// An open macro source as the editor holds it (also unsaved), with the
// compiler's findings for its current text, made when first asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "compile_source.h"
#include "definitions.h"
#include "text_positions.h"

namespace korvlsp {

// The largest document the server offers its features on; for a larger
// one it publishes the diagnostics only.
constexpr std::size_t max_document_bytes = std::size_t{8} * 1024 * 1024;

class Document {
 public:
  Document(std::string uri, std::string text, int64_t version);

  const std::string& uri() const { return uri_; }
  const std::string& text() const { return text_; }
  int64_t version() const { return version_; }
  const LineIndex& lines() const { return *lines_; }

  // The new text, in step with the editor again.
  void replace(std::string text, int64_t version);

  // A change that did not fit the text: the editor's text is no longer
  // known until it sends the whole text again.
  void lose_sync() { synchronised_ = false; }
  bool synchronised() const { return synchronised_; }
  bool oversized() const { return text_.size() > max_document_bytes; }

  // The compilation of the current text against the definitions (their
  // empty tables when none are loaded), with the index of the source unless
  // only its diagnostics are wanted: the index costs more than the rest of
  // the compilation, and publishing the diagnostics of a change needs none.
  const dravo::CompileResult& compiled(const Definitions& definitions, bool with_index = true);

 private:
  std::string uri_;
  std::string text_;
  int64_t version_;
  std::unique_ptr<LineIndex> lines_;
  std::optional<dravo::CompileResult> compiled_;
  bool indexed_ = false;
  bool synchronised_ = true;
};

}  // namespace korvlsp
