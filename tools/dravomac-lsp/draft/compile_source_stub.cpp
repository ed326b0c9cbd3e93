#include "compile_source.h"
namespace dravo {
CompileResult compile_source(std::string_view, const DefinitionFile&) { return {}; }
}
