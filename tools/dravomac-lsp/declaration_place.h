// Where a new declaration line of a kind may stand: in the declaration part
// (after the macro's header and title, before the first statement), in the
// section of its kind or where that section opens, because sections come in
// the order INTEGER, DOUBLE, PUNKT, CHARACTER, MARKE and never go back.
#pragma once

#include <cstdint>

#include "compile_source.h"

namespace korvlsp {

// The line (from 1) after which a line declaring a name of kind goes: the
// last declaration line of that kind or an earlier one, else the title or
// header line; 0 when the source has no header.
int32_t declaration_place(const dravo::SourceIndex& index, dravo::NameKind kind);

}  // namespace korvlsp
