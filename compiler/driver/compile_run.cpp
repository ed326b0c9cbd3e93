#include "driver/compile_run.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "driver/check_run.h"
#include "base/run_end.h"
#include "base/definition_lookup.h"
#include "driver/directory_lock.h"
#include "base/input_file.h"
#include "interrupt_cleanup.h"
#include "driver/program_info.h"
#include "parse/compilation.h"
#include "driver/run_names.h"
#include "output/compiled_format.h"
#include "base/little_endian.h"
#include "replace_file.h"
#include "terminal_text.h"
#include "unit/compilation_pipeline.h"

namespace dravo {

namespace {

constexpr const char* prepared_name = prepared_file_name;
constexpr const char* compiled_name = compiled_file_name;
constexpr const char* listing_name = listing_file_name;
constexpr std::size_t dialog_chunk = 512;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The fatal line of a failed write or close of an output, then the file
// and the system's message.
[[noreturn]] void fail_writing(Diagnostics& diag, const char* text, const char* file, int code) {
  diag.fatal_io_error(text, code, korv::FileError{"Schreiben", file, code}.describe());
}

// KORV2D.INT is written beside itself under a temporary name and renamed
// over the old listing when the run ends, whichever way: the file always
// holds the whole listing of one run (empty when the listing did not run),
// also after a run that was interrupted or failed to write it.
void open_listing(korv::ReplacementFile& listing, Diagnostics& diag) {
  korv::FileError error;
  if (!listing.open(listing_name, error)) diag.fatal_io_error(listing_name, error.code, error.describe());
}

void commit_listing(korv::ReplacementFile& listing, Diagnostics& diag) {
  korv::FileError error;
  if (!listing.commit(error)) diag.fatal_io_error(listing_name, error.code, error.describe());
}

// The streams of a run, opened in the order the run needs them.
struct RunFiles {
  InputStream source;
  File prepared;
  korv::ReplacementFile listing;
  std::unique_ptr<korv::TemporaryRemovedOnInterrupt> listing_cleanup;
  File compiled;
};

File open_or_fail(const std::string& name, const char* mode, const char* failure_text,
                  Diagnostics& diag) {
  File f(std::fopen(name.c_str(), mode));
  if (!f) diag.fatal_io_error(failure_text);
  return f;
}

void open_run_files(RunFiles& files, const RunNames& names, Diagnostics& diag) {
  const std::string source_name = names.source_base + ".M2S";
  int64_t source_size = 0;
  InputRefusal refusal;
  files.source = open_input_file(source_name, source_size, refusal);
  if (!files.source) refuse_input_file(diag, source_name.c_str(), source_name, refusal);
  if (source_size > max_source_bytes) {
    diag.fatal_io_error(source_name.c_str(), EFBIG, source_name + ": " + source_size_refusal(source_size));
  }
  files.prepared = open_or_fail(prepared_name, "w+b", prepared_name, diag);
  // The prepared source is written and read back in whole blocks: a
  // stream buffer of its own would only split them.
  std::setvbuf(files.prepared.get(), nullptr, _IONBF, 0);
  open_listing(files.listing, diag);
  files.listing_cleanup = std::make_unique<korv::TemporaryRemovedOnInterrupt>(files.listing.temporary());
  files.compiled = open_or_fail(compiled_name, "w+b", "oeffnen binaer file", diag);
}

// The two Dlgpointer longs: where the dialog block starts and its size.
void write_dlgpointer(std::FILE* compiled, int32_t offset, int32_t size, Diagnostics& diag) {
  std::array<uint8_t, 8> bytes{};
  put_le32(bytes.data(), offset);
  put_le32(bytes.data() + 4, size);
  if (std::fseek(compiled, dlgpointer_offset, SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), compiled) != bytes.size()) {
    fail_writing(diag, compiled_name, compiled_name, errno);
  }
}

// The dialog file as it is found before the run is declared ok; no stream
// when there is none.
struct DialogFile {
  InputStream stream;
  int64_t size = 0;
};

// Opens the dialog file if there is one. One that is there but is no
// regular readable file, or that is too large for the Dlgpointer longs
// behind the compiled code, fails the run before anything is replaced.
DialogFile open_dialog_file(const std::string& dialog, const Compilation& c) {
  DialogFile file;
  InputRefusal refusal;
  file.stream = open_input_file(dialog, file.size, refusal);
  if (!file.stream) {
    if (refusal.code == ENOENT) return file;
    refuse_input_file(c.diag, dialog.c_str(), dialog, refusal);
  }
  const int64_t room = int64_t{INT32_MAX} - c.writer.Progcount();
  if (file.size > room) {
    c.diag.fatal_io_error(dialog.c_str(), EFBIG,
                          dialog + ": zu gross (" + std::to_string(file.size) +
                              " Bytes; hinter dem Makro ist Platz fuer " + std::to_string(room) + ")");
  }
  return file;
}

// Copies the dialog file behind MAKEND and records where it lies. A file
// that shrinks while it is copied is recorded with the bytes really copied.
// Without a header (a source that holds no macro) there are no Dlgpointer
// fields, and writing them would land inside the block itself: then nothing
// is appended.
void append_dialog_file(const std::string& dialog, DialogFile& file, Compilation& c, std::FILE* compiled) {
  std::FILE* out = c.out;
  if (!file.stream) {
    std::fprintf(out, " %s not found \n", korv::terminal_text(dialog).c_str());
    return;
  }
  if (c.writer.Progcount() < header_bytes) return;
  std::fprintf(out, " Append Dialoge: %s ... \n", korv::terminal_text(dialog).c_str());
  std::fseek(compiled, 0, SEEK_END);
  const long offset = std::ftell(compiled);
  int64_t remaining = file.size;
  int64_t copied = 0;
  std::array<char, dialog_chunk> chunk{};
  while (remaining > 0) {
    const std::size_t want = remaining < static_cast<int64_t>(chunk.size())
                                 ? static_cast<std::size_t>(remaining)
                                 : chunk.size();
    const std::size_t got = std::fread(chunk.data(), 1, want, file.stream.get());
    if (got == 0) break;
    if (std::fwrite(chunk.data(), 1, got, compiled) != got) fail_writing(c.diag, dialog.c_str(), compiled_name, errno);
    copied += static_cast<int64_t>(got);
    remaining -= static_cast<int64_t>(got);
  }
  if (std::ferror(file.stream.get())) {
    const int code = errno;
    c.diag.fatal_io_error(dialog.c_str(), code, korv::FileError{"Lesen", dialog, code}.describe());
  }
  write_dlgpointer(compiled, static_cast<int32_t>(offset), static_cast<int32_t>(copied), c.diag);
  if (std::ferror(compiled)) fail_writing(c.diag, dialog.c_str(), compiled_name, errno);
}

// Gives the compiled file its final name, replacing an older one without
// deleting it first: a failed replacement leaves the old file whole, and
// "$$$.M2E" with the new code.
void rename_to_final(File compiled, const std::string& final_name, Diagnostics& diag) {
  if (std::fclose(compiled.release()) != 0) fail_writing(diag, compiled_name, compiled_name, errno);
  korv::FileError error;
  if (!korv::move_into_place(compiled_name, final_name, error)) {
    diag.fatal_io_error("rename", error.code, error.describe());
  }
}

// The run's side of the compilation: its files, the definition file found
// beside the program, the dialog file and the rename.
class RunHost final : public CompilationHost {
 public:
  RunHost(RunFiles& files, const RunNames& names, Diagnostics& diag)
      : files_(files), names_(names), diag_(diag) {}

