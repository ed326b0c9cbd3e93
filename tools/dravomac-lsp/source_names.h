// The declared names of a compiled source as the features find them: the
// name under the cursor, every place it stands, and the word that declares
// its kind.
#pragma once

#include <vector>

#include "protocol.h"

namespace korvlsp {

// The variable, label or macro name whose declaration or use lies at the
// position; nullptr when none does.
const dravo::DeclaredName* name_at(const dravo::CompileResult& compiled, const SourcePosition& at);

// Where a go-to-definition leads: a label's placing ("NAME:") when it is
// placed, else the declaration.
const dravo::SourceSpan& defining_span(const dravo::DeclaredName& name);

// Whether the span is the name's declaration or placing (a write, not a use).
bool is_definition(const dravo::DeclaredName& name, const dravo::SourceSpan& span);

// Its declaration and placing (where the source has them) and every use, in
// source order.
std::vector<dravo::SourceSpan> occurrences(const dravo::DeclaredName& name);

// The declaring word: INTEGER, DOUBLE, PUNKT, CHARACTER, MARKE, MAKRO; empty
// for an undeclared name.
const char* kind_word(dravo::NameKind kind);

// Whether the name was declared in the source (an undeclared name used
// anyway has no declaration).
bool is_declared(const dravo::DeclaredName& name);

}  // namespace korvlsp
