#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "korv_version.h"
#include "terminal_text.h"

namespace korvtools {

namespace {

bool takes_value(std::string_view name, std::initializer_list<std::string_view> value_options) {
  for (const std::string_view option : value_options) {
    if (option == name) return true;
  }
  return false;
}

// Standard output fully written, or a message why not: 0 or 1.
int finish_standard_output() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "standard output: %s\n", std::strerror(errno ? errno : EIO));
  return 1;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv,
                              std::initializer_list<std::string_view> value_options) {
  CommandLine line;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help") {
      line.help = true;
      return line;
    }
    if (argument == "--version") {
      line.version = true;
      return line;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (!argument.starts_with("--") || !takes_value(name, value_options)) {
      line.error = "unrecognized option '" + std::string(argument) + "'";
      return line;
    }
    if (equals != std::string_view::npos) {
      line.values[std::string(name)] = std::string(argument.substr(equals + 1));
    } else if (i + 1 < argc) {
      line.values[std::string(name)] = argv[++i];
    } else {
      line.error = "option '" + std::string(name) + "' requires an argument";
      return line;
    }
  }
  return line;
}

int print_help(const char* text) {
  std::fputs(text, stdout);
  return finish_standard_output();
}

int print_version(const char* program) {
  std::printf("%s %s\n%s\n", program, KORV_VERSION, KORV_COPYRIGHT);
  return finish_standard_output();
}

int usage_error(const char* program, const std::string& problem, const char* short_usage) {
  // The problem may quote an argument: its controls are shown as escapes.
  std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", program,
               korv::terminal_text(problem).c_str(), short_usage, program);
  return 2;
}

}  // namespace korvtools
