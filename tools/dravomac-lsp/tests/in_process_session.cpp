#include "in_process_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "text_positions.h"

namespace korvlsp::test {

using nlohmann::json;

InProcessSession::InProcessSession(const std::string& definition_file)
    : server_([this](const std::string& text) {
        // Every message is written as nlohmann-json writes its value, also
        // those the server writes as text directly.
        received_.push_back(json::parse(text));
        EXPECT_EQ(text, received_.back().dump());
      }) {
  json options = json::object();
  if (!definition_file.empty()) options["definitionFile"] = definition_file;
  request("initialize", {{"capabilities", json::object()}, {"initializationOptions", options}});
}

json InProcessSession::request(const std::string& method, const json& params) {
  const int id = next_id_++;
  server_.receive(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
  for (const json& message : received_) {
    if (message.contains("id") && message["id"] == id) {
      EXPECT_FALSE(message.contains("error")) << method << ": " << message.dump();
      return message.value("result", json());
    }
  }
  ADD_FAILURE() << "no answer to " << method;
  return nullptr;
}

void InProcessSession::open(const std::string& uri, const std::string& text) {
  server_.receive(json{{"jsonrpc", "2.0"},
                       {"method", "textDocument/didOpen"},
                       {"params", {{"textDocument", {{"uri", uri}, {"version", version_++}, {"text", text}}}}}}
                      .dump(-1, ' ', false, json::error_handler_t::replace));
}

void InProcessSession::change(const std::string& uri, const std::string& text) {
  change_by(uri, json::array({{{"text", text}}}));
}

void InProcessSession::change_by(const std::string& uri, const json& changes) {
  server_.receive(json{{"jsonrpc", "2.0"},
                       {"method", "textDocument/didChange"},
                       {"params", {{"textDocument", {{"uri", uri}, {"version", version_++}}}, {"contentChanges", changes}}}}
                      .dump(-1, ' ', false, json::error_handler_t::replace));
}

json InProcessSession::diagnostics(const std::string& uri) {
  server_.publish_due(Server::Clock::time_point::max());
  for (auto it = received_.rbegin(); it != received_.rend(); ++it)
    if (it->value("method", "") == "textDocument/publishDiagnostics" && (*it)["params"]["uri"] == uri)
      return (*it)["params"]["diagnostics"];
  ADD_FAILURE() << "no diagnostics published for " << uri;
  return json::array();
}

std::string apply_edits(const std::string& text, const json& edits) {
  const LineIndex lines(text);
  struct Cut {
    std::size_t from, to;
    std::string with;
  };
  std::vector<Cut> cuts;
  const auto offset = [&](const json& position) {
    const int32_t line = position["line"].get<int32_t>();
    return lines.offset(line, lines.byte_column(line, position["character"].get<int32_t>()));
  };
  for (const json& edit : edits)
    cuts.push_back({offset(edit["range"]["start"]), offset(edit["range"]["end"]), edit["newText"].get<std::string>()});
  std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.from > b.from; });
  std::string result = text;
  for (const Cut& cut : cuts) result.replace(cut.from, cut.to - cut.from, cut.with);
  return result;
}

std::string temporary_file(const std::string& name, const std::string& bytes) {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravomac-lsp-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return std::filesystem::path(pattern);
  }();
  static const struct Remover {
    ~Remover() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } remover;
  const std::filesystem::path path = folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

}  // namespace korvlsp::test
