// Golden tests: every statement the module sends, translated for SQLite and
// for PostgreSQL and run on the fixture database of each. Each golden/NAME.sql
// has NAME.expected (SQLite) and NAME.pg.expected (PostgreSQL) beside it with
// the translation and the rows. Regenerate after a reviewed change:
//   ORBEX_UPDATE_GOLDEN=1 ctest -R orasql_golden_tests
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/db/query.h"
#include "platform/sql/oracle_translator.h"
#include "tests/sql/oracle_fixture.h"

namespace sqltest {
namespace {

namespace fs = std::filesystem;

// Parameters bound as the module binds them, by statement.
void BindFor(const std::string& name, dbe::Query& q) {
  auto date = [](int y, int m, int d) { return dbe::DateTime::FromParts(y, m, d); };
  if (auto* p = q.GetParams().FindParam("empresa")) p->SetAsFloat(2);
  if (auto* p = q.GetParams().FindParam("1")) p->SetAsString(name == "busca_valor" ? "007" : "ORA-00001: chave duplicada");
  if (auto* p = q.GetParams().FindParam("WordSearch")) p->SetAsString("%VENDA%");
  if (auto* p = q.GetParams().FindParam("codigo_empresa")) p->SetAsFloat(name == "report_billing_distinct" ? 1 : 0);
  if (auto* p = q.GetParams().FindParam("natureza_operacao")) p->SetAsString(name == "report_billing_distinct" ? "7" : "0");
  if (auto* p = q.GetParams().FindParam("data_inicial")) p->SetAsDateTime(date(2024, 3, 1));
  if (auto* p = q.GetParams().FindParam("data_final")) p->SetAsDateTime(date(2024, 4, 30));
}

std::string Render(Engine engine, const std::string& name, const std::string& text) {
  OracleFixture db(engine);
  auto translation = orasql::OracleTranslator().Translate(text, db.Connection());
  std::string out = "-- translation\n";
  for (const auto& s : translation->statements) out += s + "\n";
  out += std::string("-- atomic: ") + (translation->atomic ? "yes" : "no") +
         ", returns rows: " + (translation->returns_rows ? "yes" : "no") + "\n";
  if (!translation->columns.empty()) {
    out += "-- columns:";
    for (const auto& c : translation->columns) out += " " + c.name + ":" + dbe::FieldTypeName(c.type);
    out += "\n";
  }
  if (translation->run_itself) out += "-- carried out by the front end, in round trips of its own\n";
  dbe::Query q;
  q.SetDatabaseName(db.Name());
  q.SQL().SetText(text);
  BindFor(name, q);
  if (translation->returns_rows) {
    q.Open();
    out += "-- fields:";
    for (int i = 0; i < q.FieldCount(); ++i)
      out += " " + q.Fields(i).FieldName() + ":" + dbe::FieldTypeName(q.Fields(i).DataType());
    out += "\n-- rows\n";
    for (q.First(); !q.Eof(); q.Next()) out += RowText(q) + "\n";
  } else {
    q.ExecSQL();
    out += "-- rows affected: " + std::to_string(q.RowsAffected()) + "\n";
    for (const auto& call : db.Calls()) out += "-- call: " + call + "\n";
  }
  return out;
}

class Golden : public ::testing::TestWithParam<std::tuple<Engine, std::string>> {};

TEST_P(Golden, TranslationAndRowsMatchTheGoldenFile) {
  const fs::path dir = fs::path(SourceDir()) / "tests/sql/golden";
  const auto& [engine, name] = GetParam();
  const std::string actual = Render(engine, name, ReadFile((dir / (name + ".sql")).string()));
  const fs::path expected_path = dir / (name + (engine == Engine::Sqlite ? ".expected" : ".pg.expected"));
  if (std::getenv("ORBEX_UPDATE_GOLDEN")) {
    std::ofstream(expected_path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(expected_path)) << "no golden file; run with ORBEX_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, ReadFile(expected_path.string()));
}

std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(SourceDir()) / "tests/sql/golden"))
    if (entry.path().extension() == ".sql") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(ModuleStatements, Golden,
                         ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::ValuesIn(GoldenNames())),
                         [](const ::testing::TestParamInfo<std::tuple<Engine, std::string>>& row) {
                           return std::string(EngineName(std::get<0>(row.param))) + "_" + std::get<1>(row.param);
                         });

}  // namespace
}  // namespace sqltest
