// The multi-selection lookup's ticking: the three selection buttons in the
// grid's display order, double-click, ticks cleared by a new search; the
// row colours; and the keys.
#include <QTableView>
#include <QTest>

#include "tests/lookups/report_fixture.h"

namespace lookupstest {
namespace {

// Sorts by column 2, which holds NOME because the multiple-selection statement puts SEL first and
// CODIGO second. Settle lets the grid finish re-sorting before anything reads its rows.
void SortGridByName(TF_PesquisaGlobal5Report& f, bool ascending) {
  f.cxGrid1DBTableView1->SortBy(2, ascending);
  ui::test::Settle();
}

TEST_F(ReportLookupTest, SelectionButtonsWorkOnEveryRowAndReturnToTheRememberedRow) {
  struct Step {
    const char* name;
    ui::SpeedButton* TF_PesquisaGlobal5Report::*button;
    Lines ticked;
  };
  // The expected ticks follow from each other. Select all ticks the four rows listed (1, 2, 4, 6),
  // and deselect all clears them. Ticking Milho (4) and then inverting leaves 1, 2 and 6.
  // Inverting once more leaves only 4, which is what OK returns.
  const Step steps[] = {
      {"select all", &TF_PesquisaGlobal5Report::b_SelecionarTodos, {"1", "2", "4", "6"}},
      {"deselect all", &TF_PesquisaGlobal5Report::b_DesmarcarTodos, {}},
      {"invert after ticking Milho", &TF_PesquisaGlobal5Report::b_InverterSelecao, {"1", "2", "6"}},
      {"invert again", &TF_PesquisaGlobal5Report::b_InverterSelecao, {"4"}},
  };
  Lines shown;
  const auto list = Use(Multipla(), [&] {
    // The grid's own sort: names descending (Trigo, Milho, Feijao, Arroz).
    SortGridByName(*form, false);
    shown = ColumnTexts(2);
    // In descending order, display row 1 is Milho (Trigo, Milho, Feijao, Arroz).
    form->cxGrid1DBTableView1->SetFocusedDisplayRow(1);  // Milho
    ui::test::Settle();
    // The record position from before any button is pressed; every step must bring the query back
    // to it.
    const long long current = form->Query.RecNo();
    for (const Step& s : steps) {
      // Only this step first ticks column 0 (SEL) of model row 1 by hand. The inversion then
      // leaves every row except Milho ticked, which shows that this row is Milho.
      if (std::string(s.name) == "invert after ticking Milho") {
        QAbstractItemModel* model = form->cxGrid1DBTableView1->View()->model();
        model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
      }
      ui::test::ClickMouse(*(form.get()->*s.button));
      EXPECT_EQ(Ticked(), s.ticked) << s.name;
      // The buttons walk every row, but afterwards the record, the focused row and the display
      // order must all be as they were before.
      EXPECT_EQ(form->Query.RecNo(), current) << s.name;
      EXPECT_EQ(form->cxGrid1DBTableView1->FocusedDisplayRow(), 1) << s.name;
      EXPECT_EQ(ColumnTexts(2), shown) << s.name;  // the display order stays
    }
    form->B_OK->Click();
  });
  // Confirms that the descending sort really took effect, so the focus and tick checks above ran
  // on a reordered grid.
  EXPECT_EQ(shown, (Lines{"Trigo", "Milho", "Feijao", "Arroz"}));
  EXPECT_EQ(ListOf(list), (Lines{"4"}));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ReportLookupTest, SelectionButtonsReachRowsTheGridHasNotFetchedYet) {
  // Adds codes 7 to 3000, which is 2994 rows. With the four rows that select all ticks in the base
  // data, that makes the 2998 checked below.
  db.GetConnection().ExecuteScript(
      "WITH RECURSIVE n(i) AS (SELECT 7 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
      " INSERT INTO PRODUTO SELECT i, 'Item ' || i, 1 FROM n;");
  size_t ticked = 0;
  const auto list = Use(Multipla(), [&] {
    // Fewer than 3000 display rows means the grid has not fetched everything, so select all must
    // tick rows it has not shown yet.
    EXPECT_LT(form->cxGrid1DBTableView1->DisplayRowCount(), 3000);  // fetched as it scrolls
    form->b_SelecionarTodos->Click();
    ticked = Ticked().size();
    form->B_OK->Click();
  });
  EXPECT_EQ(ticked, 2998u);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 2998);
}

TEST_F(ReportLookupTest, SelectionButtonsOnAnEmptyResultDoNothing) {
  Use(Multipla(), [&] {
    ui::test::Type(*form->Word_Search, "nada");
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);
    // All three buttons are pressed on a search that found no rows. They must raise no error, as
    // checked after the dialog closes.
    for (auto* b : {form->b_SelecionarTodos, form->b_DesmarcarTodos, form->b_InverterSelecao}) b->Click();
    EXPECT_TRUE(form->Query.IsEmpty());
    form->B_Cancela->Click();
  });
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ReportLookupTest, ANewSearchClearsTheTicks) {
  Lines before, after;
  Use(Multipla(), [&] {
    form->b_SelecionarTodos->Click();
    before = Ticked();
    // F3 repeats the search; the four ticks from before must be gone afterwards.
    ui::test::PressKey(*form->Word_Search, ui::vk::F3);
    ui::test::Settle();
    after = Ticked();
    form->B_Cancela->Click();
  });
  EXPECT_EQ(before.size(), 4u);
  EXPECT_TRUE(after.empty());
}

