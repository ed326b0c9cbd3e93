// Runs that korvbef and kvzgen must refuse: a write that fails, an input
// that is no list or definition file, an output that is the input. Each is
// refused with status 1 and a message naming the file, and leaves the
// directory exactly as it was: no old output removed or emptied, no link or
// device replaced, no temporary left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { file, link, hard_link, folder, full_device };

struct Entry {
  const char* name;
  Kind kind;
  std::string content = "";  // a file's bytes; the target of a link
};

struct RefusedRunCase {
  const char* name;
  const char* program;
  std::vector<Entry> setup;
  std::vector<std::string> arguments;
  std::string message;  // all of standard error
  long long file_bytes = -1;
};

void PrintTo(const RefusedRunCase& c, std::ostream* os) { *os << c.name; }

const std::string definition_list = "menu 3000 ZEICHNEN\nparam 12 LAYER 1\n";
const std::string period_list = "2024-03-04 08:05 12:30:15 quendrix\n";
// What a file of the same name held before the run.
const std::string old_output = "the old, good output";

// A header promising no records, then zeros: a definition file one byte
// longer than the largest the compiler's tables can take.
std::string oversized_definition_file() {
  std::string bytes(28021, '\0');
  bytes[0] = 1;
  bytes[8] = static_cast<char>(1400 & 0xFF);
  bytes[9] = static_cast<char>(1400 >> 8);
  return bytes;
}

std::string oversized_list() {
  std::string text;
  while (text.size() <= (1u << 20)) text += "# a comment line that only makes the list longer\n";
  return text + definition_list;
}

void make(const toolrun::ScratchDir& dir, const Entry& entry) {
  const std::string path = dir.file(entry.name);
  switch (entry.kind) {
    case Kind::file:
      dir.write(entry.name, entry.content);
      break;
    case Kind::link:
      fs::create_symlink(entry.content, path);
      break;
    case Kind::hard_link:
      fs::create_hard_link(dir.file(entry.content), path);
      break;
    case Kind::folder:
      fs::create_directory(path);
      break;
    case Kind::full_device:
      if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) GTEST_SKIP() << "no device nodes here";
      break;
  }
}

class RefusedRun : public testing::TestWithParam<RefusedRunCase> {};

TEST_P(RefusedRun, FailsNamingTheFileAndLeavesTheDirectoryAsItWas) {
  const RefusedRunCase& c = GetParam();
  toolrun::ScratchDir dir;
  for (const Entry& entry : c.setup) {
    make(dir, entry);
    if (testing::Test::IsSkipped()) return;
  }
  const auto before = dir.snapshot();
  const toolrun::RunResult run = toolrun::run_program(c.program, c.arguments, dir.path(), {c.file_bytes});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, c.message);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.snapshot(), before);
}

