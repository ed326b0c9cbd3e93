// The steps of one compilation, from the Kennung to " interpretieren ok":
// the source's encoding, the preparation, the parse, the labels, the
// listing and the console lines. A run of dravomac takes them on its files,
// compile_source() on streams in memory; a CompilationHost says where the
// streams come from and does what only one of the two does at its step (a
// run's dialog file, its working files' ends, the rename).
#pragma once

#include <cstdio>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "parse/compilation.h"
#include "unit/source_preparation.h"

namespace dravo {

// The names of a run's working files and of its listing, as its failure
// texts give them (also a compilation in memory reports them so).
inline constexpr const char* prepared_file_name = "$$$.M2S";
inline constexpr const char* compiled_file_name = "$$$.M2E";
inline constexpr const char* listing_file_name = "KORV2D.INT";

// The first console line of every compilation.
void print_banner(std::FILE* out);

class CompilationHost {
 public:
  // The source as given, read from its start.
  virtual std::FILE* source() = 0;
  // An empty stream for the Windows-1252 form of a UTF-8 source (asked for
  // only when the source is UTF-8); nullptr when none can be made.
  virtual std::FILE* conversion_stream() = 0;
  // The fatal line's text when the converted source cannot be held.
  virtual const char* conversion_failure_text() const = 0;
  // Where the prepared source goes, for the scanner to read from its start.
  virtual std::FILE* prepared() = 0;
  // Told where the prepared source's columns differ from the source's.
  virtual PreparationObserver* preparation_observer() { return nullptr; }
  // Right after the Kennung: the definition file, when the host finds it
  // only now.
  virtual void load_definitions(DefinitionFile&) {}
  // The source is prepared; its streams are read no more.
  virtual void preparation_ended() {}
  // A write to an output failed: ends the compilation with the fatal line
  // text (file: the output, code: the system's error number).
  [[noreturn]] virtual void writing_failed(Diagnostics& diag, const char* text, const char* file,
                                           int code) = 0;
  // Where the listing of an accepted parse goes; nullptr for none.
  virtual std::FILE* listing() = 0;
  // The listing is whole (or empty, after a refused parse).
  virtual void listing_ended(Diagnostics&) {}
  // The line and instruction counts are printed; the prepared source is
  // needed no more.
  virtual void prepared_source_ended() {}
  // The compilation found errors: the compiled file is written no more.
  virtual void compilation_refused() {}
  // Right before " interpretieren ok", and right after it (mbe: the macro
  // is the ".MBE" variant).
  virtual void before_accepting(Compilation&) {}
  virtual void after_accepting(Compilation&, bool /*mbe*/) {}

 protected:
  ~CompilationHost() = default;
};

// Compiles c's source: c reads the prepared source from host.prepared() and
// writes its compiled file through c.writer. Returns the exit status (0 or
// 1); a compilation that ends early throws RunEnd, its compiled file
// written out as far as it got.
int run_compilation(Compilation& c, CompilationHost& host);

}  // namespace dravo
