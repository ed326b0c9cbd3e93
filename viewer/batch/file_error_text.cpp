#include "file_error_text.h"

#include "error_reason.h"

namespace korvzeit {

std::string FileErrorText(const korv::FileError& error) {
  return error.operation + " " + error.path + ": " + ErrorReason(error.code);
}

}  // namespace korvzeit
