// The second-generation lookup over the products: its operator order, a
// one-row result that stays open, ROWID shown, Enter in every control of
// the search panel, the sort and a failing search.
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "forms/TF_PesquisaGlobal2.h"
#include "platform/ui/application.h"
#include "tests/lookups/lookups_fixture.h"

namespace lookupstest {
namespace {

using orbex::TF_PesquisaGlobal2;

const std::string kProdutos = "SELECT CODIGO, NOME FROM PRODUTO";

class Lookup2Test : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    // Each test gets a new dialog with no owner.
    form.reset(ui::Create<TF_PesquisaGlobal2>(nullptr));
  }
  void TearDown() override {
    // The base TearDown drains waiting modal actions while the dialog still exists; only after
    // that is the dialog released.
    LookupsTest::TearDown();
    form.reset();
  }
  dbe::Value Use(const std::function<void()>& action, int default_operator = 1,
                 orbex::pgStyle style = orbex::pgWordSearch, const std::string& sql = kProdutos) {
    // The action is queued first because Open shows the dialog modally and returns only when that
    // loop ends; its return value is the value the dialog yields.
    WhileModal(*form, action);
    return form->Open(sql, 1, 2, default_operator, style);
  }
  Lines Statement() const { return form->Query.SQL().Lines(); }
  // Builds an expected statement: the query wrapped in three lines, then tail. Index 3 is
  // therefore the WHERE marker and index 4 is the line after it.
  static Lines Wrapped(const Lines& tail, const std::string& sql = kProdutos) {
    Lines lines{"SELECT * FROM (", sql, ")"};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  }
  Lines ColumnTexts(int column) const {
    Lines texts;
    // Reads the displayed text of one column, row by row.
    for (int r = 0; r < form->DBGrid1->RowCount(); ++r) texts.push_back(form->DBGrid1->CellText(r, column));
    return texts;
  }
  void ClickTitle(int column) {
    QHeaderView* header = form->DBGrid1->View()->horizontalHeader();
    // The click lands in the middle of the section, in viewport coordinates, at half the header's
    // height.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ui::test::Settle();
  }

  ui::Owned<TF_PesquisaGlobal2> form;
};

TEST_F(Lookup2Test, OpenWrapsWithoutAnOrderLineAndOperatorOneIsContendo) {
  struct Case {
    int default_operator;
    const char* selected;
  };
  // Operator numbers 1 to 3 pick the named operators, and 9 is expected to pick "<>".
  for (const Case& c : {Case{1, "Contendo"}, Case{2, "Iniciado"}, Case{3, "Finalizado"}, Case{9, "<>"}}) {
    Lines statement;
    std::string op, column;
    bool panel = false;
    Use(
        [&] {
          statement = Statement();
          op = form->ComboBox2->Text();
          column = form->ComboBox1->Text();
          panel = form->Panel1->Visible() && form->B_Pesquisa->Visible() && form->Pesquisar1->Enabled();
          EXPECT_EQ(form->ActiveControl(), form->Word_Search);
          // Escape ends the loop, so Open returns.
          ui::test::PressKey(*form->Word_Search, ui::vk::Escape);
        },
        c.default_operator);
    // Right after Open, the statement holds only the two marker comments, with no WHERE line and
    // no ORDER BY line.
    EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(op, c.selected) << c.default_operator;
    EXPECT_EQ(column, "NOME");
    EXPECT_TRUE(panel);
  }
}

TEST_F(Lookup2Test, AOneRowSearchDoesNotCloseAndTheUserConfirmsIt) {
  Lines statement;
  const dbe::Value result = Use([&] {
    ui::test::Type(*form->Word_Search, "arroz");
    form->B_Pesquisa->Click();
    ui::test::Settle();
    statement = Statement();
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    EXPECT_EQ(form->DBGrid1->RowCount(), 1);
    form->B_OK->Click();
  });
  // The typed word is upper-cased inside the LIKE pattern and compared with Upper("NOME"), so the
  // letter case of the search does not matter.
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE '%ARROZ%' ",
                                "/* Clausula ORDER BY */"}));
  ASSERT_FALSE(result.IsNull());
  // 1 is Arroz's CODIGO.
  EXPECT_EQ(result.AsFloat(), 1);
}

TEST_F(Lookup2Test, RowidIsShownAndOffered) {
  Lines titles, offered;
  const std::string sql = "SELECT rowid AS ROWID, CODIGO, NOME FROM PRODUTO";
  Use(
      [&] {
        for (int c = 0; c < form->DBGrid1->ColumnCount(); ++c)
          if (form->DBGrid1->Column(c).Visible()) titles.push_back(form->DBGrid1->Column(c).FieldName());
        offered = form->ComboBox1->Items();
        // The same Open arguments that pick NOME over kProdutos pick CODIGO here, where ROWID
        // comes first.
        EXPECT_EQ(form->ComboBox1->Text(), "CODIGO");
        form->B_Cancela->Click();
      },
      1, orbex::pgWordSearch, sql);
  // ROWID is neither hidden in the grid nor left out of the offered columns.
  EXPECT_EQ(titles, (Lines{"ROWID", "CODIGO", "NOME"}));
  EXPECT_EQ(offered, (Lines{"ROWID", "CODIGO", "NOME"}));
}

