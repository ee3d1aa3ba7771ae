// The printed export-sales report read back by position (pdftotext -bbox):
// every column's texts inside their column's box and under their title, the
// header's filter texts, the footer on every page, and the grand totals
// under their columns, each equal to the sum of the printed lines by the
// totals' rule (a line's values once however many movements repeat it, a
// note's value once, an invoice's advances once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/report/component.h"
#include "tests/export_sales/export_sales_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using exportsales::ExportSalesTest;

constexpr double kPt = 72.0 / 25.4;
constexpr double kMarginLeft = 6.35, kMarginTop = 6.35;
constexpr double kTolerance = 0.6;  // points: rounding of pdftotext's boxes

struct Word {
  int page;
  double x0, y0, x1, y1;
  std::string text;
};

std::string Unescape(std::string s) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }
  return s;
}

std::vector<Word> ReadWords(const std::string& pdf) {
  const std::string html = testsupport::RunProgram("pdftotext -bbox -enc UTF-8 '" + pdf + "' -").output;
  std::vector<Word> words;
  int page = 0;
  const std::regex word_re(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  size_t at = 0;
  while (true) {
    const size_t next_page = html.find("<page ", at);
    const size_t next_word = html.find("<word ", at);
    if (next_word == std::string::npos) break;
    if (next_page != std::string::npos && next_page < next_word) {
      ++page;
      at = next_page + 1;
      continue;
    }
    const size_t end = html.find("</word>", next_word);
    std::smatch m;
    const std::string one = html.substr(next_word, end + 7 - next_word);
    if (std::regex_match(one, m, word_re))
      words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
    at = end + 1;
  }
  return words;
}

/// A component's horizontal box on the page, in points.
struct Box {
  double left, right;
  bool Holds(const Word& w) const { return w.x0 >= left - kTolerance && w.x1 <= right + kTolerance; }
  bool Overlaps(const Box& b) const { return left < b.right && b.left < right; }
};

Box BoxOf(const rpt::Component& c) {
  const double left = (kMarginLeft + static_cast<double>(c.Left().Thousandths()) / 1000.0) * kPt;
  return {left, left + static_cast<double>(c.Width().Thousandths()) / 1000.0 * kPt};
}

double Number(const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c == '.') continue;
    plain += c == ',' ? '.' : c;
  }
  return plain.empty() ? 0.0 : std::stod(plain);
}

/// A detail column: its data text, its title, whether it belongs to an exchange-contract movement.
struct Column {
  const char* text;
  const char* title;
  bool movement;
};
const Column kColumns[] = {
    {"ppDBText6", "ppLabel5", false},   {"ppDBText4", "ppLabel3", false},   {"ppDBText7", "ppLabel6", false},
    {"ppDBText15", "ppLabel15", false}, {"ppDBText16", "ppLabel16", false}, {"ppDBText17", "ppLabel17", true},
    {"ppDBText5", "ppLabel27", true},   {"ppDBText23", "ppLabel4", true},   {"ppDBText26", "ppLabel33", true},
    {"ppDBText18", "ppLabel18", false}, {"ppDBText25", "ppLabel31", true},  {"ppDBText24", "ppLabel32", true},
    {"ppDBText27", "ppLabel34", true},  {"ppDBText10", "ppLabel9", false},  {"ppDBText14", "ppLabel13", false},
    {"ppDBText20", "ppLabel21", false}, {"ppDBText9", "ppLabel8", false},   {"ppDBText22", "ppLabel24", false},
    {"ppDBText12", "ppLabel11", false}, {"ppDBText11", "ppLabel10", false}, {"ppDBText13", "ppLabel12", false},
};

/// Grand total, the column it stands under.
const std::pair<const char*, const char*> kTotals[] = {
    {"ppDBText28", "ppDBText16"}, {"ppDBText29", "ppDBText17"}, {"ppDBText30", "ppDBText18"},
    {"ppDBText31", "ppDBText10"}, {"ppDBText32", "ppDBText20"}, {"ppDBText33", "ppDBText13"},
};

class PrintedPageTest : public ExportSalesTest {
 protected:
  rpt::Component& C(const char* name) { return *Form().ppReport1.FindComponent(name); }
  testsupport::TempDir temp_;
};

