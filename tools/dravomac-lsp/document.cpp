#include "document.h"

namespace korvlsp {

Document::Document(std::string uri, std::string text, int64_t version)
    : uri_(std::move(uri)), text_(std::move(text)), version_(version),
      lines_(std::make_unique<LineIndex>(text_)) {}

void Document::replace(std::string text, int64_t version) {
  text_ = std::move(text);
  version_ = version;
  synchronised_ = true;
  lines_ = std::make_unique<LineIndex>(text_);
  compiled_.reset();
}

const dravo::CompileResult& Document::compiled(const Definitions& definitions, bool with_index) {
  if (!compiled_ || (with_index && !indexed_)) {
    compiled_ = dravo::compile_source(text_, definitions.file(), {.index = with_index, .listing = false});
    indexed_ = with_index;
  }
  return *compiled_;
}

}  // namespace korvlsp
