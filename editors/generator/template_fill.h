// A template with placeholder lines: a line that holds nothing but "@NAME@"
// (after its indentation) stands for the part of that name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dravo::editors {

using TemplateParts = std::map<std::string, std::string, std::less<>>;

// The template with every placeholder line replaced by its part, each line
// of the part indented as the placeholder was. Throws std::runtime_error
// naming the placeholder when the template asks for a part that is not given
// or a given part is never asked for (the template and the program disagree).
std::string fill_template(std::string_view text, const TemplateParts& parts);

}  // namespace dravo::editors
