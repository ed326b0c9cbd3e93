// The law of incremental synchronisation, over every law macro: any
// sequence of range changes (positions in UTF-16 units, several changes to
// a message) gives the same text as the client holds and the same
// diagnostics as sending the whole text each time. The client's text is
// kept here in UTF-16, edited there and converted with iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <random>

#include "content_changes.h"
#include "in_process_session.h"
#include "source_text.h"
#include "support/law_corpus.h"
#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

std::optional<std::string> convert(const char* to, const char* from, const std::string& bytes) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  const bool ok = iconv(cd, &in, &in_left, &put, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

std::optional<std::u16string> utf16(const std::string& utf8) {
  const auto bytes = convert("UTF-16LE", "UTF-8", utf8);
  if (!bytes) return std::nullopt;
  std::u16string units(bytes->size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>((*bytes)[2 * i]) |
                                     static_cast<unsigned char>((*bytes)[2 * i + 1]) << 8);
  return units;
}

std::string utf8(const std::u16string& units) {
  std::string bytes;
  for (const char16_t u : units) {
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  }
  return convert("UTF-8", "UTF-16LE", bytes).value();
}

// An offset a client can name: not inside a CR LF or a surrogate pair.
bool is_place(const std::u16string& text, std::size_t at) {
  if (at == 0 || at >= text.size()) return true;
  if (text[at - 1] == u'\r' && text[at] == u'\n') return false;
  return !(text[at] >= 0xDC00 && text[at] <= 0xDFFF);
}

// The client's position of an offset: lines end at LF, CR LF or a lone CR.
json position_of(const std::u16string& text, std::size_t at) {
  int line = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) {
      ++line;
      start = i + 1;
    }
  }
  return {{"line", line}, {"character", at - start}};
}

const std::u16string pieces[] = {u"", u"ä", u"€", u"\U0001D11E", u"\r\n", u"\n", u"\r", u" ",
                                 u"INTEGER NEU\n", u"X", u"IF (", u"ENDIF\n", u"\"", u"// ", u"NEU = 1\n"};

class Edits {
 public:
  explicit Edits(unsigned seed) : random_(seed) {}

  // One change on the client's text, made there and returned as sent.
  json change(std::u16string& text) {
    std::size_t from = pick(text.size() + 1);
    std::size_t to = std::min(text.size(), from + pick(40));
    while (!is_place(text, from)) --from;
    while (!is_place(text, to)) ++to;
    const std::u16string& put = pieces[pick(std::size(pieces))];
    const json range = {{"start", position_of(text, from)}, {"end", position_of(text, to)}};
    text.replace(from, to - from, put);
    return {{"range", range}, {"text", utf8(put)}};
  }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

// The law macros as a client holds them; those iconv cannot take are left out.
std::vector<std::pair<std::string, std::u16string>> client_texts() {
  std::vector<std::pair<std::string, std::u16string>> texts;
  for (const korvtest::LawSource& source : korvtest::law_sources())
    if (const auto text = utf16(as_editor_text(source.bytes))) texts.emplace_back(source.base, *text);
  return texts;
}

TEST(IncrementalSyncLaw, RangeChangesGiveTheClientsText) {
  int changes = 0;
  for (auto [base, text] : client_texts()) {
    Edits edits(static_cast<unsigned>(std::hash<std::string>()(base)));
    std::string server_text = utf8(text);
    for (int message = 0; message < 40; ++message) {
      json sent = json::array();
      for (std::size_t k = 0, n = 1 + edits.pick(3); k < n; ++k) sent.push_back(edits.change(text));
      std::string why;
      const auto changed = apply_content_changes(server_text, sent, why);
      ASSERT_TRUE(changed) << base << ": " << why << "\n" << sent.dump();
      server_text = *changed;
      ASSERT_EQ(server_text, utf8(text)) << base << " after " << sent.dump();
      changes += static_cast<int>(sent.size());
    }
  }
  EXPECT_GT(changes, 1000);
}

json without_uri(json diagnostics) {
  for (json& d : diagnostics)
    if (d.contains("relatedInformation"))
      for (json& r : d["relatedInformation"]) r["location"]["uri"] = "";
  return diagnostics;
}

TEST(IncrementalSyncLaw, RangeChangesGiveTheDiagnosticsOfTheWholeText) {
  InProcessSession session(law_definition_file());
  int compared = 0;
  for (auto [base, text] : client_texts()) {
    const std::string by_range = "file:///law/range/" + base + ".M2S";
    const std::string whole = "file:///law/whole/" + base + ".M2S";
    session.open(by_range, utf8(text));
    session.open(whole, utf8(text));
    Edits edits(static_cast<unsigned>(std::hash<std::string>()(base)) + 1);
    for (int message = 0; message < 12; ++message) {
      json sent = json::array();
      for (std::size_t k = 0, n = 1 + edits.pick(3); k < n; ++k) sent.push_back(edits.change(text));
      session.change_by(by_range, sent);
      session.change(whole, utf8(text));
      if (message % 4 != 3) continue;
      ASSERT_EQ(without_uri(session.diagnostics(by_range)), without_uri(session.diagnostics(whole)))
          << base << " after " << sent.dump();
      ++compared;
    }
  }
  EXPECT_GT(compared, 30);
}

}  // namespace
}  // namespace korvlsp::test
