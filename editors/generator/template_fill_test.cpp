#include "template_fill.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dravo::editors {
namespace {

TEST(TemplateFill, ReplacesPlaceholderLinesIndentedAsTheyWere) {
  const TemplateParts parts{{"LISTS", "<a/>\n<b/>\n"}, {"RULES", "x"}};
  EXPECT_EQ(fill_template("<l>\n  @LISTS@\n\t@RULES@\nend @LISTS@ \"@0*[1-9]\"", parts),
            "<l>\n  <a/>\n  <b/>\n\tx\nend @LISTS@ \"@0*[1-9]\"");
}

TEST(TemplateFill, RefusesAPlaceholderWithoutPartAndAPartWithoutPlaceholder) {
  EXPECT_THROW(fill_template("@LISTS@\n", {}), std::runtime_error);
  EXPECT_THROW(fill_template("text\n", {{"LISTS", "x"}}), std::runtime_error);
}

}  // namespace
}  // namespace dravo::editors
