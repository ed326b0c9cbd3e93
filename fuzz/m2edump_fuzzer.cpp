// m2edump's decoding on arbitrary bytes: the whole dump and the listing only,
// into a sink. The listing read from the bytes in memory must equal the one
// the compiler makes of the same bytes as its file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/test_streams.h"
#include "compiled_dump.h"
#include "output/listing.h"

namespace {

using dravo::testing::CapturedStream;

std::string listing_of_file(const uint8_t* data, std::size_t size) {
  std::FILE* file = std::tmpfile();
  if (size > 0) std::fwrite(data, 1, size, file);
  CapturedStream out;
  dravo::write_listing(file, out.stream());
  std::fclose(file);
  return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  const std::vector<uint8_t> bytes(data, data + size);
  (void)m2edump::dump_compiled("FUZZ.M2E", bytes, m2edump::DumpPart::header_and_listing, sink, sink);
  (void)m2edump::dump_compiled("FUZZ.M2E", bytes, m2edump::DumpPart::listing_only, sink, sink);

  CapturedStream from_bytes;
  dravo::CompiledBytesSource source(bytes.data(), bytes.size());
  (void)dravo::write_listing(source, from_bytes.stream());
  if (from_bytes.text() != listing_of_file(data, size)) std::abort();
  return 0;
}
