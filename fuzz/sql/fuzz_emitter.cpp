// libFuzzer target: what parses must either translate or raise
// dbe::DatabaseError, for SQLite and for PostgreSQL alike (one refusing what
// the other takes is a failure), against an in-memory schema like the tests'
// fixture (no database needed, so every input runs in microseconds).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/db/database_error.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/emitter.h"
#include "platform/sql/parser.h"

namespace {

class FixedSchema : public orasql::SchemaSource {
 public:
  FixedSchema() {
    using orasql::SqlType;
    // Unique keys too, so that the reshaping of grouped blocks and totals runs.
    auto add = [&](const std::string& name, std::vector<orasql::ColumnDef> columns, std::vector<std::string> key = {}) {
      tables_[name] = orasql::TableSchema{name, std::move(columns), {}};
      if (!key.empty()) tables_[name].unique_keys.push_back(std::move(key));
    };
    add("ORBEX_FIS.EMPRESA", {{"CODIGO_EMPRESA", SqlType::Number, {}, true}, {"RAZAO_SOCIAL", SqlType::Text, {}, true},
                               {"LOGOTIPO", SqlType::Blob, {}, false}},
        {"CODIGO_EMPRESA"});
    add("ORBEX_VEN.INVOICE", {{"ID_INVOICE", SqlType::Number, {}, true}, {"NUMERO_INVOICE", SqlType::Text, {}, false},
                               {"DATA_BL", SqlType::Date, {}, false}, {"CODIGO_EMPRESA_FATURAMENTO", SqlType::Number, {}, false}},
        {"ID_INVOICE"});
    add("T", {{"A", SqlType::Number, {}, false}, {"B", SqlType::Text, {}, false}, {"C", SqlType::Date, {}, false}});
    add("U", {{"A", SqlType::Number, {}, true}, {"D", SqlType::Clob, {}, false}}, {"A"});
  }
  std::optional<orasql::TableSchema> FindTable(const std::string& schema, const std::string& table) override {
    auto it = tables_.find(schema.empty() ? table : schema + "." + table);
    if (it == tables_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, orasql::TableSchema> tables_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FixedSchema schema;
  static bool registered = [] {
    orasql::Catalogue::Instance().Register(orasql::Routine{"S.PKG.F", orasql::SqlType::Number, false, 0, 2});
    orasql::Catalogue::Instance().Register(orasql::Routine{"S.P", orasql::SqlType::Unknown, true, 0, -1});
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  orasql::StmtPtr stmt;
  try {
    stmt = orasql::Parse(text);
  } catch (const dbe::DatabaseError&) {
    return 0;  // refused with a message: what a statement outside the subset must give
  }
  // Both targets share the analysis: they must refuse the same statements with the same message.
  std::string refusals[2];
  for (int target = 0; target < 2; ++target) {
    try {
      if (target == 0) orasql::EmitSqlite(*stmt, schema);
      else orasql::EmitPostgres(*stmt, schema);
    } catch (const dbe::DatabaseError& e) {
      refusals[target] = std::string("refused: ") + e.what();
    }
  }
  if (refusals[0] != refusals[1]) {
    std::fprintf(stderr, "SQLite: %s\nPostgreSQL: %s\n", refusals[0].c_str(), refusals[1].c_str());
    std::abort();
  }
  return 0;
}
