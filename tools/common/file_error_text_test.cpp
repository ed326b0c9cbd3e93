#include "file_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace korvtools {
namespace {

// Every operation the shared library names reads as English.
TEST(FileErrorText, EveryOperationIsSaidInEnglish) {
  const struct {
    const char* operation;
    const char* text;
  } cases[] = {
      {"Anlegen", "cannot create out.kvz: No space left on device"},
      {"Schreiben", "cannot write out.kvz: No space left on device"},
      {"Umbenennen", "cannot rename out.kvz: No space left on device"},
      {"Lesen", "cannot read out.kvz: No space left on device"},
      {"Kopieren", "cannot copy out.kvz: No space left on device"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe_file_error(korv::FileError{c.operation, "out.kvz", ENOSPC}), c.text);
  }
}

}  // namespace
}  // namespace korvtools
