// The first-generation lookup over the products: the WordSearch parameter
// from the search modes, the first list with an empty box, Results and
// GetResults, and SortGridByTitle (directions, splits, a failing rewrite).
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "forms/TF_PesquisaGlobal.h"
#include "platform/ui/application.h"
#include "tests/lookups/lookups_fixture.h"

namespace lookupstest {
namespace {

using orbex::TF_PesquisaGlobal;

const std::string kComParametro = "SELECT CODIGO, NOME FROM PRODUTO WHERE UPPER(NOME) LIKE :WordSearch";

class Lookup1Test : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    form.reset(ui::Create<TF_PesquisaGlobal>(nullptr));
  }
  void TearDown() override {
    LookupsTest::TearDown();
    form.reset();
  }
  /// The caller's part: the statement, ResultField and WordSearch; then Open.
  dbe::Value Use(const std::string& sql, const std::function<void()>& action, bool word_search = true,
                 int result_field = 1) {
    form->Query.SQL().SetText(sql);
    form->ResultField = result_field;
    form->WordSearch = word_search;
    WhileModal(*form, action);
    return form->Open();
  }
  Lines ColumnTexts(int column) const {
    Lines texts;
    for (int r = 0; r < form->DBGrid1->RowCount(); ++r) texts.push_back(form->DBGrid1->CellText(r, column));
    return texts;
  }
  std::string Parametro() { return form->Query.ParamByName("WordSearch").GetValue().AsString(); }
  void ClickTitle(int column) {
    QHeaderView* header = form->DBGrid1->View()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ui::test::Settle();
  }

  ui::Owned<TF_PesquisaGlobal> form;
};

// The search modes: the parameter of the first list (empty box) and of a
// search for " ar " (upper-cased, trimmed), with the rows each finds.
struct ModeCase {
  const char* name;
  ui::RadioButton* TF_PesquisaGlobal::*radio;
  const char* first;
  const char* searched;
  Lines codes;
};

class Lookup1ModeTest : public Lookup1Test, public testing::WithParamInterface<ModeCase> {};

