// Stand-in parser until the grammar lands: accepts and writes nothing.
#include "parse/parse.h"

namespace dravo {

int parse(Compilation&) { return 0; }

}  // namespace dravo
