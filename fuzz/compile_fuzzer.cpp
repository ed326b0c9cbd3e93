// A whole compilation run of an arbitrary source: source preparation,
// scanner, parser, code generation, label resolution and listing, against a
// fixed definition file, in a private scratch directory. The input is the
// source F.M2S; the run is started as "./dravomac F", so KORV2D.BEF is read
// from the scratch directory too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>

#include "bef_file.h"
#include "driver/compile_run.h"
#include "scratch_dir.h"

namespace {

// The menus and parameters a source can name; one of each kind is marked
// ".MBE", so both kinds of output are made.
std::string fixed_definitions() {
  korvbef::Definitions defs;
  for (const auto& [number, name, flags] : {std::tuple{3000, "ZEICHNEN", 0}, std::tuple{3100, "TEXT", 0},
                                            std::tuple{15000, "EB", 0}, std::tuple{16000, "EBAUS", 0},
                                            std::tuple{4000, "PLOTTEN", 1}}) {
    defs.menus.push_back({number, korvbef::padded_name(name), flags});
  }
  for (const auto& [code, name, type] : {std::tuple{12, "LAYER", 1}, std::tuple{13, "RADIUS", 2},
                                         std::tuple{14, "NAME", 4}, std::tuple{15, "BLATT", 1004}}) {
    defs.parameters.push_back({code, korvbef::padded_name(name), type});
  }
  return korvbef::encode_definitions(defs);
}

void write_definition_file() {
  const std::string bytes = fixed_definitions();
  korvfuzz::write_file(korvfuzz::scratch_file("KORV2D.BEF"),
                       reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool ready = (write_definition_file(), true);
  (void)ready;
  const korvfuzz::ScratchRun in_scratch_dir;
  korvfuzz::write_file("F.M2S", data, size);
  char program[] = "./dravomac";
  char source[] = "F";
  char* argv[] = {program, source, nullptr};
  (void)dravo::compile_run(2, argv, korvfuzz::console(stdout), korvfuzz::console(stderr));
  // Every input starts from the same directory: no final file of an
  // earlier input is left to be replaced.
  std::remove("F.M2E");
  std::remove("F.MBE");
  return 0;
}
