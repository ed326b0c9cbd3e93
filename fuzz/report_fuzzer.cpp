// The working-time report of a time log made of arbitrary bytes, into a
// sink that drops every line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "report.h"
#include "scratch_dir.h"

namespace {

class DiscardingSink : public korvzeit::ReportSink {
 public:
  void AppendLine(const std::string& text) override { length_ += text.size(); }
  void ShowWarning(const std::string& text) override { length_ += text.size(); }

 private:
  std::size_t length_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string path = korvfuzz::scratch_file("LOG.kvz");
  korvfuzz::write_file(path, data, size);
  DiscardingSink sink;
  (void)korvzeit::ReportWorkingTimes(sink, path);
  return 0;
}
