// A word as a regular expression (Perl-like syntax, as KDE's editors and
// TextMate grammars use) that matches exactly it.
#pragma once

#include <string>
#include <string_view>

namespace dravo::editors {

std::string regex_escaped(std::string_view text);

}  // namespace dravo::editors