TEST_F(ReportLookupTest, DoubleClickTicksTheRowAndConfirmsWithTheTickedRows) {
  const auto list = Use(Multipla(), [&] {
    QAbstractItemModel* model = form->cxGrid1DBTableView1->View()->model();
    // Model row 0 is Arroz (code 1) in the default order.
    model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);  // Arroz, ticked by hand
    QTableView* view = form->cxGrid1DBTableView1->View();
    const QRect cell = view->visualRect(view->model()->index(2, 2));  // Milho
    // The single click makes Milho (code 4) the current cell before the double-click. The
    // double-click ticks it and closes the dialog, so the list holds 1 and 4.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ui::test::Settle();
  });
  EXPECT_EQ(ListOf(list), (Lines{"1", "4"}));
}

TEST_F(ReportLookupTest, DoubleClickWithoutMultipleSelectionConfirmsTheRowAndOnAnEmptyResultDoesNothing) {
  const auto list = Use(Simples(), [&] {
    // The search looked at the first rows only: the grid fetches the rest as it scrolls.
    QAbstractItemModel* model = form->cxGrid1DBTableView1->View()->model();
    while (model->canFetchMore({})) model->fetchMore({});
    // Display row 3 is Trigo. Without multiple selection, a double-click returns that row's
    // values: code 6, name Trigo, flag 1.
    form->cxGrid1DBTableView1->SetFocusedDisplayRow(3);
    ui::test::Settle();
    form->cxGrid1DBTableView1DblClick(nullptr);
  });
  EXPECT_EQ(ListOf(list), (Lines{"6", "Trigo", "1"}));
  Use(Multipla(), [&] {
    ui::test::Type(*form->Word_Search, "nada");
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);
    form->cxGrid1DBTableView1DblClick(nullptr);
    // On an empty result the double-click does not close the dialog, so Cancel is still needed.
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    form->B_Cancela->Click();
  });
}

TEST_F(ReportLookupTest, InactiveRowsAreRedAndTheSelectedRowWhiteOnBlue) {
  struct Drawn {
    ui::Color font, brush;
  };
  std::vector<Drawn> cells;
  Drawn without_flag{};
  Use(Multipla(), [&] {
    // With inactive rows shown, the first three display rows are Arroz, Feijao and Farinha.
    ui::test::ClickMouse(*form->chkInativos);  // both: every row
    form->cxGrid1DBTableView1->SetFocusedDisplayRow(0);
    ui::test::Settle();
    for (int r = 0; r < 3; ++r) {
      const ui::GridCell c = form->cxGrid1DBTableView1->DrawCell(r, 2);
      cells.push_back({c.font_color, c.brush_color});
    }
    form->B_Cancela->Click();
  });
  // Replaces the flag column with a constant SITUACAO. The row at display row 2 must then draw
  // black, not red.
  Use(Multipla("SELECT 0 AS SEL, CODIGO, NOME, 0 AS SITUACAO FROM PRODUTO"), [&] {
    form->cxGrid1DBTableView1->SetFocusedDisplayRow(0);
    ui::test::Settle();
    const ui::GridCell c = form->cxGrid1DBTableView1->DrawCell(2, 2);
    without_flag = {c.font_color, c.brush_color};
    form->B_Cancela->Click();
  });
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].font, ui::clWhite);  // Arroz, selected
  EXPECT_EQ(cells[0].brush, 6956042u);
  EXPECT_EQ(cells[1].font, ui::clBlack);  // Feijao, active
  EXPECT_EQ(cells[1].brush, ui::clWindow);
  EXPECT_EQ(cells[2].font, ui::clRed);  // Farinha, inactive
  // Without the boxes no row is red.
  EXPECT_EQ(without_flag.font, ui::clBlack);
}

// The keys: Enter in the search box searches, Enter elsewhere confirms, Esc
// cancels, F3 searches from anywhere.
TEST_F(ReportLookupTest, KeysSearchConfirmAndCancel) {
  Lines after_f3;
  bool localiza_enabled = false;
  const auto list = Use(Multipla(), [&] {
    ui::test::Type(*form->Word_Search, "i");
    // Read after typing "i", before the search runs.
    localiza_enabled = form->B_Localiza->Enabled();
    ui::test::PressKey(*form->Word_Search, ui::vk::Return);  // Feijao, Milho, Trigo: stays open
    ui::test::Settle();
    EXPECT_EQ(form->ActiveControl(), form->Word_Search);
    // F3 searches even though the grid, not the search box, has focus.
    ui::test::PressKey(*form->cxGrid1DBTableView1, ui::vk::F3);
    ui::test::Settle();
    after_f3 = Statement();
    ui::test::PressKey(*form->cxGrid1DBTableView1, ui::vk::Return);
    ui::test::Settle();
  });
  EXPECT_TRUE(localiza_enabled);
  // In the layout that Searched builds, index 4 is the WHERE line: the typed "i", upper-cased, in
  // a contains pattern.
  EXPECT_EQ(after_f3[4], "WHERE Upper(\"NOME\") LIKE '%I%' ");
  // Return in the grid confirms the dialog. With no row ticked, the list comes back empty.
  EXPECT_EQ(ListOf(list), Lines{});  // confirmed with nothing ticked
}

}  // namespace
}  // namespace lookupstest
