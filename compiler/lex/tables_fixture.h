// The tables of one compilation, wired as the driver wires them, over a
// temporary compiled file and a captured error stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "lex/jump_marks.h"
#include "lex/symbol_table.h"
#include "base/test_streams.h"
#include "output/code_writer.h"

namespace dravo::testing {

struct Tables {
  Tables() { symbols.attach_marks(&marks); }
  ~Tables() { std::fclose(code); }
  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  // Looks the name up as the scanner does and enters it as the parser does.
  int32_t declare(const char* name, int32_t kind) {
    std::string text = name;
    symbols.sym_lookup(text.data());
    return symbols.sym_insert(text.c_str(), kind);
  }
  int32_t lookup(const char* name) {
    std::string text = name;
    return symbols.sym_lookup(text.data());
  }
  std::string errors() { return err.text(); }
  std::vector<int32_t> code_words() {
    writer.flush("flush");
    return words_of(code);
  }

  CapturedStream err;
  Diagnostics diag{err.stream()};
  std::FILE* code = std::tmpfile();
  CodeWriter writer{code, diag};
  SymbolTable symbols{diag, writer};
  JumpMarks marks{symbols, writer, diag};
};

class TablesFixture : public ::testing::Test, protected Tables {};

}  // namespace dravo::testing
