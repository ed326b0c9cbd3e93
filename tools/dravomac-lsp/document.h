// An open macro source as the editor holds it (also unsaved), with the
// compiler's findings for its current text, made when first asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "compile_source.h"
#include "definitions.h"
#include "text_positions.h"

namespace korvlsp {

class Document {
 public:
  Document(std::string uri, std::string text, int64_t version);

  const std::string& uri() const { return uri_; }
  const std::string& text() const { return text_; }
  int64_t version() const { return version_; }
  const LineIndex& lines() const { return *lines_; }

  void replace(std::string text, int64_t version);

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
};

}  // namespace korvlsp
