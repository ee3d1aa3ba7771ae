// Numbers printed whole. A generated suite whose amounts are scaled up until
// the grand totals have 10 and 11 digits, with advances larger than the
// invoices so that commissions run to -10.000.000,00 and below, is printed
// by orbex-report and read back with pdftotext -bbox: every amount, weight
// and rate the report model computes from the raw tables stands on the
// page whole and with its sign, inside the printable width, and no printed
// number is a piece of one (a total that lost its leading digits).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "suite_db/demo/demo_generator.h"
#include "tests/suite_db/report_model.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kPt = 72.0 / 25.4;
constexpr double kPageWidth = 296.863, kMargin = 6.35;

struct Word {
  double x0, x1;
  std::string text;
};

std::vector<Word> ReadNumberWords(const std::string& pdf) {
  const std::string html = testsupport::RunProgram("pdftotext -bbox -enc UTF-8 '" + pdf + "' -").output;
  static const std::regex word_re(
      R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  // A printed amount: digits with thousands dots, a decimal comma, and maybe a minus sign.
  static const std::regex number_re(R"(-?[0-9]{1,3}(\.[0-9]{3})*,[0-9]+)");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word_re); it != std::sregex_iterator();
       ++it) {
    const std::string text = (*it)[3];
    if (std::regex_match(text, number_re) ||
        (text.find(',') != std::string::npos && text.find_first_of("0123456789") != std::string::npos &&
         text.find_first_not_of("-0123456789.,") == std::string::npos))
      words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), text});
  }
  return words;
}

/// A printed number read back: "-1.234,56" is -1234.56; its decimals.
std::pair<double, int> Parse(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '.') plain += c == ',' ? '.' : c;
  const auto comma = text.find(',');
  return {std::stod(plain), static_cast<int>(text.size() - comma - 1)};
}

int IntegerDigits(double v) {
  return static_cast<int>(std::floor(std::log10(std::max(1.0, std::abs(v))))) + 1;
}

class WholeNumbersTest : public testing::Test {
 protected:
  testsupport::TempDir temp_;
};

