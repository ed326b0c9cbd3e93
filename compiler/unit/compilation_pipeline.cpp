#include "unit/compilation_pipeline.h"

#include <cerrno>
#include <cstdint>

#include <unistd.h>

#include "base/run_end.h"
#include "output/compiled_format.h"
#include "output/listing.h"
#include "parse/parse.h"
#include "unit/source_encoding.h"
#include "positioned_io.h"

namespace dravo {

namespace {

// The source as the preparation reads it: a UTF-8 source in its
// Windows-1252 form; a character that has no such form ends the
// compilation once every one is reported.
std::FILE* windows1252_source(CompilationHost& host, Diagnostics& diag) {
  std::FILE* source = host.source();
  if (detect_source_encoding(source) != SourceEncoding::utf8) return source;
  std::FILE* converted = host.conversion_stream();
  if (converted == nullptr) diag.fatal_io_error(host.conversion_failure_text());
  const int32_t faulty_lines = convert_utf8_source(source, converted, diag.stream());
  if (faulty_lines < 0) diag.fatal_io_error(host.conversion_failure_text());
  if (faulty_lines > 0) end_run(1);
  return converted;
}

void prepare(Compilation& c, CompilationHost& host) {
  std::FILE* source = windows1252_source(host, c.diag);
  std::FILE* prepared = host.prepared();
  const int32_t undefined = prepare_source(source, prepared, c.diag.stream(), LineReader::default_block_bytes,
                                           true, host.preparation_observer());
  if (std::ferror(prepared)) host.writing_failed(c.diag, prepared_file_name, prepared_file_name, errno);
  c.diag.count_errors(undefined);
  host.preparation_ended();
}

// The listing's view of a compiled file read through its descriptor: the
// stream's small buffer would split each block the listing asks for into
// two reads and copy a part of it once more.
class CompiledDescriptor final : public CompiledSource {
 public:
  explicit CompiledDescriptor(int fd) : fd_(fd) {}
  std::size_t read(uint8_t* into, std::size_t size) override {
    for (;;) {
      const int64_t got = korv::read_at(fd_, into, size, offset_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return 0;
      offset_ += got;
      return static_cast<std::size_t>(got);
    }
  }

 private:
  int fd_;
  int64_t offset_ = 0;
};

// The listing of the compiled file, which is left positioned after what
// the listing read. Returns the system's error number when the listing
// refused a write, 0 otherwise.
int list_compiled(std::FILE* compiled, std::FILE* listing) {
  const int fd = ::fileno(compiled);
  if (fd < 0) return write_listing(compiled, listing);
  std::rewind(compiled);
  CompiledDescriptor source(fd);
  const ListingEnd end = write_listing(source, listing);
  std::fseek(compiled, static_cast<long>(end.end), SEEK_SET);
  return end.write_error;
}

// Marks the ".MBE" variant in the identification.
void mark_mbe(Compilation& c, CompilationHost& host) {
  std::FILE* compiled = c.writer.file();
  if (std::fseek(compiled, 0, SEEK_SET) != 0 || std::fwrite(kennung_mbe, 1, 4, compiled) != 4) {
    host.writing_failed(c.diag, "write Kennung", compiled_file_name, errno);
  }
}

// The listing and the variant's identification after an accepted parse;
// true for the ".MBE" variant.
bool complete_accepted(Compilation& c, CompilationHost& host) {
  if (std::FILE* listing = host.listing()) {
    const int refused = list_compiled(c.writer.file(), listing);
    if (refused != 0) host.writing_failed(c.diag, listing_file_name, listing_file_name, refused);
  }
  if (!c.defs.mbe()) return false;
  mark_mbe(c, host);
  return true;
}

int finish(Compilation& c, CompilationHost& host, int parse_result) {
  // Declared labels are resolved while the newest output is still buffered;
  // from then on the compiled file is read and extended through its stream.
  if (parse_result == 0) c.marks.resolve_labels();
  c.writer.flush(compiled_file_name);
  // The stream's buffer too: a write that fails is found here, not when the
  // listing reads the file back.
  if (std::fflush(c.writer.file()) != 0) host.writing_failed(c.diag, compiled_file_name, compiled_file_name, errno);
  bool mbe = false;
  if (parse_result == 0) {
    mbe = complete_accepted(c, host);
  } else {
    std::fputs(" File - Ende erkannt !\n", c.out);
  }
  host.listing_ended(c.diag);
  std::fprintf(c.out, " %ld Zeilen\n", static_cast<long>(c.diag.line() - 1));
  std::fprintf(c.out, " Progcount: %ld\n", static_cast<long>(c.writer.Progcount()));
  host.prepared_source_ended();
  if (c.diag.error_count() != 0) {
    host.compilation_refused();
    std::fprintf(c.out, " %ld Fehler gefunden\n", static_cast<long>(c.diag.error_count()));
    return 1;
  }
  host.before_accepting(c);
  std::fputs(" interpretieren ok\n", c.out);
  host.after_accepting(c, mbe);
  return 0;
}

}  // namespace

void print_banner(std::FILE* out) { std::fprintf(out, "\n %s - Makro - Interpreter V20.0\n", "KORV2D"); }

int run_compilation(Compilation& c, CompilationHost& host) {
  c.writer.set_file_name(compiled_file_name);
  try {
    c.writer.write_kennung();
    host.load_definitions(c.defs);
    prepare(c, host);
    const int result = parse(c);
    return finish(c, host, result);
  } catch (const RunEnd&) {
    // A compilation that ends early leaves the compiled file as far as it
    // was written.
    c.writer.write_out();
    throw;
  }
}

}  // namespace dravo