  std::FILE* source() override { return files_.source.get(); }
  // An unnamed temporary file.
  std::FILE* conversion_stream() override {
    converted_.reset(std::tmpfile());
    return converted_.get();
  }
  const char* conversion_failure_text() const override { return "tmpfile"; }
  std::FILE* prepared() override { return files_.prepared.get(); }
  void load_definitions(DefinitionFile& defs) override {
    defs.load(locate_definition_file(names_.program_directory, LookupEnvironment::of_process(), diag_));
  }
  void preparation_ended() override {
    files_.source.reset();
    converted_.reset();
  }
  [[noreturn]] void writing_failed(Diagnostics& diag, const char* text, const char* file, int code) override {
    fail_writing(diag, text, file, code);
  }
  std::FILE* listing() override { return files_.listing.stream(); }
  void listing_ended(Diagnostics& diag) override { commit_listing(files_.listing, diag); }
  void prepared_source_ended() override {
    files_.prepared.reset();
    std::remove(prepared_name);
  }
  void compilation_refused() override { files_.compiled.reset(); }
  void before_accepting(Compilation& c) override { dialog_ = open_dialog_file(names_.dialog_file, c); }
  void after_accepting(Compilation& c, bool mbe) override {
    append_dialog_file(names_.dialog_file, dialog_, c, files_.compiled.get());
    rename_to_final(std::move(files_.compiled), names_.output_base + (mbe ? ".MBE" : ".M2E"), c.diag);
  }