const RefusedRunCase cases[] = {
    // A failed write keeps what was there.
    {"korvbef_on_a_full_disk_keeps_the_old_definition_file", KORVBEF_PATH,
     {{"defs.txt", Kind::file, definition_list}, {"KORV2D.BEF", Kind::file, old_output}},
     {"build", "defs.txt", "KORV2D.BEF"}, "korvbef: cannot write KORV2D.BEF: File too large\n", 0},
    {"korvbef_keeps_a_link_to_a_full_device", KORVBEF_PATH,
     {{"defs.txt", Kind::file, definition_list}, {"LINK", Kind::link, "/dev/full"}},
     {"build", "defs.txt", "LINK"}, "korvbef: cannot write /dev/full: No space left on device\n"},
    {"korvbef_keeps_a_full_device", KORVBEF_PATH,
     {{"defs.txt", Kind::file, definition_list}, {"FULL", Kind::full_device}},
     {"build", "defs.txt", "FULL"}, "korvbef: cannot write FULL: No space left on device\n"},
    {"kvzgen_on_a_full_disk_keeps_the_old_log", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"out.kvz", Kind::file, old_output}},
     {"list.txt", "out.kvz"}, "kvzgen: cannot write out.kvz: File too large\n", 0},
    {"kvzgen_keeps_a_link_to_a_full_device", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"LINK", Kind::link, "/dev/full"}},
     {"list.txt", "LINK"}, "kvzgen: cannot write /dev/full: No space left on device\n"},
    {"kvzgen_keeps_a_full_device", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"FULL", Kind::full_device}},
     {"--generate", "10", "FULL"}, "kvzgen: cannot write FULL: No space left on device\n"},

    // The input is checked whole before the output is touched.
    {"kvzgen_list_error_on_line_2_keeps_the_old_log", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list + "2023-02-29 08:00 09:00 drelox\n"},
      {"out.kvz", Kind::file, old_output}},
     {"list.txt", "out.kvz"}, "kvzgen: list.txt:2: bad date (YYYY-MM-DD)\n"},
    {"kvzgen_swapped_arguments_keep_the_list", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"out.kvz", Kind::file, std::string("\0\0\0\0\1\0\0\0", 8)}},
     {"out.kvz", "list.txt"}, "kvzgen: out.kvz:1: expected DATE START END PROGRAM [DURATION]\n"},
    {"kvzgen_more_generated_periods_than_a_log_holds", KVZGEN_PATH, {},
     {"--generate", "38347922", "out.kvz"}, "kvzgen: a log holds at most 38347921 work periods\n", 1 << 20},

    // An output that is the input.
    {"korvbef_list_as_its_own_output", KORVBEF_PATH, {{"defs.txt", Kind::file, definition_list}},
     {"build", "defs.txt", "defs.txt"}, "korvbef: defs.txt: is the same file as the list defs.txt\n"},
    {"kvzgen_list_as_its_own_output", KVZGEN_PATH, {{"list.txt", Kind::file, period_list}},
     {"list.txt", "list.txt"}, "kvzgen: list.txt: is the same file as the list list.txt\n"},
    {"kvzgen_list_through_a_link_as_output", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"LINK", Kind::link, "list.txt"}},
     {"list.txt", "LINK"}, "kvzgen: LINK: is the same file as the list list.txt\n"},
    {"kvzgen_list_through_a_hard_link_as_output", KVZGEN_PATH,
     {{"list.txt", Kind::file, period_list}, {"other.txt", Kind::hard_link, "list.txt"}},
     {"list.txt", "other.txt"}, "kvzgen: other.txt: is the same file as the list list.txt\n"},

    // Inputs that are no list or definition file.
    {"korvbef_dump_of_a_folder", KORVBEF_PATH, {{"adir", Kind::folder}}, {"dump", "adir"},
     "korvbef: adir: Is a directory\n"},
    {"korvbef_build_from_a_folder", KORVBEF_PATH, {{"adir", Kind::folder}}, {"build", "adir", "out.bef"},
     "korvbef: adir: Is a directory\n"},
    {"korvbef_dump_of_an_endless_device", KORVBEF_PATH, {}, {"dump", "/dev/zero"},
     "korvbef: /dev/zero: not a regular file\n"},
    {"korvbef_dump_of_a_file_larger_than_any_definition_file", KORVBEF_PATH,
     {{"big.bef", Kind::file, oversized_definition_file()}}, {"dump", "big.bef"},
     "korvbef: big.bef: larger than 28020 bytes\n"},
    {"korvbef_build_from_a_list_larger_than_any", KORVBEF_PATH, {{"big.txt", Kind::file, oversized_list()}},
     {"build", "big.txt", "out.bef"}, "korvbef: big.txt: larger than 1048576 bytes\n"},

    // Text from the list or the command line reaches the terminal as escapes.
    {"korvbef_shows_controls_of_a_list_word_as_escapes", KORVBEF_PATH,
     {{"defs.txt", Kind::file, "\x1b]0;X\x07 3000 A\n"}}, {"build", "defs.txt", "out.bef"},
     "korvbef: defs.txt:1: unknown word '\\x1b]0;X\\x07' (expected menu, param or version)\n"},
    {"korvbef_shows_controls_of_a_file_name_as_escapes", KORVBEF_PATH, {}, {"dump", "\x1b[2J\x9b.bef"},
     "korvbef: \\x1b[2J\\x9b.bef: No such file or directory\n"},
    {"kvzgen_list_that_is_a_folder", KVZGEN_PATH, {{"adir", Kind::folder}}, {"adir", "out.kvz"},
     "kvzgen: cannot read adir: Is a directory\n"},
};

INSTANTIATE_TEST_SUITE_P(Tools, RefusedRun, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<RefusedRunCase>& info) { return info.param.name; });

}  // namespace
