// Running the console's statements.
#include "tools/orbex-sql/sql_console.h"

#include <cctype>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tools/orbex-sql/tsv_output.h"

namespace orbexsql {
namespace {

// Strips spaces, tabs, CR and LF from both ends; a string made only of these gives "".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Collects the leading letters after trimming and uppercases them, stopping at the first
// non-letter: "  select*from t" gives "SELECT", and "1 row" gives "".
std::string FirstWord(const std::string& s) {
  std::string word;
  for (char c : Trim(s)) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return word;
}

}  // namespace

// Splits at the first '=', so the value may itself contain '='. For "d:date=2024-05-31" the name
// is "d" and the type is "date"; ":x=1" keeps ":x" as a text name because the colon is at position
// 0, and "=1" is rejected as having an empty name.
ParamArg ParseParamArg(const std::string& text) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw std::invalid_argument("--param needs NAME=VALUE, NAME:number=VALUE or NAME:date=YYYY-MM-DD, not '" +
                                text + "'");
  }
  ParamArg p;
  std::string head = text.substr(0, eq);
  const std::string value = text.substr(eq + 1);
  std::string type = "text";
  if (const auto colon = head.find(':'); colon != std::string::npos && colon > 0) {
    type = head.substr(colon + 1);
    head = head.substr(0, colon);
  }
  p.name = head;
  if (type == "text") {
    p.value = dbe::Value(value);
  } else if (type == "number") {
    size_t used = 0;
    double v = 0;
    // A value that cannot be parsed, or parses only partly ("1.5x" uses 3 of its 4 characters), is
    // rejected; the catch also turns out-of-range values into that same rejection.
    try {
      v = std::stod(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != value.size()) {
      throw std::invalid_argument("parameter " + p.name + ": '" + value +
                                  "' is not a number (use a dot for decimals)");
    }
    p.value = dbe::Value(v);
    p.type = dbe::FieldType::Float;
  } else if (type == "date") {
    const auto d = dbe::DateTime::FromIso(value);
    if (!d)
      throw std::invalid_argument("parameter " + p.name + ": '" + value +
                                  "' is not a date YYYY-MM-DD[ HH:MM:SS]");
    p.value = dbe::Value(*d);
    p.type = dbe::FieldType::DateTime;
  } else {
    throw std::invalid_argument("parameter " + p.name + ": unknown type '" + type +
                                "' (text, number or date)");
  }
  return p;
}

std::vector<std::string> SplitScript(const std::string& script) {
  std::vector<std::string> out;
  std::string current;
  auto flush = [&] {
    if (!Trim(current).empty()) out.push_back(Trim(current));
    current.clear();
  };
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Whether the text is a block is decided by the first word of the statement being collected,
    // or of this line when nothing is collected yet, so every line of a BEGIN or DECLARE block
    // keeps block status.
    const std::string word = FirstWord(current.empty() ? line : current);
    const bool block = word == "BEGIN" || word == "DECLARE";
    // A "/" line closes whatever is pending, block or not, and is itself dropped.
    if (Trim(line) == "/") {
      flush();
      continue;
    }
    current += line;
    current += '\n';
    const std::string t = Trim(line);
    // For a plain statement, a line ending in ';' closes it: "SELECT 1 FROM dual;" gives "SELECT 1
    // FROM dual". Inside a block the semicolons stay in the text.
    if (!block && !t.empty() && t.back() == ';') {
      current = Trim(current);
      current.pop_back();  // the terminator is the console's, not the statement's
      flush();
    }
  }
  // Text left with no terminator at the end becomes the last statement.
  flush();
  return out;
}

long long RunStatement(const std::string& statement, const std::vector<ParamArg>& params, std::ostream& out) {
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(statement);
  for (const ParamArg& p : params) {
    // A parameter the statement does not use is left out: a script's statements use different ones.
    if (dbe::Param* param = q.GetParams().FindParam(p.name)) {
      // Each parameter is bound according to the type that ParseParamArg gave it; String, the
      // default, binds the text.
      switch (p.type) {
        case dbe::FieldType::Float:
          param->SetAsFloat(*p.value.IfFloat());
          break;
        case dbe::FieldType::DateTime:
          param->SetAsDateTime(*p.value.IfDateTime());
          break;
        default:
          param->SetAsString(*p.value.IfText());
          break;
      }
    }
  }
  // When the database and its translator can be found, the translator decides whether the
  // statement returns rows; otherwise only statements starting with SELECT are opened as queries.
  dbe::Database* db = dbe::Engine::Instance().DefaultSession().FindDatabase("Data_Base");
  dbe::StatementTranslator* translator = db ? db->Translator() : nullptr;
  const bool rows = translator ? translator->Translate(statement, db->GetConnection())->returns_rows
                               : FirstWord(statement) == "SELECT";
  if (!rows) {
    q.ExecSQL();
    return q.RowsAffected();
  }
  q.SetUniDirectional(true);  // one pass over what may be a large result
  q.Open();
  // A header line of field names separated by tabs comes first, and then one line per row; the
  // count covers the data rows only.
  for (int c = 0; c < q.FieldCount(); ++c) out << (c ? "\t" : "") << q.Fields(c).FieldName();
  out << '\n';
  long long count = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    for (int c = 0; c < q.FieldCount(); ++c) out << (c ? "\t" : "") << FormatValue(q.Fields(c).AsVariant());
    out << '\n';
    ++count;
  }
  return count;
}

}  // namespace orbexsql
