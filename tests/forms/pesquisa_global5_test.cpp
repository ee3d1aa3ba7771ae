// The single-selection lookup over the demo natures of operation: the
// statement after Open, after each search (every operator and case mode,
// quotes, blanks, an empty box) and after each sort, line by line, with the
// rows the database gives back and how each search ends.
#include <cstdlib>
#include <filesystem>

#include "tests/forms/lookup_fixture.h"
#include "tests/support/temp_dir.h"

namespace formstest {
namespace {

TEST_F(LookupTest, OpenWrapsTheStatementBetweenTheMarkersAndPreparesTheSearchPanel) {
  Lines statement, titles, columns, codes;
  std::string column, op;
  bool panel = false, localiza_visible = false, pesquisar = false;
  int description_size = 0, code_width = 0, description_width = 0;
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    statement = Statement();
    // The description field's display width is 80; the column widths below are compared against
    // each other.
    description_size = f.Query.FieldByName("Descrição").DisplayWidth();
    code_width = f.DBGrid1->Column(0).Width();
    description_width = f.DBGrid1->Column(1).Width();
    titles = GridTitles();
    columns = f.ComboBox1->Items();
    column = f.ComboBox1->Text();
    op = f.ComboBox2->Text();
    panel = f.Panel1->Visible();
    localiza_visible = f.B_Localiza->Visible();
    pesquisar = f.Pesquisar1->Enabled();
    codes = ColumnTexts(0);
    // Tag 1 marks the word-search style; the single style leaves it at 0.
    EXPECT_EQ(f.Tag(), 1);
    // The dialog opens with the focus in the search box.
    EXPECT_EQ(f.ActiveControl(), f.Word_Search);
    EXPECT_EQ(f.Caption(), "Pesquisa ");
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_TRUE(result.IsNull());
  // Right after Open there is no WHERE or ORDER BY text, only the two markers.
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
  // The names as the database reports them: the caller's quoted aliases.
  EXPECT_EQ(titles, (Lines{"Código", "Descrição"}));
  EXPECT_EQ(columns, (Lines{"Código", "Descrição"}));
  EXPECT_EQ(column, "Descrição");
  EXPECT_EQ(op, "Contendo");
  EXPECT_TRUE(panel && localiza_visible && pesquisar);
  EXPECT_EQ(codes, (Lines{"7", "7101", "7102", "7105", "7127"}));
  // The description's column is as wide as its declared length allows (capped), the code's the default.
  EXPECT_EQ(description_size, 80);
  // The description column is more than three times as wide as the code column.
  EXPECT_GT(description_width, 3 * code_width);
  // Between uses the query is closed and the grid empty.
  EXPECT_FALSE(form->Query.Active());
  EXPECT_EQ(form->DBGrid1->RowCount(), 0);
}

TEST_F(LookupTest, AnInitialOrderAddsOneQuotedOrderLineFromTheTrimmedName) {
  Lines statement, names;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    statement = Statement();
    names = ColumnTexts(1);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  }, orbex::pgWordSearch, " Descrição\t");
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names.front(), "Exportação direta de mercadorias");
  // The rows come back sorted by name, starting with 'Exportação direta de mercadorias'.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(LookupTest, TheNatureLookupExampleGivesItsWhereLineAndStopsOnTheFirstOfFourRows) {
  Lines statement, names;
  long long current = 0;
  ui::Control* focus = nullptr;
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // Four rows match 'venda', so the search stops on the first of them instead of confirming or
    // moving to the grid.
    Search("venda");
    statement = Statement();
    names = ColumnTexts(1);
    current = f.Query.RecNo();
    focus = f.ActiveControl();
    EXPECT_EQ(f.GetModalResult(), ui::mrNone);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_TRUE(result.IsNull());
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE '%VENDA%' ",
                                "/* Clausula ORDER BY */"}));
  EXPECT_EQ(names.size(), 4u);
  // RecNo counts from 1, so the first row is current.
  EXPECT_EQ(current, 1);
  EXPECT_EQ(focus, form->Word_Search);  // the two-row stop skips the move to the grid
  EXPECT_TRUE(errors.messages.empty());
}

// One search per row: column, operator, case mode and the typed text; the
// WHERE line it must produce and how the search ends.
struct SearchCase {
  const char* name;
  int column;    // 0 "Código", 1 "Descrição"
  int operador;  // position in the operator box, from 0
  orbex::TModoCaixa modo;
  const char* typed;
  const char* where;
  int rows;            // 0: none, 2: stopped on the first of two or more, 1: confirmed
  double confirmed;    // the code returned when one row was found
};

class LookupSearchTest : public LookupTest, public testing::WithParamInterface<SearchCase> {};

