// What both tools answer on their command lines: --help and --version on
// standard output with status 0, wrong command lines on standard error with
// status 2, and never a file made or touched.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "korv_version.h"
#include "tool_run.h"

namespace {

enum class Answer { help, version, usage_error };

struct CommandLineCase {
  const char* name;
  const char* program;  // KORVBEF_PATH or KVZGEN_PATH
  std::vector<std::string> arguments;
  Answer answer;
  const char* message = "";  // the first line of a usage error
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

std::string program_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

class ToolCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ToolCommandLine, AnswersOnTheRightStreamAndTouchesNoFile) {
  const CommandLineCase& c = GetParam();
  const std::string name = program_name(c.program);
  toolrun::ScratchDir dir;
  const toolrun::RunResult run = toolrun::run_program(c.program, c.arguments, dir.path());
  switch (c.answer) {
    case Answer::help:
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out.rfind("Usage: " + name + " ", 0), 0u) << run.out;
      for (const char* part : {"\nOptions:\n", "      --help ", "      --version ", "\nExit status:\n"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
      }
      break;
    case Answer::version:
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, name + " " KORV_VERSION "\n" KORV_COPYRIGHT "\n");
      break;
    case Answer::usage_error:
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(first_line(run.err), name + ": " + c.message);
      EXPECT_NE(run.err.find("\nUsage: " + name + " "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("Try '" + name + " --help' for more information.\n"), std::string::npos);
      break;
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

const CommandLineCase cases[] = {
    {"korvbef_help", KORVBEF_PATH, {"--help"}, Answer::help},
    {"korvbef_help_before_a_build", KORVBEF_PATH, {"build", "l.txt", "o.bef", "--help"}, Answer::help},
    {"korvbef_version", KORVBEF_PATH, {"--version"}, Answer::version},
    {"korvbef_unknown_option", KORVBEF_PATH, {"--frobnicate"}, Answer::usage_error,
     "unrecognized option '--frobnicate'"},
    {"korvbef_no_arguments", KORVBEF_PATH, {}, Answer::usage_error, "missing command"},
    {"korvbef_unknown_command", KORVBEF_PATH, {"make", "x"}, Answer::usage_error, "unknown command 'make'"},
    {"korvbef_build_without_output", KORVBEF_PATH, {"build", "l.txt"}, Answer::usage_error,
     "missing operand after 'l.txt'"},
    {"korvbef_dump_with_extra_operand", KORVBEF_PATH, {"dump", "a.bef", "b.bef"}, Answer::usage_error,
     "extra operand 'b.bef'"},
    {"korvbef_unknown_command_with_controls", KORVBEF_PATH, {"\x1b]0;X\x07"}, Answer::usage_error,
     "unknown command '\\x1b]0;X\\x07'"},
    {"kvzgen_help", KVZGEN_PATH, {"--help"}, Answer::help},
    {"kvzgen_help_after_generate", KVZGEN_PATH, {"--generate", "5", "o.kvz", "--help"}, Answer::help},
    {"kvzgen_version", KVZGEN_PATH, {"--version"}, Answer::version},
    {"kvzgen_unknown_option", KVZGEN_PATH, {"--frobnicate"}, Answer::usage_error,
     "unrecognized option '--frobnicate'"},
    {"kvzgen_no_arguments", KVZGEN_PATH, {}, Answer::usage_error, "missing operands"},
    {"kvzgen_list_without_output", KVZGEN_PATH, {"l.txt"}, Answer::usage_error, "missing operand after 'l.txt'"},
    {"kvzgen_extra_operand", KVZGEN_PATH, {"l.txt", "o.kvz", "p.kvz"}, Answer::usage_error,
     "extra operand 'p.kvz'"},
    {"kvzgen_generate_without_count", KVZGEN_PATH, {"--generate"}, Answer::usage_error,
     "option '--generate' requires an argument"},
    {"kvzgen_generate_a_negative_count", KVZGEN_PATH, {"--generate", "-5", "o.kvz"}, Answer::usage_error,
     "--generate needs a number of work periods, not '-5'"},
    {"kvzgen_generate_a_word", KVZGEN_PATH, {"--generate=abc", "o.kvz"}, Answer::usage_error,
     "--generate needs a number of work periods, not 'abc'"},
    {"kvzgen_generate_a_number_and_more", KVZGEN_PATH, {"--generate", "5x", "o.kvz"}, Answer::usage_error,
     "--generate needs a number of work periods, not '5x'"},
    {"kvzgen_operand_with_escapes_is_shown_safe", KVZGEN_PATH, {"l.txt", "o.kvz", "\x1b]0;pwned\x07"},
     Answer::usage_error, "extra operand '\\x1b]0;pwned\\x07'"},
};

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
