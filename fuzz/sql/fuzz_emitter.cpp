// libFuzzer target: what parses must either translate for SQLite or raise
// dbe::DatabaseError, against an in-memory schema like the tests' fixture
// (no database needed, so every input runs in microseconds).
#include <cstdint>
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
    auto add = [&](const std::string& name, std::vector<orasql::ColumnDef> columns) {
      tables_[name] = orasql::TableSchema{name, std::move(columns)};
    };
    add("ORBEX_FIS__EMPRESA", {{"CODIGO_EMPRESA", SqlType::Number, {}, true}, {"RAZAO_SOCIAL", SqlType::Text, {}, true},
                               {"LOGOTIPO", SqlType::Blob, {}, false}});
    add("ORBEX_VEN__INVOICE", {{"ID_INVOICE", SqlType::Number, {}, true}, {"NUMERO_INVOICE", SqlType::Text, {}, false},
                               {"DATA_BL", SqlType::Date, {}, false}, {"CODIGO_EMPRESA_FATURAMENTO", SqlType::Number, {}, false}});
    add("T", {{"A", SqlType::Number, {}, false}, {"B", SqlType::Text, {}, false}, {"C", SqlType::Date, {}, false}});
    add("U", {{"A", SqlType::Number, {}, false}, {"D", SqlType::Clob, {}, false}});
  }
  std::optional<orasql::TableSchema> FindTable(const std::string& target_name) override {
    auto it = tables_.find(target_name);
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
  try {
    orasql::StmtPtr stmt = orasql::Parse(text);
    orasql::EmitSqlite(*stmt, schema);
  } catch (const dbe::DatabaseError&) {
    // refused with a message: what a statement outside the subset must give
  }
  return 0;
}
