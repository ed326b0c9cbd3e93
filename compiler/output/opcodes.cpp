#include "output/opcodes.h"

namespace dravo {

// A switch rather than a search: the listing asks once per instruction, and a
// duplicated code in the table fails to compile.
const char* listing_name(int32_t opcode) {
  switch (opcode) {
#define DRAVO_OPCODE_CASE(name, code) \
  case code:                          \
    return #name;
    DRAVO_NAMED_OPCODES(DRAVO_OPCODE_CASE)
#undef DRAVO_OPCODE_CASE
    default:
      return "Menue";
  }
}

}  // namespace dravo