TEST_P(Lookup1ModeTest, TheModeShapesTheParameter) {
  const ModeCase& c = GetParam();
  ui::test::ClickMouse(*(form.get()->*c.radio));  // the mode carries over between uses
  form->Word_Search->SetText("left from before");
  std::string first, searched, box;
  Lines codes, first_codes;
  Use(kComParametro, [&] {
    box = form->Word_Search->Text();
    first = Parametro();
    first_codes = ColumnTexts(0);
    ui::test::Type(*form->Word_Search, " ar ");
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);
    ui::test::Settle();
    searched = Parametro();
    codes = ColumnTexts(0);
    EXPECT_EQ(form->ActiveControl(), form->DBGrid1);
    form->B_Cancela->Click();
  });
  EXPECT_EQ(box, "");
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(first_codes.size(), 6u);
  EXPECT_EQ(searched, c.searched);
  EXPECT_EQ(codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Lookup1ModeTest,
    testing::Values(ModeCase{"Conteudo", &TF_PesquisaGlobal::RadioButton1, "%%", "%AR%", {"1", "3"}},
                    ModeCase{"IniciadoPor", &TF_PesquisaGlobal::RadioButton2, "%", "AR%", {"1"}},
                    ModeCase{"FinalizadoPor", &TF_PesquisaGlobal::RadioButton3, "%", "%AR", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Lookup1Test, AQuoteInTheSearchTravelsAsAValue) {
  std::string parameter;
  Use(kComParametro, [&] {
    ui::test::Type(*form->Word_Search, "d'a");
    form->B_Pesquisa->Click();
    parameter = Parametro();
    EXPECT_EQ(form->DBGrid1->RowCount(), 0);
    form->B_Cancela->Click();
  });
  EXPECT_EQ(parameter, "%D'A%");
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Lookup1Test, WithoutWordSearchThePanelIsHiddenAndTheStatementOpensAsWritten) {
  Lines codes;
  Use(
      "SELECT CODIGO, NOME FROM PRODUTO WHERE ATIVO = 0",
      [&] {
        EXPECT_FALSE(form->Panel1->Visible());
        EXPECT_FALSE(form->Pesquisar1->Enabled());
        codes = ColumnTexts(0);
        ui::test::PressKey(*form->DBGrid1, ui::vk::F3);  // the menu item is disabled
        ui::test::PressKey(*form->DBGrid1, ui::vk::Escape);
      },
      false);
  EXPECT_EQ(codes, (Lines{"3", "5"}));
}

TEST_F(Lookup1Test, ResultsKeepTheLastConfirmedRowThroughACancelledUse) {
  const dbe::Value first = Use(
      kComParametro,
      [&] {
        form->DBGrid1->View()->setCurrentIndex(form->DBGrid1->View()->model()->index(3, 0));  // Milho
        ui::test::Settle();
        ui::test::PressKey(*form->DBGrid1, ui::vk::Return);
      },
      true, 2);
  ASSERT_FALSE(first.IsNull());
  EXPECT_EQ(first.AsString(), "Milho");
  ASSERT_EQ(form->Results.size(), 2u);
  EXPECT_EQ(form->GetResults(1).AsFloat(), 4);
  EXPECT_EQ(form->GetResults(2).AsString(), "Milho");

  const dbe::Value cancelled = Use(kComParametro, [&] {
    // Esc outside the grid does nothing: the form has no menu of its own.
    ui::test::PressKey(*form->Word_Search, ui::vk::Escape);
    ui::test::Settle();
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    form->DBGrid1->SetFocus();
    ui::test::PressKey(*form->DBGrid1, ui::vk::Escape);
  });
  EXPECT_TRUE(cancelled.IsNull());
  EXPECT_EQ(form->GetResults(1).AsFloat(), 4);
  EXPECT_EQ(form->GetResults(2).AsString(), "Milho");
  EXPECT_FALSE(form->Query.Active());
}

// OK on a list without rows (a search that finds nothing) is a confirmed use
// too: Results holds Nulls, not the row of the use before.
TEST_F(Lookup1Test, ConfirmingAnEmptyListReplacesResultsWithNulls) {
  Use(
      kComParametro,
      [&] {
        form->DBGrid1->SetFocus();
        ui::test::PressKey(*form->DBGrid1, ui::vk::Return);
      },
      true, 2);
  ASSERT_FALSE(form->GetResults(1).IsNull());

  const dbe::Value empty = Use(kComParametro, [&] {
    ui::test::Type(*form->Word_Search, "nada assim");
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);
    ASSERT_EQ(form->DBGrid1->RowCount(), 0);
    form->B_OK->Click();
  });
  EXPECT_TRUE(empty.IsNull());
  ASSERT_EQ(form->Results.size(), 2u);
  EXPECT_TRUE(form->GetResults(1).IsNull());
  EXPECT_TRUE(form->GetResults(2).IsNull());
  EXPECT_TRUE(form->GetResults(3).IsNull());  // beyond the row: Null, no failure
}

TEST_F(Lookup1Test, ThreeClicksOnOneTitleSortAscendingDescendingAscending) {
  std::vector<std::string> texts;
  std::vector<Lines> names;
  std::string parameter;
  Use(kComParametro, [&] {
    ui::test::Type(*form->Word_Search, "i");
    form->B_Pesquisa->Click();
    for (int click = 0; click < 3; ++click) {
      ClickTitle(1);
      texts.push_back(form->Query.SQL().Text());
      names.push_back(ColumnTexts(1));
    }
    parameter = Parametro();
    ClickTitle(0);  // another column starts ascending
    texts.push_back(form->Query.SQL().Text());
    form->B_Cancela->Click();
  });
  // The head keeps the blank before the where it was cut at, so each
  // rewrite adds one blank there.
  auto head = [](int blanks) {
    return "SELECT CODIGO, NOME FROM PRODUTO" + std::string(static_cast<size_t>(blanks), ' ') +
           "where UPPER(NOME) LIKE :WordSearch";
  };
  EXPECT_EQ(texts[0], head(2) + " order by \"NOME\" ASC /* ORDER ASC */\n");
  EXPECT_EQ(texts[1], head(3) + " order by \"NOME\" DESC /* ORDER DESC */\n");
  EXPECT_EQ(texts[2], head(4) + " order by \"NOME\" ASC /* ORDER ASC */\n");
  EXPECT_EQ(texts[3], head(5) + " order by \"CODIGO\" ASC /* ORDER ASC */\n");
  const Lines ascending{"Aveia", "Farinha", "Feijao", "Milho", "Trigo"};
  EXPECT_EQ(names[0], ascending);
  EXPECT_EQ(names[1], (Lines{"Trigo", "Milho", "Feijao", "Farinha", "Aveia"}));
  EXPECT_EQ(names[2], ascending);
  EXPECT_EQ(parameter, "%I%");  // the search's value survives the rewrites
  EXPECT_TRUE(errors.messages.empty());
}

// How SortGridByTitle splits a statement and what it writes back for a
// click on NOME.
struct SplitCase {
  const char* name;
  std::string sql;
  std::string rewritten;  // empty: the database refuses the rewrite and the statement comes back
};

class Lookup1SplitTest : public Lookup1Test, public testing::WithParamInterface<SplitCase> {};

TEST_P(Lookup1SplitTest, RewritesAtTheFirstWhereAndOrderBy) {
  const SplitCase& c = GetParam();
  std::string text;
  Use(
      c.sql,
      [&] {
        ClickTitle(1);
        text = form->Query.SQL().Text();
        EXPECT_EQ(form->Query.SQL().Count(), 1);
        form->B_Cancela->Click();
      },
      false);
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  if (c.rewritten.empty()) {
    EXPECT_EQ(text, c.sql + "\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Erro no filtro!");
  } else {
    EXPECT_EQ(text, c.rewritten + "\n");
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Splits, Lookup1SplitTest,
    testing::Values(
        SplitCase{"Neither", "SELECT CODIGO, NOME FROM PRODUTO",
                  "SELECT CODIGO, NOME FROM PRODUTO\n order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{"WhereOnly", "SELECT CODIGO, NOME FROM PRODUTO\nWHERE  ATIVO = 1 ",
                  "SELECT CODIGO, NOME FROM PRODUTO\n where ATIVO = 1 order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{"OrderOnly", "SELECT CODIGO, NOME FROM PRODUTO ORDER BY CODIGO",
                  "SELECT CODIGO, NOME FROM PRODUTO  order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{
            "Both", "select codigo, nome from produto where ativo = 1\norder by codigo desc",
            "select codigo, nome from produto  where ativo = 1\n order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{
            "SubqueryWhere",
            "SELECT X.CODIGO, X.NOME FROM (SELECT CODIGO, NOME FROM PRODUTO WHERE ATIVO = 1) X",
            "SELECT X.CODIGO, X.NOME FROM (SELECT CODIGO, NOME FROM PRODUTO  where ATIVO = 1) X order by "
            "\"NOME\" ASC /* ORDER ASC */"},
        // Cut inside the name: "SELECT CODIGO AS SOME where , NOME ..." is refused.
        SplitCase{"WordInsideAName", "SELECT CODIGO AS SOMEWHERE, NOME FROM PRODUTO", ""},
        SplitCase{"OrderedByExactlyThatColumnLosesTheOrder",
                  "SELECT CODIGO, NOME FROM PRODUTO ORDER BY \"NOME\"", "SELECT CODIGO, NOME FROM PRODUTO "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Lookup1Test, AFailingRewriteShowsTheMessageAndLeavesTheListAsItWas) {
  const std::string sql = "SELECT CODIGO, NOME FROM PRODUTO WHERE UPPER(NOME) LIKE :WordSearch LIMIT 3";
  Lines before_lines, after_lines, before_names, after_names;
  std::string parameter;
  Use(sql, [&] {
    ui::test::Type(*form->Word_Search, "a");
    form->B_Pesquisa->Click();
    before_lines = form->Query.SQL().Lines();
    before_names = ColumnTexts(1);
    ClickTitle(1);  // ORDER BY after LIMIT: the database refuses it
    after_lines = form->Query.SQL().Lines();
    after_names = ColumnTexts(1);
    parameter = Parametro();
    EXPECT_TRUE(form->Query.Active());
    form->B_Cancela->Click();
  });
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Erro no filtro!");
  EXPECT_EQ(dialogs.messages[0].buttons, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
  EXPECT_EQ(after_lines, before_lines);
  EXPECT_EQ(after_names, before_names);
  EXPECT_EQ(before_names, (Lines{"Arroz", "Feijao", "Farinha"}));
  EXPECT_EQ(parameter, "%A%");
  EXPECT_TRUE(errors.messages.empty());  // the action ends silently
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

TEST_F(Lookup1Test, AFailingSearchGoesToTheHandlerAndTheDialogStaysOpen) {
  Use("SELECT CODIGO, NOME FROM PRODUTO", [&] {
    // The caller asked for the search panel but wrote no WordSearch parameter.
    EXPECT_EQ(errors.messages.size(), 1u);
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);
    ui::test::Settle();
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    form->B_Cancela->Click();
  });
}

}  // namespace
}  // namespace lookupstest
