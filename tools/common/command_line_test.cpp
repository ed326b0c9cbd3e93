#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvtools {
namespace {

CommandLine read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tool");
  return read_command_line(static_cast<int>(arguments.size()), arguments.data(), {"--generate"});
}

TEST(CommandLine, AValueMayFollowTheOptionOrItsEqualsSign) {
  for (const auto& arguments : {std::vector<const char*>{"--generate", "12", "o.kvz"},
                                std::vector<const char*>{"--generate=12", "o.kvz"},
                                std::vector<const char*>{"o.kvz", "--generate", "12"}}) {
    const CommandLine line = read(arguments);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.values.at("--generate"), "12");
    EXPECT_EQ(line.operands, std::vector<std::string>{"o.kvz"});
  }
}

TEST(CommandLine, DoubleDashEndsTheOptionsAndALoneDashIsAnOperand) {
  const CommandLine line = read({"-", "--", "--help", "-x"});
  EXPECT_EQ(line.error, "");
  EXPECT_FALSE(line.help);
  EXPECT_EQ(line.operands, (std::vector<std::string>{"-", "--help", "-x"}));
}

TEST(CommandLine, TheFirstOfHelpVersionOrAnErrorDecides) {
  EXPECT_TRUE(read({"a", "--help", "--bad"}).help);
  EXPECT_TRUE(read({"--version", "--help"}).version);
  EXPECT_EQ(read({"-h", "--help"}).error, "unrecognized option '-h'");
  EXPECT_EQ(read({"--help=x"}).error, "unrecognized option '--help=x'");
}

}  // namespace
}  // namespace korvtools