TEST_F(PrintedPageTest, ColumnsHeaderTotalsAndFooterStandWhereTheLayoutPutsThem) {
  Form().DBLookupComboBox1->SetKeyValue(dbe::Value(0.0));
  Form().edtNaturezaOperacao->SetText("0");
  Form().VuvadeDateTimeEdit1->SetDate(dbe::DateTime::FromParts(2000, 1, 1));
  Form().VuvadeDateTimeEdit2->SetDate(dbe::DateTime::FromParts(2035, 12, 31));
  Form().RadioGroup1->SetItemIndex(0);
  Form().rgImpressao->SetItemIndex(1);  // DUE: no SD column
  Form().chkImprimirNumeroCtrCCambio->SetChecked(true);
  const std::string pdf = temp_.File("page.pdf");
  PrintToPdfText(pdf);
  const std::vector<Word> words = ReadWords(pdf);
  ASSERT_FALSE(words.empty());
  int pages = 0;
  for (const Word& w : words) pages = std::max(pages, w.page);

  // Lines of words, page by page, top to bottom, each left to right (the
  // reader's own order follows its text flows, not the page's lines).
  std::vector<Word> sorted = words;
  std::sort(sorted.begin(), sorted.end(),
            [](const Word& a, const Word& b) { return a.page != b.page ? a.page < b.page : a.y1 < b.y1; });
  std::vector<std::vector<Word>> lines;
  for (const Word& w : sorted) {
    if (lines.empty() || lines.back().front().page != w.page || std::abs(lines.back().front().y1 - w.y1) > 1.0)
      lines.emplace_back();
    lines.back().push_back(w);
  }
  for (auto& line : lines)
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
  auto text_of = [](const std::vector<Word>& line) {
    std::string s;
    for (const Word& w : line) s += (s.empty() ? "" : " ") + w.text;
    return s;
  };

  const double header_bottom = (kMarginTop + 34.396) * kPt;
  const double title_top = (kMarginTop + 31.221) * kPt;
  const double footer_top = (210.079 - 19.050 - 5.027) * kPt;  // the footer band stands on the bottom margin
  std::map<int, std::string> footers, headers;
  std::vector<std::map<std::string, std::string>> rows;  // column -> text
  std::vector<std::string> row_company;
  std::string company;
  std::vector<Word> totals_line;
  for (const auto& line : lines) {
    const Word& first = line.front();
    const std::string text = text_of(line);
    if (first.y0 >= footer_top) {
      footers[first.page] += text + " ";
    } else if (first.y1 <= header_bottom) {
      headers[first.page] += text + "\n";
      if (first.y0 >= title_top - 1) {
        // The column titles: each over its column, "SD" hidden with DUE.
        for (const Word& w : line) {
          bool placed = false;
          for (const Column& c : kColumns) placed = placed || BoxOf(C(c.title)).Holds(w);
          EXPECT_TRUE(placed) << "title word '" << w.text << "' outside every title box";
        }
        EXPECT_EQ(text.find("SD "), std::string::npos) << text;
      }
    } else if (text.rfind("Empresa:", 0) == 0) {
      company = text;
    } else if (text.rfind("Total Geral", 0) == 0) {
      totals_line = line;
    } else {
      std::map<std::string, std::string> row;
      for (const Word& w : line) {
        const Column* in = nullptr;
        for (const Column& c : kColumns)
          if (BoxOf(C(c.text)).Holds(w)) in = &c;
        ASSERT_NE(in, nullptr) << "page " << w.page << ": '" << w.text << "' at " << w.x0 << ".." << w.x1
                               << " lies in no column (line: " << text << ")";
        std::string& cell = row[in->text];
        cell += (cell.empty() ? "" : " ") + w.text;
        // A right-aligned number with less room before it than a minus sign
        // takes (5 pt: 1.67 pt) fills its box: a value too wide for its box
        // prints smaller (a commission of -10.000,00 or less is wider than its
        // 8.2 mm column at 5 pt), whole; whole_numbers_test.cpp reads every
        // such value back. Here it is only counted.
        if (w.x0 < BoxOf(C(in->text)).left + 1.67 + kTolerance) row[std::string(in->text) + "#cut"] = "1";
      }
      rows.push_back(row);
      row_company.push_back(company);
    }
  }
  ASSERT_GT(rows.size(), 20u);
  ASSERT_FALSE(totals_line.empty()) << "no grand totals";

  // Every column sits under its title (their boxes share the same stretch of the page).
  for (const Column& c : kColumns)
    EXPECT_TRUE(BoxOf(C(c.text)).Overlaps(BoxOf(C(c.title)))) << c.text << " / " << c.title;

  // Header and footer on every page.
  for (int p = 1; p <= pages; ++p) {
    EXPECT_NE(headers[p].find("Financeiro de Vendas Exportação"), std::string::npos) << "page " << p;
    EXPECT_NE(headers[p].find("Empresa: < Todas >"), std::string::npos) << headers[p];
    EXPECT_NE(headers[p].find("Natureza Operação: 0 - < Todas >"), std::string::npos) << headers[p];
    EXPECT_NE(headers[p].find("Período: 01/01/2000 a 31/12/2035 Relativo a Data: BL"), std::string::npos)
        << headers[p];
    EXPECT_NE(footers[p].find("TALVORA Software"), std::string::npos) << "page " << p;
    EXPECT_NE(footers[p].find("Usuário: ORBEX_DEMO"), std::string::npos) << footers[p];
    EXPECT_NE(footers[p].find("Página " + std::to_string(p) + " de " + std::to_string(pages)), std::string::npos)
        << footers[p];
  }
  // The filter texts stand in their boxes.
  for (const Word& w : words) {
    if (w.page != 1 || w.y1 > title_top) continue;
    const char* box = w.text == "01/01/2000"   ? "ppDBText2"
                      : w.text == "31/12/2035" ? "ppDBText3"
                      : w.text == "BL"         ? "pplblDataRelativa"
                                               : nullptr;
    if (box) {
      EXPECT_TRUE(BoxOf(C(box)).Holds(w)) << w.text;
    }
  }

  // The grand totals under their columns, and each equal to the sum of the
  // printed lines by its rule.
  std::map<std::string, double> printed_total;
  for (const Word& w : totals_line) {
    for (const auto& [total, column] : kTotals) {
      if (!BoxOf(C(total)).Holds(w)) continue;
      EXPECT_TRUE(BoxOf(C(total)).Overlaps(BoxOf(C(column)))) << total;
      EXPECT_NEAR(w.x1, BoxOf(C(total)).right, 1.0) << total << " is right-aligned in its box";
      printed_total[total] = Number(w.text);
    }
  }
  ASSERT_EQ(printed_total.size(), 6u) << text_of(totals_line);

  std::map<std::string, double> sums, uncertain;  // uncertain: what cut values may have lost
  int cut_values = 0;
  std::set<std::string> lines_seen, notes_seen;
  std::map<std::string, std::string> first_line_of_invoice;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& r = rows[i];
    std::string line_key = row_company[i];
    for (const Column& c : kColumns)
      if (!c.movement) line_key += "|" + r[c.text];
    const std::string invoice = row_company[i] + "|" + r["ppDBText4"];
    if (lines_seen.insert(line_key).second) {
      for (const char* c : {"ppDBText16", "ppDBText18", "ppDBText10", "ppDBText20"}) {
        sums[c] += Number(r[c]);
        if (r.count(std::string(c) + "#cut")) uncertain[c] += 2 * std::abs(Number(r[c])), ++cut_values;
      }
    }
    if (notes_seen.insert(row_company[i] + "|" + r["ppDBText12"]).second) sums["ppDBText13"] += Number(r["ppDBText13"]);
    // An invoice's advances: its advance movements, as printed with its first line.
    const auto [first, fresh] = first_line_of_invoice.emplace(invoice, line_key);
    if (first->second == line_key) sums["ppDBText17"] += Number(r["ppDBText17"]);
  }
  const double rounding = 0.005 * static_cast<double>(rows.size()) + 0.01;  // printed values are rounded
  for (const auto& [total, column] : kTotals)
    EXPECT_NEAR(printed_total[total], sums[column], rounding + uncertain[column]) << total << " under " << column;
  // Values that fill their boxes are few: most lines print at their size.
  EXPECT_LT(cut_values * 5, static_cast<int>(lines_seen.size())) << cut_values << " cut values";
  std::cout << "[ printed  ] " << rows.size() << " rows, " << lines_seen.size() << " lines, " << notes_seen.size()
            << " notes, " << pages << " pages, " << cut_values << " values filling their boxes\n";
}

}  // namespace