// Each row searches with F3, and the ending is read inside the dialog. No modal result means the
// dialog is still open, with either no rows (0) or two or more stopped on the first (2). A modal
// result means one row was confirmed (1).
TEST_P(LookupSearchTest, BuildsTheWhereLineAndEndsAsTheRowsSay) {
  const SearchCase& c = GetParam();
  Lines statement;
  int rows_seen = -1;
  const dbe::Value result = OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    f.ComboBox1->SetItemIndex(c.column);
    f.ComboBox2->SetItemIndex(c.operador);
    // The case mode is set by clicking its radio button, and ModoCaixa must then report that mode.
    ui::test::ClickMouse(c.modo == orbex::TModoCaixa::Maiusculas   ? *f.RadioMaiuscula
                         : c.modo == orbex::TModoCaixa::Minusculas ? *f.RadioMinuscula
                                                                   : *f.RadioIdentico);
    EXPECT_EQ(f.ModoCaixa(), c.modo);
    Search(c.typed, ui::vk::F3);
    statement = Statement();
    if (f.GetModalResult() == ui::mrNone) {
      rows_seen = f.Query.IsEmpty() ? 0 : 2;
      if (rows_seen == 2) {
        EXPECT_EQ(f.Query.RecNo(), 1);
      }
      ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
    } else {
      rows_seen = 1;
    }
  });
  // Only the WHERE line varies between rows; no ORDER BY line is expected.
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", c.where, "/* Clausula ORDER BY */"}));
  EXPECT_EQ(rows_seen, c.rows);
  if (c.rows == 1) {
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(result.AsFloat(), c.confirmed);
  } else {
    EXPECT_TRUE(result.IsNull());
  }
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

