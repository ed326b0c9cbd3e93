// The server driven in-process, for the laws that run over many macros: the
// same messages as over pipes, without a program start per macro.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server.h"

namespace korvlsp::test {

class InProcessSession {
 public:
  // Initialized with this definition file (empty: none given).
  explicit InProcessSession(const std::string& definition_file);

  // The answer's result; an error answer fails the test.
  nlohmann::json request(const std::string& method, const nlohmann::json& params);
  void open(const std::string& uri, const std::string& text);
  void change(const std::string& uri, const std::string& text);
  // A didChange with these contentChanges.
  void change_by(const std::string& uri, const nlohmann::json& changes);
  // The diagnostics last published for the document, once all are due.
  nlohmann::json diagnostics(const std::string& uri);

 private:
  Server server_;
  std::vector<nlohmann::json> received_;
  int next_id_ = 1;
  int version_ = 1;
};

// The text after applying a rename's or formatting's edits (ranges in UTF-16
// units of the original text's lines).
std::string apply_edits(const std::string& text, const nlohmann::json& edits);

// A temporary file with these bytes, removed at the end of the test program.
std::string temporary_file(const std::string& name, const std::string& bytes);

}  // namespace korvlsp::test