// Enter in any control of the search panel searches and puts the focus on the grid.
class Lookup2EnterTest : public Lookup2Test, public testing::WithParamInterface<const char*> {};

TEST_P(Lookup2EnterTest, EnterSearchesAndFocusesTheGrid) {
  const std::string name = GetParam();
  Lines statement;
  ui::Control* focus = nullptr;
  Use([&] {
    ui::test::Type(*form->Word_Search, "o");
    auto* control = dynamic_cast<ui::Control*>(form->FindComponent(name));
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    // Return goes to the parameter's control after it takes the focus; Word_Search keeps the typed
    // "o", which the statement shows upper-cased as '%O%'.
    ui::test::PressKey(*control, ui::vk::Return);
    ui::test::Settle();
    statement = Statement();
    focus = form->ActiveControl();
    // Enter searches but does not close the dialog.
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    form->B_Cancela->Click();
  });
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE '%O%' ",
                                "/* Clausula ORDER BY */"}));
  EXPECT_EQ(focus, form->DBGrid1);
}

INSTANTIATE_TEST_SUITE_P(SearchPanel, Lookup2EnterTest,
                         testing::Values("Word_Search", "ComboBox1", "ComboBox2", "RadioMaiuscula",
                                         "RadioMinuscula", "RadioIdentico"));

TEST_F(Lookup2Test, EnterInTheGridConfirmsEscCancelsF3Searches) {
  Lines after_f3;
  const dbe::Value confirmed = Use([&] {
    form->DBGrid1->SetFocus();
    ui::test::Type(*form->Word_Search, "milho");
    // The grid takes the focus again after typing, so F3 and Return go to the grid and not to the
    // search box.
    form->DBGrid1->SetFocus();
    ui::test::PressKey(*form->DBGrid1, ui::vk::F3);
    ui::test::Settle();
    after_f3 = Statement();
    // Return in the grid confirms the current row; Milho alone matches, so the result is its
    // CODIGO, 4.
    ui::test::PressKey(*form->DBGrid1, ui::vk::Return);
  });
  ASSERT_FALSE(confirmed.IsNull());
  EXPECT_EQ(confirmed.AsFloat(), 4);
  // Index 4 is the line after the WHERE marker, as Wrapped lays it out.
  EXPECT_EQ(after_f3[4], "WHERE Upper(\"NOME\") LIKE '%MILHO%' ");
  // The same dialog is used again; Escape in the grid cancels, and the value is null.
  const dbe::Value cancelled = Use([&] { ui::test::PressKey(*form->DBGrid1, ui::vk::Escape); });
  EXPECT_TRUE(cancelled.IsNull());
}

TEST_F(Lookup2Test, SingleStyleHidesTheSearchAndTitlesStillSort) {
  Lines statement, names;
  Use(
      [&] {
        EXPECT_FALSE(form->Panel1->Visible());
        EXPECT_FALSE(form->B_Pesquisa->Visible());
        EXPECT_FALSE(form->Pesquisar1->Enabled());
        ClickTitle(1);
        // After two clicks on column 1's title, the statement ends with ORDER BY "NOME" and the
        // rows read in name order.
        ClickTitle(1);
        statement = Statement();
        names = ColumnTexts(1);
        form->B_Cancela->Click();
      },
      1, orbex::pgSingle);
  // pgSingle hides the search panel, yet the ORDER BY line still follows its marker.
  EXPECT_EQ(statement, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(names, (Lines{"Arroz", "Aveia", "Farinha", "Feijao", "Milho", "Trigo"}));
}

TEST_F(Lookup2Test, AFailingSearchGoesToTheHandlerAndTheDialogStaysOpen) {
  // The alias a"b is written with its quote doubled.
  const std::string sql = "SELECT CODIGO AS \"a\"\"b\", NOME FROM PRODUTO";
  Lines statement;
  Use(
      [&] {
        // The quoted name with a double quote inside stays one identifier.
        form->ComboBox1->SetItemIndex(0);
        // An empty word with column 0 selected matches every row, all six.
        form->B_Pesquisa->Click();
        EXPECT_TRUE(errors.messages.empty());
        EXPECT_EQ(form->DBGrid1->RowCount(), 6);
        // The table goes away behind the dialog: the next search fails in the database.
        form->Query.Close();
        // Renaming the table behind the closed query makes the next search fail in the database.
        db.GetConnection().ExecuteScript("ALTER TABLE PRODUTO RENAME TO PRODUTO_ANTIGO");
        // Item 1 is NOME, the column named in the failed statement's WHERE line.
        form->ComboBox1->SetItemIndex(1);
        ui::test::PressKey(*form->Word_Search, ui::vk::Return);
        ui::test::Settle();
        statement = Statement();
        // Exactly one failure reaches the handler, and the dialog stays open.
        EXPECT_EQ(errors.messages.size(), 1u);
        EXPECT_EQ(form->GetModalResult(), ui::mrNone);
        form->B_Cancela->Click();
      },
      1, orbex::pgWordSearch, sql);
  // The hourglass count is back to zero even though the search failed.
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
  EXPECT_EQ(statement[4], "WHERE Upper(\"NOME\") LIKE '%%' ");
}

}  // namespace
}  // namespace lookupstest
