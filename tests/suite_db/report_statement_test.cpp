// The export-sales report statement, with its markers rewritten as the
// filter form does, run on a generated database and checked row by row and
// total by total against the report computed independently from the raw rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/db/database_error.h"
#include "tests/suite_db/report_model.h"

namespace testsupport {
namespace {

using dbe::Value;

std::string ReadStatement(const std::string& name) {
  const auto path = SourceDir() / "reports" / "export_sales" / "statements" / name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReplaceAll(std::string text, const std::string& marker, const std::string& by) {
  for (size_t pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, pos + by.size())) {
    text.replace(pos, marker.size(), by);
  }
  return text;
}

/// The statement as the form's before-open handler leaves it.
std::string ReportStatement(const ReportFilters& f) {
  std::string sql = ReadStatement("Q_Relatorio.sql");
  sql = ReplaceAll(sql, "/*FILTRO*/",
                   f.by_bill_of_lading ? "AND I.data_bl between :data_inicial and :data_final"
                                       : "AND N.data_emissao between :data_inicial and :data_final");
  if (f.every_movement) {
    sql = ReplaceAll(sql, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", "");
    sql = ReplaceAll(sql, "/*IMP_NUM_CTR_CAMBIO_ID*/", " X.Id_Movimento_Contrato_Cambio, ");
    sql = ReplaceAll(sql, "/*IMP_NUM_CTR_CAMBIO_ID_ORDER*/", ", X.Id_Movimento_Contrato_Cambio ");
    sql = ReplaceAll(sql, "/*IMP_NUM_CTR_CAMBIO*/", " X.numero_contrato_aplicacao, ");
  } else {
    sql = ReplaceAll(sql, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", " distinct ");
  }
  return sql;
}

std::string Norm(const Value& v) {
  char buf[64];
  switch (v.GetKind()) {
    case Value::Kind::Null:
      return "~";
    case Value::Kind::Integer:
    case Value::Kind::Float:
      std::snprintf(buf, sizeof buf, "%.4f", v.AsFloat() == 0 ? 0.0 : v.AsFloat());
      return buf;
    case Value::Kind::DateTime:
      return v.IfDateTime()->ToIso();
    default:
      return v.AsString();
  }
}

/// Rows of Norm'ed cells, equal cell by cell; numbers may differ in the last
/// printed place: a server computes in decimals, the model in doubles, and a
/// value half way between two places rounds either way.
bool SameRow(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::istringstream x(a), y(b);
  std::string u, v;
  while (std::getline(x, u, '|')) {
    if (!std::getline(y, v, '|')) return false;
    if (u == v) continue;
    char* end_u = nullptr;
    char* end_v = nullptr;
    const double du = std::strtod(u.c_str(), &end_u);
    const double dv = std::strtod(v.c_str(), &end_v);
    if (u.empty() || v.empty() || *end_u || *end_v || std::abs(du - dv) > 1.5e-4) return false;
  }
  return !std::getline(y, v, '|');
}

const char* kTotals[][2] = {
    {"VALOR_COMISSAO_GERAL", "VALOR_COMISSAO"}, {"VALOR_ADIANTAMENTO_GERAL", "VALOR_ADIANTAMENTO"},
    {"VALOR_LIQUIDO_GERAL", "VALOR_LIQUIDO"},   {"VALOR_NOTA_MOEDA_GERAL", "VALOR_NOTA_MOEDA"},
    {"PESO_LIQUIDO_GERAL", "PESO_LIQUIDO"},     {"VALOR_NOTA_GERAL", "VALOR_NOTA"}};

/// The columns that belong to an exchange-contract movement: without them a
/// row is its printed line (note, documents, values).
const char* kMovementColumns[] = {"ID_MOVIMENTO_CONTRATO_CAMBIO", "ADIANTAMENTO", "VALOR_ADIANTAMENTO_CONTRATO",
                                  "NUMERO_CONTRATO_ADIANTAMENTO", "CODIGO_BANCO_ADIANTAMENTO",
                                  "OBSERVACAO_ADIANTAMENTO",      "NUMERO_CONTRATO_APLICACAO",
                                  "CODIGO_BANCO_APLICACAO",       "OBSERVACAO_APLICACAO"};

/// The grand totals by their rule, from report rows: each printed line's
/// currency value, weight, commission and net value once (the movement join
/// repeats a line once per movement), each note's value once, each
/// invoice's advance once.
std::map<std::string, double> IndependentTotals(const std::vector<ReportRow>& rows) {
  std::map<std::string, double> totals;
  std::set<std::string> lines, notes, invoices;
  auto number = [](const ReportRow& r, const char* column) {
    const Value& v = r.at(column);
    return v.IsNull() ? 0.0 : v.AsFloat();
  };
  for (const ReportRow& r : rows) {
    std::string line;
    for (const auto& [column, value] : r) {
      if (std::find(std::begin(kMovementColumns), std::end(kMovementColumns), column) == std::end(kMovementColumns))
        line += column + "=" + Norm(value) + "|";
    }
    if (lines.insert(line).second) {
      for (const char* c : {"VALOR_NOTA_MOEDA", "PESO_LIQUIDO", "VALOR_COMISSAO", "VALOR_LIQUIDO"})
        totals[std::string(c) + "_GERAL"] += number(r, c);
    }
    if (notes.insert(Norm(r.at("CODIGO_EMPRESA")) + "|" + Norm(r.at("NOTA_SAIDA"))).second)
      totals["VALOR_NOTA_GERAL"] += number(r, "VALOR_NOTA");
    if (invoices.insert(Norm(r.at("ID_INVOICE"))).second)
      totals["VALOR_ADIANTAMENTO_GERAL"] += number(r, "VALOR_ADIANTAMENTO");
  }
  for (const auto& t : kTotals) totals.emplace(t[0], 0.0);
  return totals;
}

struct ReportCase {
  const char* name;
  ReportFilters filters;
  bool expect_rows = true;
  bool one_day_from_data = false;  ///< the period becomes the first bill-of-lading day with invoices
};
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

dbe::DateTime Day(int y, int m, int d) {
  return dbe::DateTime::FromParts(y, m, d);
}

class ReportStatementTest : public testing::TestWithParam<ReportCase> {
 protected:
  static void SetUpTestSuite() {
    session_ = new SuiteSession();
    model_ = new ReportModel(*session_);
  }
  static void TearDownTestSuite() {
    delete model_;
    delete session_;
  }
  static SuiteSession* session_;
  static ReportModel* model_;
};
SuiteSession* ReportStatementTest::session_ = nullptr;
ReportModel* ReportStatementTest::model_ = nullptr;

TEST_P(ReportStatementTest, RowsAndTotalsMatchTheRawData) {
  ReportFilters f = GetParam().filters;
  if (GetParam().one_day_from_data) {
    const auto day = session_->NativeRows(
        "SELECT DATA_BL FROM ORBEX_VEN__INVOICE WHERE DATA_BL IS NOT NULL AND CODIGO_EMPRESA_FATURAMENTO = 1 "
        "ORDER BY ID_INVOICE LIMIT 1 OFFSET 20")[0][0];
    f.from = f.to = *dbe::DateTime::FromIso(day.AsString());
  }
  const auto columns = ReportColumns(f.every_movement);
  const ExpectedReport expected = model_->Compute(f);

  dbe::Database& db = session_->Db();
  dbe::Query query(&db.GetSession());
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(ReportStatement(f));
  query.ParamByName("codigo_empresa").SetAsFloat(f.company);
  query.ParamByName("natureza_operacao").SetAsString(f.nature);
  query.ParamByName("data_inicial").SetAsDateTime(f.from);
  query.ParamByName("data_final").SetAsDateTime(f.to);
  query.Open();

  std::vector<std::string> actual_rows, expected_rows;
  std::vector<std::string> order_keys;
  std::map<std::string, std::string> totals;
  for (query.First(); !query.Eof(); query.Next()) {
    std::string row;
    for (const auto& c : columns) row += Norm(query.FieldByName(c).AsVariant()) + "|";
    actual_rows.push_back(row);
    for (const auto& t : kTotals) {
      const std::string v = Norm(query.FieldByName(t[0]).AsVariant());
      auto [it, fresh] = totals.emplace(t[0], v);
      EXPECT_EQ(it->second, v) << t[0] << " differs between rows";
    }
    // ORDER BY empresa, data_bl, numero_invoice, nota_saida, Adiantamento desc [, movement].
    char key[256];
    const Value adv = query.FieldByName("ADIANTAMENTO").AsVariant();
    std::snprintf(
        key, sizeof key, "%s|%s|%s|%012lld|%d|%012lld", query.FieldByName("EMPRESA").AsString().c_str(),
        Norm(query.FieldByName("DATA_BL").AsVariant()).c_str(),
        query.FieldByName("NUMERO_INVOICE").AsString().c_str(),
        static_cast<long long>(query.FieldByName("NOTA_SAIDA").AsFloat()),
        adv.IsNull() ? 0 : 2 - static_cast<int>(adv.AsInteger()),
        f.every_movement ? static_cast<long long>(query.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").AsFloat())
                         : 0LL);
    order_keys.push_back(key);
  }
  for (const auto& r : expected.rows) {
    std::string row;
    for (const auto& c : columns) row += Norm(r.at(c)) + "|";
    expected_rows.push_back(row);
  }
  EXPECT_TRUE(std::is_sorted(order_keys.begin(), order_keys.end())) << "rows out of order";
  EXPECT_EQ(!expected_rows.empty(), GetParam().expect_rows);
  std::sort(actual_rows.begin(), actual_rows.end());
  std::sort(expected_rows.begin(), expected_rows.end());
  ASSERT_EQ(actual_rows.size(), expected_rows.size());
  for (size_t i = 0; i < actual_rows.size(); ++i) {
    ASSERT_TRUE(SameRow(actual_rows[i], expected_rows[i]))
        << actual_rows[i] << "\n" << expected_rows[i] << "\nrow " << i << " (sorted) of " << actual_rows.size();
  }
  if (actual_rows.empty()) return;

  // Each value counts once at the level where it is defined.
  const std::map<std::string, double> independent = IndependentTotals(expected.rows);
  for (const auto& t : kTotals) {
    const double got = totals[t[0]] == "~" ? 0 : std::stod(totals[t[0]]);
    const double want = independent.at(t[0]);
    EXPECT_NEAR(got, want, 0.005 + std::abs(want) * 1e-12) << t[0];
  }
}

const ReportCase kCases[] = {
    {"AllCompaniesByBillOfLadingEveryMovement", {0, "0", true, Day(2024, 1, 1), Day(2025, 12, 31), true}},
    {"AllCompaniesByBillOfLadingMerged", {0, "0", true, Day(2024, 1, 1), Day(2025, 12, 31), false}},
    {"OneCompanyByIssueDateInAQuarter", {1, "0", false, Day(2024, 4, 1), Day(2024, 6, 30), true}},
    {"OneCompanyByIssueDateMerged", {3, "0", false, Day(2024, 1, 1), Day(2025, 12, 31), false}},
    {"NatureOfOperation", {0, "7101", true, Day(2024, 1, 1), Day(2025, 12, 31), true}},
    {"NatureWithLeadingZeros", {2, "007", true, Day(2024, 1, 1), Day(2025, 12, 31), false}},
    {"PeriodOfOneDayBothEndsIncluded", {1, "0", true, Day(2024, 1, 1), Day(2024, 1, 1), true}, true, true},
    {"CompanyTheUserMayNotSee", {4, "0", true, Day(2024, 1, 1), Day(2025, 12, 31), true}, false},
    {"NatureThatDoesNotExist", {0, "4242", true, Day(2024, 1, 1), Day(2025, 12, 31), true}, false},
};

INSTANTIATE_TEST_SUITE_P(Filters, ReportStatementTest, testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ReportStatementTest, TheDataHasWhatTheTotalsAndTheMergeAreAbout) {
  // Without invoices of several rows the "counted once" totals and the merged option would go untested.
  ReportFilters every{0, "0", true, Day(2024, 1, 1), Day(2025, 12, 31), true};
  ReportFilters merged = every;
  merged.every_movement = false;
  const ExpectedReport a = model_->Compute(every);
  const ExpectedReport b = model_->Compute(merged);
  EXPECT_LT(b.rows.size(), a.rows.size());
  size_t several = 0;
  for (const auto& [invoice, rows] : a.rows_by_invoice) several += rows.size() > 1;
  EXPECT_GT(several, 10u);
}

/// The six grand totals of the statement `sql` for filters `f` (Null as 0).
std::map<std::string, double> StatementTotals(SuiteSession& session, const std::string& sql, const ReportFilters& f) {
  dbe::Query query(&session.Db().GetSession());
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(sql);
  query.ParamByName("codigo_empresa").SetAsFloat(f.company);
  query.ParamByName("natureza_operacao").SetAsString(f.nature);
  query.ParamByName("data_inicial").SetAsDateTime(f.from);
  query.ParamByName("data_final").SetAsDateTime(f.to);
  query.Open();
  std::map<std::string, double> totals;
  if (!query.Eof())
    for (const auto& t : kTotals) totals[t[0]] = query.FieldByName(t[0]).AsVariant().IsNull() ? 0 : query.FieldByName(t[0]).AsFloat();
  return totals;
}

/// The statement as first designed: every total took the values of one row per invoice.
std::string DesignedTotalsStatement(const ReportFilters& f) {
  std::string sql = ReportStatement(f);
  sql = ReplaceAll(sql, "(X.linha  = 1)", "(X.indice = 1)");
  return ReplaceAll(sql, "(X.nota   = 1)", "(X.indice = 1)");
}

// Where every invoice has one note on one line (however many movements),
// counting each value once is what the designed statement counted.
TEST_F(ReportStatementTest, WithOneLinePerInvoiceTheTotalsAreTheDesignedOnes) {
  ReportFilters all{0, "0", true, Day(2024, 1, 1), Day(2025, 12, 31), true};
  const ExpectedReport expected = model_->Compute(all);
  // Bill-of-lading days whose invoices each print one line.
  std::map<std::string, std::pair<bool, bool>> days;  // every invoice one line; some with several movements
  for (const auto& [invoice, rows] : expected.rows_by_invoice) {
    std::set<std::string> lines;
    for (const ReportRow& r : rows) lines.insert(Norm(r.at("NOTA_SAIDA")) + "|" + Norm(r.at("NUMERO_SD")) + "|" + Norm(r.at("NUMERO_RE")) + "|" + Norm(r.at("VALOR_NOTA_MOEDA")));
    const std::string day = Norm(rows.front().at("DATA_BL"));
    auto& [single, repeated] = days.emplace(day, std::pair{true, false}).first->second;
    single = single && lines.size() == 1;
    repeated = repeated || rows.size() > 1;
  }
  int compared = 0;
  for (const auto& [day, kind] : days) {
    if (!kind.first || !kind.second || day == "~" || compared == 3) continue;
    ReportFilters f = all;
    f.from = f.to = *dbe::DateTime::FromIso(day);
    const auto designed = StatementTotals(*session_, DesignedTotalsStatement(f), f);
    const auto counted = StatementTotals(*session_, ReportStatement(f), f);
    ASSERT_FALSE(counted.empty()) << day;
    for (const auto& t : kTotals) EXPECT_NEAR(counted.at(t[0]), designed.at(t[0]), 1e-6) << day << " " << t[0];
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no bill-of-lading day whose invoices have one line and several movements";

  // On the whole data the two rules differ: invoices of several notes or lines.
  const auto designed = StatementTotals(*session_, DesignedTotalsStatement(all), all);
  const auto counted = StatementTotals(*session_, ReportStatement(all), all);
  EXPECT_GT(counted.at("VALOR_NOTA_MOEDA_GERAL"), designed.at("VALOR_NOTA_MOEDA_GERAL") + 1);
  EXPECT_GT(counted.at("VALOR_NOTA_GERAL"), designed.at("VALOR_NOTA_GERAL") + 1);
  EXPECT_NEAR(counted.at("VALOR_ADIANTAMENTO_GERAL"), designed.at("VALOR_ADIANTAMENTO_GERAL"), 1e-6);
}

TEST_F(ReportStatementTest, NatureCodeThatIsNotANumberFails) {
  ReportFilters f{0, "7a", true, Day(2024, 1, 1), Day(2025, 12, 31), true};
  dbe::Query query(&session_->Db().GetSession());
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(ReportStatement(f));
  query.ParamByName("codigo_empresa").SetAsFloat(0);
  query.ParamByName("natureza_operacao").SetAsString("7a");
  query.ParamByName("data_inicial").SetAsDateTime(f.from);
  query.ParamByName("data_final").SetAsDateTime(f.to);
  try {
    query.Open();
    query.RecordCount();
    FAIL() << "no error";
  } catch (const dbe::DatabaseError& e) {
    // The server reports the bound text's conversion in its own words; the user sees the suite's message for both.
    if (session_->Engine() == SuiteEngine::Sqlite) EXPECT_NE(e.Message().find("ORA-01722"), std::string::npos) << e.Message();
    EXPECT_EQ(session_->Scalar("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value(e.Message())}})
                  .AsString(),
              "Número inválido. Verifique os valores numéricos informados.")
        << e.Message();
  }
}

}  // namespace
}  // namespace testsupport
