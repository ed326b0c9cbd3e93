// The compiler as a library, as the server sees it.
#pragma once

#include "draft/compile_source.h"
