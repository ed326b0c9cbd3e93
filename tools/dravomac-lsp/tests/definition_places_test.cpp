// Where the server finds its definition file: the file the client names,
// else the places dravomac looks at, in its order; with none, one message
// to the user naming every place looked at, and the server works on. The
// server runs in-process with its places pointed into a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server.h"
#include "support/law_corpus.h"
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

namespace fs = std::filesystem;

enum Place { client, variable, program, xdg_folder, dot_config, system_wide };
constexpr Place all_places[] = {client, variable, program, xdg_folder, dot_config, system_wide};

struct PlaceCase {
  std::string name;
  Place usable;  // the place of the one good file; every later place holds a broken one
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class DefinitionPlaces : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "definition_places_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const Place place : all_places) fs::create_directories(fs::path(path_of(place)).parent_path());
    search_.program_directory = dir_ + "/program/";
    search_.environment.korv2d_bef = path_of(variable);
    search_.environment.xdg_config_home = dir_ + "/config";
    search_.environment.home = dir_ + "/home";
    search_.environment.system_folder = dir_ + "/etc/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path_of(Place place) const {
    switch (place) {
      case client: return dir_ + "/client/CHOSEN.BEF";
      case variable: return dir_ + "/named/MY.BEF";
      case program: return dir_ + "/program/KORV2D.BEF";
      case xdg_folder: return dir_ + "/config/korv2d/KORV2D.BEF";
      case dot_config: return dir_ + "/home/.config/korv2d/KORV2D.BEF";
      case system_wide: return dir_ + "/etc/KORV2D.BEF";
    }
    return {};
  }
  void write(Place place, const std::string& bytes) const {
    std::ofstream(path_of(place), std::ios::binary) << bytes;
  }

  // A session's messages from initialize to the diagnostics of one macro.
  std::vector<json> session(const std::string& client_choice) {
    std::vector<json> received;
    Server server([&](const std::string& text) { received.push_back(json::parse(text)); }, search_);
    json options = json::object();
    if (!client_choice.empty()) options["definitionFile"] = client_choice;
    server.receive(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                        {"params", {{"capabilities", json::object()}, {"initializationOptions", options}}}}
                       .dump());
    server.receive(json{{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}}.dump());
    server.receive(json{{"jsonrpc", "2.0"},
                        {"method", "textDocument/didOpen"},
                        {"params", {{"textDocument", {{"uri", macro_uri}, {"version", 1}, {"text", navigation_macro}}}}}}
                       .dump());
    server.publish_due(Server::Clock::time_point::max());
    server.receive(json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "textDocument/documentSymbol"},
                        {"params", {{"textDocument", {{"uri", macro_uri}}}}}}
                       .dump());
    return received;
  }

  static std::vector<json> of_method(const std::vector<json>& messages, const std::string& method) {
    std::vector<json> found;
    for (const json& m : messages)
      if (m.value("method", "") == method) found.push_back(m["params"]);
    return found;
  }

  std::string dir_;
  DefinitionSearch search_;
};

class FirstUsablePlace : public DefinitionPlaces, public testing::WithParamInterface<PlaceCase> {};

TEST_P(FirstUsablePlace, IsTakenBeforeEveryLaterOne) {
  const Place usable = GetParam().usable;
  // ~/.config stands in for the configuration folder only without XDG_CONFIG_HOME.
  if (usable == dot_config) search_.environment.xdg_config_home.reset();
  bool later = false;
  for (const Place place : all_places) {
    if (place == usable) {
      write(place, korvtest::law_definitions());
      later = true;
    } else if (later) {
      write(place, "kaputt");
    }
  }
  const std::vector<json> received = session(usable == client ? path_of(client) : "");
  EXPECT_TRUE(of_method(received, "window/showMessage").empty()) << received.back().dump();
  const std::vector<json> published = of_method(received, "textDocument/publishDiagnostics");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["diagnostics"], json::array()) << published[0].dump();
}

INSTANTIATE_TEST_SUITE_P(Places, FirstUsablePlace,
                         testing::Values(PlaceCase{"InitializationOptions", client},
                                         PlaceCase{"EnvironmentVariable", variable},
                                         PlaceCase{"ServerDirectory", program},
                                         PlaceCase{"XdgConfigFolder", xdg_folder},
                                         PlaceCase{"DotConfigWithoutXdg", dot_config},
                                         PlaceCase{"SystemFolder", system_wide}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DefinitionPlaces, NoneFoundTellsTheUserEveryPlaceOnceAndWorksOn) {
  const std::vector<json> received = session("");
  const std::vector<json> messages = of_method(received, "window/showMessage");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["type"], 2);
  EXPECT_EQ(messages[0]["message"],
            "Keine Definitionsdatei KORV2D.BEF gefunden.\n"
            " Gesucht in:\n"
            "   $KORV2D_BEF = " + path_of(variable) + "\n"
            "   " + path_of(program) + "\n"
            "   " + path_of(xdg_folder) + "\n"
            "   " + path_of(system_wide) + "\n"
            " Eine Definitionsdatei entsteht aus einer lesbaren Liste mit:\n"
            "   korvbef build LISTE KORV2D.BEF\n"
            " Ohne sie werden die Makros nicht übersetzt; Navigation, Hervorhebung und Formatierung "
            "arbeiten weiter.");
  const std::vector<json> published = of_method(received, "textDocument/publishDiagnostics");
  ASSERT_EQ(published.size(), 1u);
  ASSERT_EQ(published[0]["diagnostics"].size(), 1u);
  EXPECT_EQ(published[0]["diagnostics"][0]["message"], "ERROR: KORV2D.BEF ( 2; No such file or directory)");
  // The outline still answers.
  EXPECT_FALSE(received.back()["result"].empty()) << received.back().dump();
}

TEST_F(DefinitionPlaces, ABrokenFileIsNamedNotPassedOver) {
  write(program, "kaputt");
  write(system_wide, korvtest::law_definitions());
  const std::vector<json> messages = of_method(session(""), "window/showMessage");
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages[0]["message"];
  // Then what dravomac says about that file.
  EXPECT_TRUE(text.starts_with("Die Definitionsdatei " + path_of(program) + " ist nicht brauchbar:\n"))
      << text;
  EXPECT_NE(text.find("KORV2D.BEF"), text.rfind("KORV2D.BEF")) << text;
}

}  // namespace
}  // namespace korvlsp::test
