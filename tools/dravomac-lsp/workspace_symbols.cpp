#include "workspace_symbols.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "input_file.h"
#include "terminal_text.h"
#include "protocol.h"
#include "source_names.h"
#include "text_positions.h"

namespace korvlsp {

namespace {

constexpr int symbol_function = 12;
constexpr int symbol_key = 20;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool is_source_name(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".M2S";
}

bool contains_ignoring_case(const std::string& name, const std::string& query) {
  const auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  return std::search(name.begin(), name.end(), query.begin(), query.end(), same) != name.end();
}

}  // namespace

std::string path_of_uri(const std::string& uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return {};
  std::string path;
  for (std::size_t i = scheme.size(); i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && hex_value(uri[i + 1]) >= 0 && hex_value(uri[i + 2]) >= 0) {
      path += static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  return path.empty() || path[0] != '/' ? std::string() : path;
}

std::string uri_of_path(const std::string& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += hex[u >> 4];
      uri += hex[u & 0xF];
    }
  }
  return uri;
}

Workspace::Workspace() = default;

void Workspace::take_folders(const nlohmann::json& params) {
  folders_.clear();
  if (!params.is_object()) return;
  const auto add = [&](const nlohmann::json& uri) {
    if (!uri.is_string()) return;
    const std::string path = path_of_uri(uri.get<std::string>());
    if (!path.empty()) folders_.emplace_back(path);
  };
  if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
    for (const nlohmann::json& folder : params["workspaceFolders"])
      if (folder.is_object() && folder.contains("uri")) add(folder["uri"]);
  }
  if (folders_.empty() && params.contains("rootUri")) add(params["rootUri"]);
}

std::vector<Workspace::Symbol> Workspace::symbols_of(const std::string& path, const Definitions& definitions) const {
  std::string why;
  const std::optional<std::string> text = korvtools::read_input_file(path, limits_.file_bytes, why);
  if (!text) return {};
  // A Windows-1252 file is compiled as it is; its columns count one unit a
  // byte, as the client counts its characters.
  const dravo::CompileResult compiled =
      dravo::compile_source(*text, definitions.file(), {.index = true, .listing = false});
  const LineIndex lines(*text);
  std::vector<Symbol> symbols;
  for (const dravo::DeclaredName& name : compiled.index.names) {
    if (name.kind != dravo::NameKind::macro && name.kind != dravo::NameKind::label) continue;
    if (!is_declared(name)) continue;
    // The compiler keeps names in Windows-1252.
    symbols.push_back({korv::terminal_text_cp1252(name.name), name.kind == dravo::NameKind::macro ? symbol_function : symbol_key,
                       lsp_range(lines, defining_span(name))});
  }
  return symbols;
}

nlohmann::json Workspace::symbols(const std::string& query, const Definitions& definitions) {
  nlohmann::json found = nlohmann::json::array();
  std::map<std::string, Source> seen;
  std::size_t entries = 0;
  for (const std::filesystem::path& folder : folders_) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (++entries > limits_.entries || seen.size() >= limits_.files) break;
      const std::filesystem::directory_entry& entry = *it;
      std::error_code status_ec;
      // Links are not followed: a linked file or folder is not the workspace's own.
      if (entry.symlink_status(status_ec).type() != std::filesystem::file_type::regular || !is_source_name(entry.path()))
        continue;
      const std::uintmax_t size = entry.file_size(status_ec);
      const std::filesystem::file_time_type time = entry.last_write_time(status_ec);
      if (status_ec || size > limits_.file_bytes) continue;
      const std::string path = entry.path().string();
      if (seen.count(path) != 0) continue;
      const auto known = sources_.find(path);
      if (known != sources_.end() && known->second.size == size && known->second.time == time) {
        seen[path] = std::move(known->second);
      } else {
        seen[path] = Source{size, time, symbols_of(path, definitions)};
      }
      for (const Symbol& s : seen[path].symbols) {
        if (!contains_ignoring_case(s.name, query)) continue;
        found.push_back({{"name", s.name},
                         {"kind", s.kind},
                         {"location", {{"uri", uri_of_path(path)}, {"range", s.range}}},
                         {"containerName", entry.path().filename().string()}});
      }
    }
  }
  sources_ = std::move(seen);
  return found;
}

}  // namespace korvlsp
