// The export-sales report statement, with its markers rewritten as the
// filter form does, run on a generated database and checked row by row and
// total by total against the report computed independently from the raw rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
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

const char* kTotals[][2] = {
    {"VALOR_COMISSAO_GERAL", "VALOR_COMISSAO"}, {"VALOR_ADIANTAMENTO_GERAL", "VALOR_ADIANTAMENTO"},
    {"VALOR_LIQUIDO_GERAL", "VALOR_LIQUIDO"},   {"VALOR_NOTA_MOEDA_GERAL", "VALOR_NOTA_MOEDA"},
    {"PESO_LIQUIDO_GERAL", "PESO_LIQUIDO"},     {"VALOR_NOTA_GERAL", "VALOR_NOTA"}};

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
    ASSERT_EQ(actual_rows[i], expected_rows[i]) << "row " << i << " (sorted) of " << actual_rows.size();
  }
  if (actual_rows.empty()) return;

  // Each invoice counts once in a grand total, with the values of one of its rows.
  for (const auto& t : kTotals) {
    double low = 0, high = 0;
    for (const auto& [invoice, rows] : expected.rows_by_invoice) {
      double mn = 1e300, mx = -1e300;
      for (const auto& r : rows) {
        const double v = r.at(t[1]).IsNull() ? 0 : r.at(t[1]).AsFloat();
        mn = std::min(mn, v);
        mx = std::max(mx, v);
      }
      low += mn;
      high += mx;
    }
    const double got = totals[t[0]] == "~" ? 0 : std::stod(totals[t[0]]);
    EXPECT_GE(got, low - 0.01) << t[0];
    EXPECT_LE(got, high + 0.01) << t[0];
    if (high - low < 1e-9) {
      EXPECT_NEAR(got, low, 0.0001 + std::abs(low) * 1e-12) << t[0];
    }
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
    EXPECT_NE(e.Message().find("ORA-01722"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace testsupport