 private:
  RunFiles& files_;
  const RunNames& names_;
  Diagnostics& diag_;
  File converted_;
  DialogFile dialog_;
};

int compile(RunFiles& files, const RunNames& names, std::FILE* out, Diagnostics& diag) {
  DefinitionFile defs(diag);
  Compilation c(diag, defs, files.prepared.get(), files.compiled.get(), out);
  RunHost host(files, names, diag);
  return run_compilation(c, host);
}

int run(const RunNames& names, std::FILE* out, Diagnostics& diag) {
  diag.set_line(1);
  print_banner(out);
  const DirectoryLock lock;
  RunFiles files;
  try {
    open_run_files(files, names, diag);
    return compile(files, names, out, diag);
  } catch (const RunEnd&) {
    // The listing of a run that ends early is what it wrote of it: nothing,
    // unless writing the listing itself failed (then the old one stays).
    korv::FileError ignored;
    if (files.listing.stream() != nullptr) (void)files.listing.commit(ignored);
    throw;
  }
}

// A run whose console report could not be written (a full disk behind a
// redirection) has failed, whatever it compiled.
int checked_status(int status, std::FILE* out, Diagnostics& diag) {
  errno = 0;
  if (std::fflush(out) == 0 && !std::ferror(out)) return status;
  const int code = errno != 0 ? errno : EIO;
  try {
    diag.fatal_io_error("Standardausgabe", code, "");
  } catch (const RunEnd& end) {
    return end.status;
  }
}

}  // namespace

int compile_run(int argc, char** argv, std::FILE* out, std::FILE* err) {
  if (argc == 2) {
    if (const std::optional<int> status = print_program_info(argv[1], out)) return *status;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) return check_run(argc, argv, out, err);
  if (argc < 2) {
    std::fprintf(err, "\nVerwendung: %s Sourcefile [ Exefile ] !\n", "dravomac");
    return 1;
  }
  const std::string exefile = argc > 2 ? argv[2] : "";
  std::string too_long;
  const auto names = derive_run_names(argv[0], argv[1], argc > 2 ? &exefile : nullptr, too_long);
  if (!names) {
    std::fprintf(err, "\nDateiname zu lang: %s\n", korv::terminal_text(too_long).c_str());
    return 1;
  }
  Diagnostics diag(err);
  try {
    const int status = run(*names, out, diag);
    return checked_status(status, out, diag);
  } catch (const RunEnd& end) {
    const int status = checked_status(end.status, out, diag);
    std::fflush(err);
    return status;
  }
}

}  // namespace dravo
