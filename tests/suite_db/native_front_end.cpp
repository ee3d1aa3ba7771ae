// Word-level rewriting for the test stand-in of the Oracle front end.
#include "tests/suite_db/native_front_end.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/db/database_error.h"

namespace testsupport {
namespace {

struct Tok {
  enum Kind { Word, Quoted, Other } kind;
  std::string text;
};

std::vector<Tok> Lex(std::string_view s) {
  std::vector<Tok> out;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (s.substr(i, 2) == "--") {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.substr(i, 2) == "/*") {
      const size_t e = s.find("*/", i + 2);
      i = e == std::string_view::npos ? s.size() : e + 2;
    } else if (c == '\'') {
      size_t j = i + 1;
      while (j < s.size() && !(s[j] == '\'' && (j + 1 >= s.size() || s[j + 1] != '\''))) j += s[j] == '\'' ? 2 : 1;
      out.push_back({Tok::Quoted, std::string(s.substr(i, j + 1 - i))});
      i = j + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$' ||
                              static_cast<unsigned char>(s[j]) >= 0x80))
        ++j;
      out.push_back({Tok::Word, std::string(s.substr(i, j - i))});
      i = j;
    } else if (c == ':' && i + 1 < s.size() && (std::isalnum(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '_')) {
      size_t j = i + 1;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      out.push_back({Tok::Other, std::string(s.substr(i, j - i))});
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      out.push_back({Tok::Other, std::string(s.substr(i, j - i))});
      i = j;
    } else {
      std::string op(1, c);
      if (i + 1 < s.size() && (op == "|" || op == "<" || op == ">" || op == "!") &&
          (s[i + 1] == '|' || s[i + 1] == '=' || s[i + 1] == '>'))
        op += s[i + 1];
      out.push_back({Tok::Other, op});
      i += op.size();
    }
  }
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const std::set<std::string> kSchemas = {"ORBEX", "ORBEX_FIS", "ORBEX_MAT", "ORBEX_VEN", "ORBEX_FIN"};

/// Rewrites one statement's tokens (no blocks) into SQLite text.
std::string Emit(const std::vector<Tok>& t, size_t from, size_t to, bool call_statement) {
  std::string out;
  auto add = [&out](const std::string& s) {
    if (!out.empty()) out += ' ';
    out += s;
  };
  if (call_statement) add("SELECT");
  for (size_t i = from; i < to; ++i) {
    const Tok& k = t[i];
    if (k.kind != Tok::Word) {
      add(k.text);
      continue;
    }
    const std::string u = Upper(k.text);
    const bool after_dot = i > from && t[i - 1].text == ".";
    if (!after_dot && kSchemas.count(u) && i + 2 < to && t[i + 1].text == ".") {
      std::string name = u + "__" + Upper(t[i + 2].text);
      size_t j = i + 3;
      int parts = 2;
      if (j + 1 < to && t[j].text == "." && t[j + 1].kind == Tok::Word) {
        name += "__" + Upper(t[j + 1].text);
        j += 2;
        ++parts;
      }
      const bool called = j < to && t[j].text == "(";
      add(name);
      if (!called && (parts == 3 || call_statement)) out += "()";
      i = j - 1;
      continue;
    }
    if (u == "DUAL" && i > from && Upper(t[i - 1].text) == "FROM") {
      out.resize(out.size() - 5);  // drop " FROM"
      continue;
    }
    if (!after_dot && u == "SYSDATE") { add("ORASQL_SYSDATE()"); continue; }
    if (!after_dot && u == "USER" && !(i + 1 < to && t[i + 1].text == "(")) { add("ORASQL_USER()"); continue; }
    if (u == "DELETE" && i + 1 < to && Upper(t[i + 1].text) != "FROM") { add("DELETE FROM"); continue; }
    add(k.text);
  }
  if (call_statement && out.back() != ')') out += "()";
  return out;
}

}  // namespace

std::shared_ptr<const dbe::Translation> NativeFrontEnd::Translate(std::string_view text, dbe::Connection&) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(text); it != cache_.end()) return it->second;
  }
  auto tr = std::make_shared<dbe::Translation>();
  const std::vector<Tok> t = Lex(text);
  if (t.empty()) throw dbe::DatabaseError(dbe::kErrTranslation, "empty statement");
  const std::string first = Upper(t[0].text);
  if (first == "BEGIN") {
    tr->atomic = true;
    size_t start = 1;
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i].text != ";") continue;
      if (start < i && Upper(t[start].text) != "END") {
        const std::string head = Upper(t[start].text);
        const bool dml = head == "INSERT" || head == "UPDATE" || head == "DELETE" || head == "SELECT";
        tr->statements.push_back(Emit(t, start, i, !dml));
      }
      start = i + 1;
    }
  } else if (first == "SET" && t.size() >= 6 && Upper(t[1].text) == "ROLE") {
    tr->statements.push_back("SELECT ORASQL_SET_ROLE('" + Upper(t[2].text) + "', :__secret1)");
    tr->hidden_binds.emplace_back("__secret1", dbe::Value(t[5].text));
    tr->carries_secret = true;
  } else {
    size_t end = t.size();
    while (end > 0 && t[end - 1].text == ";") --end;
    tr->statements.push_back(Emit(t, 0, end, false));
    tr->returns_rows = first == "SELECT";
  }
  std::lock_guard lock(mutex_);
  cache_.emplace(std::string(text), tr);
  return tr;
}

}  // namespace testsupport
