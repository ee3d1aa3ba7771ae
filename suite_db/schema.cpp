// Running the schema files and loading the data files.
#include "suite_db/schema.h"

#include <algorithm>
#include <cctype>

#include "platform/db/database_error.h"
#include "suite_db/password_hash.h"
#include "suite_db/resources.h"

namespace suitedb {
namespace {

bool IsBlank(std::string_view s) {
  // A statement made of blanks and comments only.
  size_t i = 0;
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s.substr(i, 2) == "--") {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.substr(i, 2) == "/*") {
      const size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else {
      return false;
    }
  }
  return true;
}

bool IsIndexOrViewFile(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return name >= "80";
}

}  // namespace

std::vector<std::string> SplitStatements(std::string_view script) {
  std::vector<std::string> out;
  size_t start = 0;
  size_t i = 0;
  auto flush = [&](size_t end) {
    std::string_view piece = script.substr(start, end - start);
    if (!IsBlank(piece)) out.emplace_back(piece);
  };
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\'' || c == '"') {
      // Quoted text or identifier; a doubled quote stays inside.
      ++i;
      while (i < script.size()) {
        if (script[i] == c) {
          if (i + 1 < script.size() && script[i + 1] == c) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
    } else if (script.substr(i, 2) == "--") {
      while (i < script.size() && script[i] != '\n') ++i;
    } else if (script.substr(i, 2) == "/*") {
      const size_t end = script.find("*/", i + 2);
      i = end == std::string_view::npos ? script.size() : end + 2;
    } else if (c == ';') {
      flush(i);
      start = ++i;
    } else {
      ++i;
    }
  }
  flush(script.size());
  return out;
}

void RunSchemaFile(Target& target, std::string_view path) {
  for (const std::string& statement : SplitStatements(Resource(path))) {
    try {
      RunOracle(target, statement);
    } catch (const dbe::DatabaseError& e) {
      throw dbe::DatabaseError(e.Code(), std::string(path) + ": " + e.Message());
    }
  }
}

void CreateTables(Target& target) {
  for (const std::string& path : ResourcesUnder("schema/", ".sql")) {
    if (!IsIndexOrViewFile(path)) RunSchemaFile(target, path);
  }
}

void CreateIndexesAndViews(Target& target) {
  for (const std::string& path : ResourcesUnder("schema/", ".sql")) {
    if (IsIndexOrViewFile(path)) RunSchemaFile(target, path);
  }
}

std::string TableOfDataFile(std::string_view path) {
  std::string_view name = path.substr(path.rfind('/') + 1);
  name = name.substr(0, name.rfind(".tsv"));
  std::string table(name);
  std::transform(table.begin(), table.end(), table.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return table;
}

void LoadDataFile(Target& target, std::string_view path) {
  const TsvTable data = ParseTsv(Resource(path), path);
  TableWriter writer(target, TableOfDataFile(path), data.header);
  std::vector<dbe::Value> row;
  for (const auto& fields : data.rows) {
    row.clear();
    for (const auto& f : fields) row.push_back(f ? dbe::Value(*f) : dbe::Value());
    writer.Insert(row);
  }
}

void LoadReferenceData(Target& target) {
  for (const std::string& path : ResourcesUnder("data/reference/", ".tsv")) LoadDataFile(target, path);
}

void SetRolePassword(Target& target, const std::string& role, const std::string& password,
                     const std::string& salt) {
  const PasswordHash h = HashPassword(password, salt);
  RunOracle(target, "DELETE FROM ORBEX.FUNCAO_SENHA WHERE NOME_FUNCAO = :role", {{"role", dbe::Value(role)}});
  TableWriter writer(target, "ORBEX.FUNCAO_SENHA", {"NOME_FUNCAO", "SAL", "ITERACOES", "HASH_SENHA"});
  writer.Insert({dbe::Value(role), dbe::Value(h.salt_hex),
                 dbe::Value(static_cast<std::int64_t>(h.iterations)), dbe::Value(h.hash_hex)});
}

}  // namespace suitedb