using orbex::TModoCaixa;
// Operator positions are 0 starts with, 1 ends with, 2 contains, 3 =, 4 <, 5 <=, 6 >, 7 >= and 8
// <>. Codes are compared as text, so < 7101 finds only 7 and confirms it, while <= 7101 finds 7
// and 7101 and stops. Quotes are doubled and backslashes left alone, so the typed text stays
// inside the literal. Upper-casing 'ação' changes only its plain letters, giving 'AçãO', which
// matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Searches, LookupSearchTest,
    testing::Values(
        SearchCase{"IniciadoUpper", 1, 0, TModoCaixa::Maiusculas, "venda",
                   "WHERE Upper(\"Descrição\") LIKE 'VENDA%' ", 2, 0},
        SearchCase{"FinalizadoUpper", 1, 1, TModoCaixa::Maiusculas, "trading",
                   "WHERE Upper(\"Descrição\") LIKE '%TRADING' ", 1, 7105},
        SearchCase{"ContendoLower", 1, 2, TModoCaixa::Minusculas, "DRAWBACK",
                   "WHERE Lower(\"Descrição\") LIKE '%drawback%' ", 1, 7127},
        SearchCase{"EqualNumberAsText", 0, 3, TModoCaixa::Identico, "7101", "WHERE \"Código\" = '7101' ", 1, 7101},
        SearchCase{"Less", 0, 4, TModoCaixa::Identico, "7101", "WHERE \"Código\" < '7101' ", 1, 7},
        SearchCase{"LessOrEqual", 0, 5, TModoCaixa::Identico, "7101", "WHERE \"Código\" <= '7101' ", 2, 0},
        SearchCase{"Greater", 0, 6, TModoCaixa::Identico, "7105", "WHERE \"Código\" > '7105' ", 1, 7127},
        SearchCase{"GreaterOrEqual", 0, 7, TModoCaixa::Identico, "7105", "WHERE \"Código\" >= '7105' ", 2, 0},
        SearchCase{"Different", 0, 8, TModoCaixa::Identico, "7", "WHERE \"Código\" <> '7' ", 2, 0},
        SearchCase{"UpperOnANumberComparesText", 0, 0, TModoCaixa::Maiusculas, "710",
                   "WHERE Upper(\"Código\") LIKE '710%' ", 2, 0},
        SearchCase{"QuoteInTheValueIsSearchedFor", 1, 2, TModoCaixa::Identico, "D'Ávila",
                   "WHERE \"Descrição\" LIKE '%D''Ávila%' ", 0, 0},
        SearchCase{"QuotesCannotChangeTheStatement", 1, 3, TModoCaixa::Identico, "x' OR 'a'='a",
                   "WHERE \"Descrição\" = 'x'' OR ''a''=''a' ", 0, 0},
        SearchCase{"BackslashIsAnOrdinaryCharacter", 1, 3, TModoCaixa::Identico, "\\' OR 'a'='a' --",
                   "WHERE \"Descrição\" = '\\'' OR ''a''=''a'' --' ", 0, 0},
        SearchCase{"BlanksAroundIgnored", 1, 2, TModoCaixa::Maiusculas, "   direta  ",
                   "WHERE Upper(\"Descrição\") LIKE '%DIRETA%' ", 1, 7},
        SearchCase{"InnerBlanksKept", 1, 2, TModoCaixa::Maiusculas, "por  trading",
                   "WHERE Upper(\"Descrição\") LIKE '%POR  TRADING%' ", 0, 0},
        SearchCase{"EmptyBoxKeepsEveryRow", 1, 2, TModoCaixa::Maiusculas, "",
                   "WHERE Upper(\"Descrição\") LIKE '%%' ", 2, 0},
        SearchCase{"EmptyBoxComparesWithEmptyText", 1, 3, TModoCaixa::Maiusculas, "",
                   "WHERE Upper(\"Descrição\") = '' ", 0, 0},
        SearchCase{"AccentedLettersInUpperDoNotMatch", 1, 2, TModoCaixa::Maiusculas, "ação",
                   "WHERE Upper(\"Descrição\") LIKE '%AçãO%' ", 0, 0},
        SearchCase{"AccentedLettersAsTypedMatch", 1, 2, TModoCaixa::Identico, "ação",
                   "WHERE \"Descrição\" LIKE '%ação%' ", 2, 0},
        SearchCase{"AsTypedIsCaseSensitive", 1, 2, TModoCaixa::Identico, "venda",
                   "WHERE \"Descrição\" LIKE '%venda%' ", 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LookupTest, EachTitleClickLeavesOneOrderLineAndSortAndSearchKeepEachOther) {
  Lines after_sort, after_second_sort, after_search, after_sort_on_search;
  Lines names_sorted, codes_after_search;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // Clicking the second title sorts by description.
    ClickTitle(1);
    after_sort = Statement();
    names_sorted = ColumnTexts(1);
    ClickTitle(0);
    // Clicking the code title and then the description title again still leaves a single ORDER BY
    // line, the last one.
    ClickTitle(1);
    after_second_sort = Statement();
    Search("exportação");
    after_search = Statement();
    // A sort after a search keeps the WHERE line and swaps only the ORDER BY line.
    ClickTitle(0);
    after_sort_on_search = Statement();
    codes_after_search = ColumnTexts(0);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  const Lines sorted{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""};
  EXPECT_EQ(after_sort, Wrapped(sorted));
  EXPECT_EQ(after_second_sort, Wrapped(sorted));
  EXPECT_EQ(names_sorted.front(), "Exportação direta de mercadorias");
  EXPECT_TRUE(std::is_sorted(names_sorted.begin(), names_sorted.end()));
  EXPECT_EQ(after_search, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE '%EXPORTAçãO%' ",
                                   "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
  EXPECT_EQ(after_sort_on_search, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE '%EXPORTAçãO%' ",
                                           "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
  // Typed in upper case, the accented letters match the database's upper-cased column.
  EXPECT_TRUE(codes_after_search.empty());
}

TEST_F(LookupTest, UpperCaseAccentedLettersTypedByTheUserMatch) {
  Lines codes;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    // Typed already in upper case, 'EXPORTAÇÃO' matches all five rows, unlike the lower-case form
    // whose accented letters stay lower after upper-casing.
    Search("EXPORTAÇÃO");
    codes = ColumnTexts(0);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  EXPECT_EQ(codes, (Lines{"7", "7101", "7102", "7105", "7127"}));
}

TEST_F(LookupTest, TheSearchShowsTheHourglassAndAlwaysRestoresIt) {
  std::vector<int> depths;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    auto after_open = f.Query.AfterOpen;
    // The previous AfterOpen is kept and still called; the hourglass depth is recorded at each
    // open.
    f.Query.AfterOpen = [&, after_open](dbe::DataSet& d) {
      depths.push_back(ui::Application::Instance().HourglassDepth());
      after_open(d);
    };
    Search("venda");
    ClickTitle(0);
    depths.push_back(ui::Application::Instance().HourglassDepth());
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  // The depth is 1 during the search's open and the sort's open, and 0 once both are done.
  EXPECT_EQ(depths, (std::vector<int>{1, 1, 0}));
}

// ORBEX_SCREENSHOT names the picture to keep (e.g. under Xvfb with QT_QPA_PLATFORM=xcb).
TEST_F(LookupTest, TheNatureLookupCanBePictured) {
  testsupport::TempDir dir;
  // An empty ORBEX_SCREENSHOT counts as unset, so the picture then goes into the temporary
  // directory.
  const char* wanted = std::getenv("ORBEX_SCREENSHOT");
  const std::string path = wanted && *wanted ? wanted : dir.File("lookup.png");
  bool written = false;
  OpenNaturezas([&](TF_PesquisaGlobal5& f) {
    Search("venda");
    written = ui::test::Screenshot(f, path);
    ui::test::PressKey(*f.Word_Search, ui::vk::Escape);
  });
  ASSERT_TRUE(written);
  // A file of more than 1000 bytes shows that an actual image was written, not an empty file.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace formstest
