#include "driver/compile_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "parse/compilation.h"
#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "driver/check_run.h"
#include "driver/directory_lock.h"
#include "base/run_end.h"
#include "driver/run_names.h"
#include "driver/source_preparation.h"
#include "output/compiled_format.h"
#include "output/listing.h"
#include "base/little_endian.h"
#include "parse/parse.h"

namespace dravo {

namespace {

constexpr const char* prepared_name = "$$$.M2S";
constexpr const char* compiled_name = "$$$.M2E";
constexpr const char* listing_name = "KORV2D.INT";
constexpr const char* definition_name = "KORV2D.BEF";
constexpr std::size_t dialog_chunk = 512;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// KORV2D.INT is written over from its start and cut to the new listing's
// length when it is closed, whichever way the run ends. Opened truncated,
// the old listing would be pushed out to the disk at close (the file
// system's guard for files rewritten from empty), and the next run would
// wait for that write when it truncates the file again: for a large macro
// tens of milliseconds of every run, for a listing that is replaced anyway.
struct ListingCloser {
  void operator()(std::FILE* f) const {
    std::fflush(f);
    const off_t written = ftello(f);
    if (written >= 0) (void)::ftruncate(fileno(f), written);
    std::fclose(f);
  }
};
using ListingFile = std::unique_ptr<std::FILE, ListingCloser>;

ListingFile open_listing(Diagnostics& diag) {
  const int fd = ::open(listing_name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  std::FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (f == nullptr) {
    const int reason = errno;
    if (fd >= 0) ::close(fd);
    errno = reason;
    diag.fatal_io_error(listing_name);
  }
  return ListingFile(f);
}

// The streams of a run, opened in the order the run needs them.
struct RunFiles {
  File source, prepared;
  ListingFile listing;
  File compiled;
};

File open_or_fail(const std::string& name, const char* mode, const char* failure_text,
                  Diagnostics& diag) {
  File f(std::fopen(name.c_str(), mode));
  if (!f) diag.fatal_io_error(failure_text);
  return f;
}

RunFiles open_run_files(const RunNames& names, Diagnostics& diag) {
  RunFiles files;
  const std::string source_name = names.source_base + ".M2S";
  files.source = open_or_fail(source_name, "rb", source_name.c_str(), diag);
  files.prepared = open_or_fail(prepared_name, "w+b", prepared_name, diag);
  files.listing = open_listing(diag);
  files.compiled = open_or_fail(compiled_name, "w+b", "oeffnen binaer file", diag);
  return files;
}

// The two Dlgpointer longs: where the dialog block starts and its size.
void write_dlgpointer(std::FILE* compiled, int32_t offset, int32_t size) {
  std::array<uint8_t, 8> bytes{};
  put_le32(bytes.data(), offset);
  put_le32(bytes.data() + 4, size);
  std::fseek(compiled, dlgpointer_offset, SEEK_SET);
  std::fwrite(bytes.data(), 1, bytes.size(), compiled);
}

// Marks the ".MBE" variant in the identification.
void write_mbe_kennung(std::FILE* compiled, Diagnostics& diag) {
  if (std::fseek(compiled, 0, SEEK_SET) != 0 || std::fwrite(kennung_mbe, 1, 4, compiled) != 4) {
    diag.fatal_io_error("write Kennung");
  }
}

// Copies the dialog file behind MAKEND and records where it lies. A file
// that shrinks while it is copied is recorded with the bytes really copied.
// Without a header (a source that holds no macro) there are no Dlgpointer
// fields, and writing them would land inside the block itself: then nothing
// is appended.
void append_dialog_file(const std::string& dialog, Compilation& c, std::FILE* compiled) {
  std::FILE* out = c.out;
  struct stat st {};
  if (::stat(dialog.c_str(), &st) != 0) {
    std::fprintf(out, " %s not found \n", dialog.c_str());
    return;
  }
  File in(std::fopen(dialog.c_str(), "rb"));
  if (!in || c.writer.Progcount() < header_bytes) return;
  std::fprintf(out, " Append Dialoge: %s ... \n", dialog.c_str());
  std::fseek(compiled, 0, SEEK_END);
  const long offset = std::ftell(compiled);
  int64_t remaining = st.st_size;
  int64_t copied = 0;
  std::array<char, dialog_chunk> chunk{};
  while (remaining > 0) {
    const std::size_t want = remaining < static_cast<int64_t>(chunk.size())
                                 ? static_cast<std::size_t>(remaining)
                                 : chunk.size();
    const std::size_t got = std::fread(chunk.data(), 1, want, in.get());
    if (got == 0) break;
    if (std::fwrite(chunk.data(), 1, got, compiled) != got) c.diag.fatal_io_error(dialog.c_str());
    copied += static_cast<int64_t>(got);
    remaining -= static_cast<int64_t>(got);
  }
  write_dlgpointer(compiled, static_cast<int32_t>(offset), static_cast<int32_t>(copied));
  if (std::ferror(compiled)) c.diag.fatal_io_error(dialog.c_str());
}

// Gives the compiled file its final name, replacing an older one.
void rename_to_final(File compiled, const std::string& final_name, Diagnostics& diag) {
  if (std::fclose(compiled.release()) != 0) diag.fatal_io_error(compiled_name);
  if (std::remove(final_name.c_str()) != 0 && errno != ENOENT) diag.fatal_io_error("unlink1");
  if (std::rename(compiled_name, final_name.c_str()) != 0) diag.fatal_io_error("rename");
}

// The listing and the variant's extension after an accepted parse; returns
// the final name.
std::string complete_accepted(Compilation& c, RunFiles& files, const RunNames& names) {
  write_listing(files.compiled.get(), files.listing.get());
  if (!c.defs.mbe()) return names.output_base + ".M2E";
  write_mbe_kennung(files.compiled.get(), c.diag);
  return names.output_base + ".MBE";
}

int finish(Compilation& c, RunFiles& files, const RunNames& names, int parse_result) {
  std::string final_name;
  // Declared labels are resolved while the newest output is still buffered;
  // from then on the compiled file is read and extended through its stream.
  if (parse_result == 0) c.marks.resolve_labels();
  c.writer.flush(compiled_name);
  if (parse_result == 0) {
    final_name = complete_accepted(c, files, names);
  } else {
    std::fputs(" File - Ende erkannt !\n", c.out);
  }
  files.listing.reset();
  std::fprintf(c.out, " %ld Zeilen\n", static_cast<long>(c.diag.line() - 1));
  std::fprintf(c.out, " Progcount: %ld\n", static_cast<long>(c.writer.Progcount()));
  files.prepared.reset();
  std::remove(prepared_name);
  if (c.diag.error_count() != 0) {
    files.compiled.reset();
    std::fprintf(c.out, " %ld Fehler gefunden\n", static_cast<long>(c.diag.error_count()));
    return 1;
  }
  std::fputs(" interpretieren ok\n", c.out);
  append_dialog_file(names.dialog_file, c, files.compiled.get());
  rename_to_final(std::move(files.compiled), final_name, c.diag);
  return 0;
}

int run(const RunNames& names, std::FILE* out, Diagnostics& diag) {
  diag.set_line(1);
  std::fprintf(out, "\n %s - Makro - Interpreter V20.0\n", "KORV2D");
  const DirectoryLock lock;
  RunFiles files = open_run_files(names, diag);
  DefinitionFile defs(diag);
  Compilation c(diag, defs, files.prepared.get(), files.compiled.get(), out);
  try {
    c.writer.write_kennung();
    defs.load(names.program_directory + definition_name);
    prepare_source(files.source.get(), files.prepared.get(), diag.stream());
    if (std::ferror(files.prepared.get())) diag.fatal_io_error(prepared_name);
    files.source.reset();
    const int result = parse(c);
    return finish(c, files, names, result);
  } catch (const RunEnd&) {
    // A run that ends early leaves the compiled file as far as it was written.
    c.writer.write_out();
    throw;
  }
}

}  // namespace

int compile_run(int argc, char** argv, std::FILE* out, std::FILE* err) {
  if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) return check_run(argc, argv, out, err);
  if (argc < 2) {
    std::fprintf(err, "\nVerwendung: %s Sourcefile [ Exefile ] !\n", "dravomac");
    return 1;
  }
  const std::string exefile = argc > 2 ? argv[2] : "";
  std::string too_long;
  const auto names = derive_run_names(argv[0], argv[1], argc > 2 ? &exefile : nullptr, too_long);
  if (!names) {
    std::fprintf(err, "\nDateiname zu lang: %s\n", too_long.c_str());
    return 1;
  }
  Diagnostics diag(err);
  try {
    const int status = run(*names, out, diag);
    std::fflush(out);
    return status;
  } catch (const RunEnd& end) {
    std::fflush(out);
    std::fflush(err);
    return end.status;
  }
}

}  // namespace dravo
