#include "parse/parse_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <unistd.h>

#include "parse/compilation.h"
#include "base/run_end.h"
#include "base/test_streams.h"
#include "output/listing.h"
#include "base/little_endian.h"
#include "output/output_test_support.h"
#include "output/opcodes.h"
#include "parse/parse.h"
#include "support/macro_run.h"

namespace dravo::testing {

namespace {

constexpr std::size_t header_bytes = 24;  // after the Kennung

// Every rule reduced by any parse of this test process. With the environment
// variable DRAVO_RULE_COVERAGE set, the run fails unless all rules 2 to 207
// were reduced, and names those that were not.
std::set<int>& reduced_rules() {
  static std::set<int> rules;
  return rules;
}

class RuleCoverage : public ::testing::Environment {
 public:
  void TearDown() override {
    if (std::getenv("DRAVO_RULE_COVERAGE") == nullptr) return;
    std::string missing;
    for (int rule = 2; rule <= 207; ++rule) {
      if (reduced_rules().count(rule) == 0) missing.append(" ").append(std::to_string(rule));
    }
    EXPECT_EQ(missing, "") << "grammar rules that no test reduces";
  }
};

[[maybe_unused]] ::testing::Environment* const rule_coverage =
    ::testing::AddGlobalTestEnvironment(new RuleCoverage);

// Bison's trace numbers the rules from its $accept rule, one below ours.
std::vector<int> rules_of_trace(const std::string& trace) {
  static const std::regex reducing("Reducing stack by rule ([0-9]+) ");
  std::vector<int> rules;
  for (auto m = std::sregex_iterator(trace.begin(), trace.end(), reducing);
       m != std::sregex_iterator(); ++m) {
    rules.push_back(std::stoi((*m)[1]) + 1);
  }
  return rules;
}

// Decodes the instruction stream that follows the header; a stream cut
// short ends the list with "(cut)".
std::vector<std::string> decode_instructions(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::size_t at = header_bytes;
  auto take = [&](std::size_t n) {
    const bool fits = at + n <= bytes.size();
    const uint8_t* p = bytes.data() + at;
    at += n;
    return fits ? p : nullptr;
  };
  while (at < bytes.size()) {
    const uint8_t* p = take(4);
    if (p == nullptr) break;
    const int32_t opcode = get_le32(p);
    std::string line = std::to_string(opcode);
    const OperandLayout layout = operand_layout(opcode);
    int longs = operand_longs(layout);
    bool cut = false;
    for (int i = 0; i < longs && !cut; ++i) {
      p = take(4);
      cut = p == nullptr;
      if (!cut) line += " " + std::to_string(get_le32(p));
    }
    if (!cut && layout == OperandLayout::varnr_double) {
      p = take(8);
      cut = p == nullptr;
      char number[64];
      if (!cut) std::snprintf(number, sizeof number, " %g", get_le_double(p));
      if (!cut) line += number;
    }
    if (!cut && layout == OperandLayout::varnr_text) {
      const int32_t leng = get_le32(bytes.data() + at - 4);
      std::string text;
      for (int32_t i = 0; i < leng && !cut; ++i) {
        p = take(2);
        cut = p == nullptr;
        if (!cut) text += static_cast<char>(get_le16(p));
      }
      line += " '" + text + "'";
    }
    lines.push_back(cut ? line + " (cut)" : line);
  }
  return lines;
}

// The definition file lives in a file of its own for the run's duration.
class DefinitionPath {
 public:
  DefinitionPath() {
    char pattern[] = "/tmp/dravo_bef_XXXXXX";
    const int fd = mkstemp(pattern);
    const std::string bytes = korvtest::standard_definitions();
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      ADD_FAILURE() << "cannot write the definition file";
    }
    if (fd >= 0) close(fd);
    path_ = pattern;
  }
  ~DefinitionPath() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::vector<std::string> ParseRun::statements() const {
  auto begin = instructions.begin();
  while (begin != instructions.end() && begin->rfind(std::to_string(op::STROA) + " ", 0) != 0) {
    ++begin;
  }
  begin = begin == instructions.end() ? instructions.begin() : begin + 1;
  auto end = instructions.end();
  if (end != begin && *(end - 1) == std::to_string(op::MAKEND)) --end;
  return {begin, end};
}

std::string fehler(int number, int line, const std::string& text) {
  return " Fehler " + std::to_string(number) + " in Zeile " + std::to_string(line) + ": " +
         text + "\n";
}

std::string syntax_error(int line) {
  return " Syntax - Fehler in Zeile " + std::to_string(line) + " \n";
}

std::string ins(std::initializer_list<int32_t> words) {
  std::string line;
  for (int32_t word : words) line.append(line.empty() ? "" : " ").append(std::to_string(word));
  return line;
}

std::string ins_real(int32_t opcode, int32_t varnr, double value) {
  char number[64];
  std::snprintf(number, sizeof number, "%g", value);
  return ins({opcode, varnr}) + " " + number;
}

std::string ins_text(int32_t opcode, int32_t varnr, const std::string& text) {
  return ins({opcode, varnr, static_cast<int32_t>(text.size())}) + " '" + text + "'";
}

ParseRun parse_macro(const std::string& source) {
  ParseRun run;
  CapturedStream err, out, trace, listing;
  BytesFile prepared(source);
  Diagnostics diag(err.stream());
  DefinitionFile defs(diag);
  {
    DefinitionPath bef;
    defs.load(bef.path());
  }
  BytesFile compiled("");
  Compilation c(diag, defs, prepared.get(), compiled.get(), out.stream());
  c.writer.write_kennung();
  set_parse_trace(trace.stream());
  try {
    run.result = parse(c);
    if (run.result == 0) c.marks.resolve_labels();
  } catch (const RunEnd& end) {
    run.end_status = end.status;
  }
  set_parse_trace(nullptr);
  c.writer.write_out();
  if (run.result == 0) write_listing(compiled.get(), listing.stream());

  run.error_count = diag.error_count();
  run.lines = diag.line();
  run.errors = err.text();
  run.out = out.text();
  run.listing = listing.text();
  run.rules = rules_of_trace(trace.text());
  reduced_rules().insert(run.rules.begin(), run.rules.end());
  const std::vector<uint8_t> all = test::file_bytes(compiled.get());
  if (all.size() > 4) run.bytes.assign(all.begin() + 4, all.end());
  run.instructions = decode_instructions(run.bytes);
  return run;
}

}  // namespace dravo::testing
