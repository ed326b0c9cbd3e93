// The numbered errors that code generation reports.
#pragma once

#include <cstdint>

namespace dravo::err {

constexpr int32_t unknown_type = 4;
constexpr int32_t unknown_menu = 11;
constexpr int32_t menu_change = 12;
constexpr int32_t menu_begin = 13;
constexpr int32_t menu_end = 14;
constexpr int32_t text_outside_text_menu = 21;
constexpr int32_t unknown_parameter = 101;
constexpr int32_t text_parameter = 102;
constexpr int32_t numeric_parameter = 103;
constexpr int32_t not_declared = 201;
constexpr int32_t declared_twice = 202;
constexpr int32_t not_integer = 210;
constexpr int32_t integer_section = 211;
constexpr int32_t not_numeric = 219;
constexpr int32_t not_double = 220;
constexpr int32_t double_section = 221;
constexpr int32_t not_point = 260;
constexpr int32_t point_section = 261;
constexpr int32_t string_section = 271;
constexpr int32_t label_section = 281;
constexpr int32_t label_not_found = 282;
constexpr int32_t label_twice = 283;
constexpr int32_t type_does_not_fit_format = 291;

}  // namespace dravo::err