TEST_F(WholeNumbersTest, EveryAmountPrintsWholeWithItsSignInsideThePage) {
  testsupport::InstallSuiteDatabase();
  suitedb::demo::DemoOptions options;
  options.out = temp_.File("grandes.db");
  options.settings = temp_.File("grandes.db.conf");
  options.invoices = 150;
  options.seed = 29;
  suitedb::demo::GenerateDemoDatabase(options);

  testsupport::ReportFilters filters;
  filters.from = dbe::DateTime::FromParts(2000, 1, 1);
  filters.to = dbe::DateTime::FromParts(2035, 12, 31);
  {
    // Amounts scaled by a power of ten that gives the foreign-currency grand
    // total 11 digits; advances three times the invoices' values.
    testsupport::SuiteSession session("ORBEX_DEMO", options.out);
    testsupport::ReportModel model(session);
    const auto before = model.Compute(filters);
    ASSERT_FALSE(before.rows.empty());
    double total = 0;
    for (const auto& row : before.rows) total += row.at("VALOR_NOTA_MOEDA").AsFloat();
    const double factor = std::pow(10.0, 11 - IntegerDigits(total));
    const std::string f = std::to_string(static_cast<long long>(factor));
    session.Exec("UPDATE orbex_ven.container_produto SET valor = valor * " + f);
    session.Exec("UPDATE orbex_mat.nota_saida SET valor_total = valor_total * " + f);
    session.Exec("UPDATE orbex_fin.movimento_contrato_cambio SET valor = valor * " + f +
                 " * 3 WHERE adiantamento = 1");
  }

  // What the report must print, computed from the raw tables.
  testsupport::SuiteSession session("ORBEX_DEMO", options.out);
  testsupport::ReportModel model(session);
  const auto expected = model.Compute(filters);
  struct Column {
    const char* name;
    int decimals;
  };
  const Column columns[] = {{"VALOR_COMISSAO", 2}, {"VALOR_ADIANTAMENTO_CONTRATO", 2},
                            {"VALOR_LIQUIDO", 2},  {"VALOR_NOTA_MOEDA", 2},
                            {"PESO_LIQUIDO", 3},   {"VALOR_TAXA_CAMBIO", 5},
                            {"VALOR_NOTA", 2}};
  std::map<int, std::vector<double>> want;  // the lines' values, by decimals
  double lowest_commission = 0;
  for (const auto& row : expected.rows) {
    for (const Column& c : columns) {
      const dbe::Value& v = row.at(c.name);
      if (!v.IsNull()) want[c.decimals].push_back(v.AsFloat());
    }
    lowest_commission = std::min(lowest_commission, row.at("VALOR_COMISSAO").AsFloat());
  }
  // The grand totals by the report's rule (each invoice once): a line's
  // values once however many movements repeat it, a note's value once, an
  // invoice's advances once.
  struct Total {
    const char* name;
    int decimals;
    double value = 0;
  };
  std::vector<Total> totals = {{"VALOR_COMISSAO", 2}, {"VALOR_LIQUIDO", 2}, {"VALOR_NOTA_MOEDA", 2},
                               {"PESO_LIQUIDO", 3},   {"VALOR_NOTA", 2},    {"VALOR_ADIANTAMENTO", 2}};
  std::set<std::string> lines, notes;
  for (const auto& [invoice, rows] : expected.rows_by_invoice) {
    totals[5].value += rows.front().at("VALOR_ADIANTAMENTO").AsFloat();
    for (const auto& row : rows) {
      std::string line = std::to_string(invoice);
      for (const char* c : {"NOTA_SAIDA", "NUMERO_SD", "NUMERO_RE", "DATA_SAIDA", "VALOR_TAXA_CAMBIO",
                            "FRETE_COMPANHIA", "VALOR_NOTA", "VALOR_NOTA_MOEDA"})
        line += "|" + row.at(c).AsString();
      if (lines.insert(line).second)
        for (size_t t = 0; t < 4; ++t) totals[t].value += row.at(totals[t].name).AsFloat();
      if (notes.insert(row.at("CODIGO_EMPRESA").AsString() + "|" + row.at("NOTA_SAIDA").AsString()).second)
        totals[4].value += row.at("VALOR_NOTA").AsFloat();
    }
  }
  std::map<int, int> total_digits;
  for (const Total& t : totals) ++total_digits[IntegerDigits(t.value)];
  // The data is what the test is about.
  EXPECT_GE(total_digits[10] + total_digits[11], 2) << "totals of 10 and 11 digits";
  EXPECT_GE(total_digits[11], 1);
  EXPECT_LE(lowest_commission, -10000.0) << "long negative commissions";

  const std::string pdf = temp_.File("grandes.pdf");
  const auto run = testsupport::RunProgram(
      "ORBEX_SETTINGS='" + options.settings.string() + "' '" +
      (testsupport::BinaryDir() / "bin" / "orbex-report").string() + "' --db '" + options.out.string() +
      "' --company 0 --from 01/01/2000 --to 31/12/2035 --doc due --pdf '" + pdf + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;

  std::map<int, std::vector<double>> printed;
  for (const Word& w : ReadNumberWords(pdf)) {
    const auto [value, decimals] = Parse(w.text);
    printed[decimals].push_back(value);
    // Within the margins on the left; on the right the layout's last column
    // itself ends a quarter of a millimetre into the margin, inside the paper.
    EXPECT_GE(w.x0, kMargin * kPt - 0.6) << w.text << " leaves the page on the left";
    EXPECT_LE(w.x1, kPageWidth * kPt) << w.text << " leaves the page on the right";
  }
  // The totals first, each whole: a printed value of its sign and its
  // digits within the rounding of the sums.
  for (const Total& t : totals) {
    auto& got = printed[t.decimals];
    const auto at = std::find_if(got.begin(), got.end(), [&](double p) {
      return std::abs(p - t.value) <= 0.01 * static_cast<double>(lines.size()) &&
             IntegerDigits(p) == IntegerDigits(t.value);
    });
    if (at == got.end()) {
      ADD_FAILURE() << t.name << " total " << std::fixed << t.value << " not printed whole";
      continue;
    }
    got.erase(at);
  }
  // Then the lines, value by value (sorted, so each pairs with its own); a
  // value cut or without its sign pairs with nothing near it.
  for (auto& [decimals, values] : want) {
    SCOPED_TRACE(std::to_string(decimals) + " decimals");
    auto& got = printed[decimals];
    std::sort(values.begin(), values.end());
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), values.size());
    const double step = std::pow(10.0, -decimals) * 1.01;
    int wrong = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (std::abs(got[i] - values[i]) <= step) continue;
      if (++wrong <= 5) ADD_FAILURE() << "printed " << got[i] << ", computed " << values[i];
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(printed.size(), want.size()) << "no other kind of number on the pages";
}

}  // namespace
