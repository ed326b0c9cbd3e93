#include "text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace dravo::editors {
namespace {

namespace fs = std::filesystem;

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("m2s_words_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The message of the error the call throws, empty if it throws none.
  template <typename Call>
  static std::string error_of(Call call) {
    try {
      call();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return {};
  }

  fs::path folder_;
};

TEST_F(TextFiles, ReplaceAnExistingFileWithNothingLeftBeside) {
  const std::string path = (folder_ / "m2s.vim").string();
  replace_text_file(path, "old\n");
  replace_text_file(path, "new\n");
  EXPECT_EQ(read_text_file(path), "new\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TextFiles, NameTheFileThatCannotBeReadOrWritten) {
  const std::string missing = (folder_ / "m2s.xml.in").string();
  EXPECT_NE(error_of([&] { read_text_file(missing); }).find(missing), std::string::npos);
  const std::string unwritable = (folder_ / "no folder" / "m2s.xml").string();
  EXPECT_NE(error_of([&] { replace_text_file(unwritable, "x"); }).find(unwritable), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "no folder"));
}

}  // namespace
}  // namespace dravo::editors
