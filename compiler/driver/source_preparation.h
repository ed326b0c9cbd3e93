// The source preparation lives with the compilation of a source held in
// memory, which the run builds on.
#pragma once

#include "unit/source_preparation.h"
