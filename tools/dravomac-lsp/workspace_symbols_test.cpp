// Workspace symbols: every source under the folders, bounded by the limits
// at their edges, links and other files passed over.
#include "workspace_symbols.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace korvlsp {
namespace {

namespace fs = std::filesystem;

class WorkspaceSymbols : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/korv-workspace-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  // "NAME@FILE" for every symbol found, in their order.
  std::string found(Workspace& workspace, const std::string& query) {
    workspace.take_folders({{"workspaceFolders", {{{"uri", uri_of_path(root.string())}, {"name", "w"}}}}});
    std::string said;
    for (const nlohmann::json& s : workspace.symbols(query, definitions)) {
      const std::string path = path_of_uri(s["location"]["uri"]);
      said += (said.empty() ? "" : " ") + s["name"].get<std::string>() + "@" +
              fs::relative(path, root).string() + ":" + std::to_string(s["kind"].get<int>());
    }
    return said;
  }

  fs::path root;
  // Without a definition file: menus and parameters are not needed.
  Definitions definitions{std::vector<std::string>{"/nonexistent/KORV2D.BEF"}};
};

// The sorted "NAME@FILE:KIND" words of a text.
std::string sorted(const std::string& words) {
  std::vector<std::string> all;
  std::string word;
  for (char c : words + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      all.push_back(word);
      word.clear();
    }
  }
  std::sort(all.begin(), all.end());
  std::string joined;
  for (const std::string& w : all) joined += (joined.empty() ? "" : " ") + w;
  return joined;
}

TEST_F(WorkspaceSymbols, MacrosAndLabelsOfEverySourceInTheFolders) {
  write("A.M2S", "BEGIN MAKRO ALPHA\nMARKE OBEN, UNTEN\nOBEN: GOTO UNTEN\nUNTEN:\nENDE MAKRO\n");
  write("tief/unten/b.m2s", "BEGIN MAKRO BETA\nENDE MAKRO\n");
  write("NOTIZ.TXT", "BEGIN MAKRO GAMMA\nENDE MAKRO\n");
  fs::create_directories(root / "ORDNER.M2S");
  fs::create_symlink(root / "A.M2S", root / "LINK.M2S");
  Workspace workspace;
  EXPECT_EQ(sorted(found(workspace, "")), "ALPHA@A.M2S:12 BETA@tief/unten/b.m2s:12 OBEN@A.M2S:20 UNTEN@A.M2S:20");
  EXPECT_EQ(found(workspace, "alp"), "ALPHA@A.M2S:12");
  // A changed file is read again.
  write("A.M2S", "BEGIN MAKRO ALPHA2\nENDE MAKRO\n");
  fs::last_write_time(root / "A.M2S", fs::last_write_time(root / "A.M2S") + std::chrono::seconds(2));
  EXPECT_EQ(found(workspace, "ALP"), "ALPHA2@A.M2S:12");
}

TEST_F(WorkspaceSymbols, TheSymbolsRangeIsThePlaceOfTheLabel) {
  write("A.M2S", "BEGIN MAKRO ALPHA\nMARKE OBEN\nGOTO OBEN\n  OBEN:\nENDE MAKRO\n");
  Workspace workspace;
  workspace.take_folders({{"rootUri", uri_of_path(root.string())}});
  const nlohmann::json symbols = workspace.symbols("OBEN", definitions);
  ASSERT_EQ(symbols.size(), 1u) << symbols.dump();
  EXPECT_EQ(symbols[0]["location"]["range"]["start"], (nlohmann::json{{"line", 3}, {"character", 2}}));
}

TEST_F(WorkspaceSymbols, FilesUpToTheSizeLimitAreRead) {
  const std::string small = "BEGIN MAKRO KLEIN\nENDE MAKRO\n";
  write("KLEIN.M2S", small);
  write("GROSS.M2S", "BEGIN MAKRO GROSS\nENDE MAKRO\n ");
  Workspace workspace({.file_bytes = small.size()});
  EXPECT_EQ(found(workspace, ""), "KLEIN@KLEIN.M2S:12");
}

TEST_F(WorkspaceSymbols, AtMostTheFileLimitIsRead) {
  for (const char* name : {"A", "B", "C"}) write(std::string(name) + ".M2S", "BEGIN MAKRO " + std::string(name) + "\n");
  Workspace two({.files = 2});
  EXPECT_EQ(sorted(found(two, "")).size(), std::string("A@A.M2S:12 B@B.M2S:12").size());
  Workspace three({.files = 3});
  EXPECT_EQ(sorted(found(three, "")), "A@A.M2S:12 B@B.M2S:12 C@C.M2S:12");
}

TEST(WorkspaceUris, PathsAndUrisRoundTripWithEscapes) {
  EXPECT_EQ(uri_of_path("/a b/M\xC3\xA4.M2S"), "file:///a%20b/M%C3%A4.M2S");
  EXPECT_EQ(path_of_uri("file:///a%20b/M%C3%A4.M2S"), "/a b/M\xC3\xA4.M2S");
  EXPECT_EQ(path_of_uri("https://host/a"), "");
  EXPECT_EQ(path_of_uri("file://host/a"), "");
}

}  // namespace
}  // namespace korvlsp
