// The compiler as a library, as the server sees it.
#pragma once

#include "unit/compile_source.h"
