// Data-aware controls over a real SQLite query: the data grid (lazy fetching,
// title clicks with the field, default columns, current row, Enter between
// columns), the lookup combo box and the grid view (check-box column, footer
// summary, custom drawing, in-memory sort).
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/test_kit.h"

namespace {

// Each test builds a form over an in-memory SQLite connection named Data_Base, makes its queries
// with NewQuery and creates data sources and grids with the form as owner. A test opens the query
// and usually shows the form. It then drives either the dataset or the Qt view under the control
// and checks the other side: fetched and row counts, the current row, hidden columns, and cell,
// footer and combo text. TearDown drops the form before the queries, because the controls point at
// queries the fixture owns.
class DataControlsTest : public testing::Test {
 protected:
  // Queries find the connection by the name Data_Base, so it is named and opened here before any
  // NewQuery runs; each test gets a fresh db_ and so its own empty database.
  void SetUp() override {
    db_.SetDatabaseName("Data_Base");
    db_.SetDriverName("SQLITE");
    db_.SetParamsText("DATABASE=:memory:");
    db_.Open();
    form.reset(ui::Create<ui::Form>(nullptr));
    form->SetClientSize(500, 300);
  }
  void TearDown() override {
    form.reset();  // grids and data sources go before the queries
    queries_.clear();
  }
  // The fixture keeps each query alive until the form is gone. The returned reference stays valid
  // as more queries are added, because the vector moves only the unique_ptrs, not the queries.
  dbe::Query& NewQuery(const std::string& sql) {
    queries_.push_back(std::make_unique<dbe::Query>());
    queries_.back()->SetDatabaseName("Data_Base");
    queries_.back()->SQL().SetText(sql);
    return *queries_.back();
  }
  // Generates count rows: CODIGO is i, NOME is 'nome ' plus i, and VALOR is (i % 7) * 1.5. For i =
  // 5 that gives 5, 'nome 5' and 7.5; for i = 7, VALOR is 0. The tests read the rows in generation
  // order, so row 4 holds CODIGO 5.
  static std::string Numbers(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
           ") SELECT i AS CODIGO, 'nome ' || i AS NOME, (i % 7) * 1.5 AS VALOR FROM n";
  }
  // Clicks the middle of the section in header viewport coordinates, so the point falls on the
  // section as it is currently laid out.
  void ClickTitle(QTableView* view, int section) {
    QHeaderView* header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  dbe::Database db_;
  std::vector<std::unique_ptr<dbe::Query>> queries_;
  ui::Owned<ui::Form> form;
  ui::test::ScriptedDialogs dialogs;
};

TEST_F(DataControlsTest, GridFetchesOnlyWhatItShowsAndMoreAsItScrolls) {
  dbe::Query& q = NewQuery(Numbers(100000));
  auto* source = new ui::DataSource(form.get(), &q);
  auto* grid = new ui::DBGrid(form.get(), form.get());
  grid->SetAlign(ui::Align::Client);
  grid->SetDataSource(source);
  q.Open();
  ui::test::ShowAndActivate(*form);
  // After showing, only part of the 100000 rows is fetched, between 10 and 1000. The grid's row
  // count is what was fetched, not the full result.
  const long long first = q.FetchedCount();
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 1000);
  EXPECT_FALSE(q.AllFetched());
  EXPECT_EQ(grid->RowCount(), first);
  // Each scroll to the bottom, once settled, lets the grid ask for more rows. Three rounds must
  // fetch more rows, but no more than 1000 extra and never the whole result.
  for (int i = 0; i < 3; ++i) {
    grid->View()->scrollToBottom();
    ui::test::Settle();
  }
  EXPECT_GT(q.FetchedCount(), first);
  EXPECT_LE(q.FetchedCount(), first + 1000);
  EXPECT_FALSE(q.AllFetched());
  EXPECT_EQ(grid->CellText(4, 1), "nome 5");
  EXPECT_EQ(grid->CellText(4, 2), "7,5");  // (5 % 7) * 1.5, with the module's decimal comma
}

TEST_F(DataControlsTest, TitleClickReportsTheColumnWithItsField) {
  dbe::Query& q = NewQuery(Numbers(20));
  auto* source = new ui::DataSource(form.get(), &q);
  auto* grid = new ui::DBGrid(form.get(), form.get());
  grid->SetBounds(0, 0, 500, 300);
  grid->SetDataSource(source);
  std::vector<std::string> clicked;
  grid->OnTitleClick = [&](ui::Component* sender, ui::GridColumn& column) {
    EXPECT_EQ(sender, grid);
    clicked.push_back(column.FieldName());
  };
  q.Open();
  ui::test::ShowAndActivate(*form);
  ClickTitle(grid->View(), 1);
  ClickTitle(grid->View(), 0);
  EXPECT_EQ(clicked, (std::vector<std::string>{"NOME", "CODIGO"}));
}

TEST_F(DataControlsTest, DefaultColumnsFollowEachOpeningAndAnAfterOpenHandlerCanHideOne) {
  dbe::Query& q = NewQuery("SELECT 1 AS ROWID_X, 2 AS rowid, 'a' AS NOME");
  auto* source = new ui::DataSource(form.get(), &q);
  auto* grid = new ui::DBGrid(form.get(), form.get());
  grid->SetDataSource(source);
  // This runs when the grid already holds the default columns for the new fields, which is why it
  // can hide one. Names are upper-cased first, so 'rowid' matches but 'ROWID_X' does not.
  q.AfterOpen = [&](dbe::DataSet&) {
    for (int i = 0; i < grid->ColumnCount(); ++i) {
      std::string name = grid->Column(i).FieldName();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (name == "ROWID") grid->Column(i).SetVisible(false);
    }
  };
  q.Open();
  ASSERT_EQ(grid->ColumnCount(), 3);
  EXPECT_TRUE(grid->View()->isColumnHidden(1));
  EXPECT_FALSE(grid->View()->isColumnHidden(0));
  // Reopening with other SQL rebuilds the columns from the new fields: there are four columns, and
  // column 1 is visible again because the handler finds no ROWID this time.
  q.Close();
  q.SQL().SetText("SELECT 1 AS A, 2 AS B, 3 AS C, 4 AS D");
  q.Open();
  EXPECT_EQ(grid->ColumnCount(), 4);
  EXPECT_FALSE(grid->View()->isColumnHidden(1));
  q.Close();
  EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(DataControlsTest, GridAndDatasetShareTheCurrentRow) {
  dbe::Query& q = NewQuery(Numbers(50));
  auto* source = new ui::DataSource(form.get(), &q);
  auto* grid = new ui::DBGrid(form.get(), form.get());
  grid->SetBounds(0, 0, 500, 300);
  grid->SetDataSource(source);
  q.Open();
  ui::test::ShowAndActivate(*form);
  q.Next();
  q.Next();
  EXPECT_EQ(grid->View()->currentIndex().row(), 2);
  // Grid to dataset: view row 5 moves the dataset to RecNo 6, since RecNo counts from 1, so NOME
  // reads 'nome 6'.
  grid->View()->setCurrentIndex(grid->View()->model()->index(5, 1));
  EXPECT_EQ(q.RecNo(), 6);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "nome 6");
}

TEST_F(DataControlsTest, EnterInTheGridSelectsTheNextColumnAndWraps) {
  dbe::Query& q = NewQuery(Numbers(5));
  auto* source = new ui::DataSource(form.get(), &q);
  auto* grid = new ui::DBGrid(form.get(), form.get());
  grid->SetBounds(0, 0, 500, 300);
  grid->SetDataSource(source);
  // With KeyPreview the form's OnKeyPress sees each key before the grid, and NavigateOnEnter turns
  // Enter into a move to the grid's next column.
  form->SetKeyPreview(true);
  std::vector<int> seen_by_grid;
  grid->OnKeyPress = [&](ui::Component*, char16_t& key) { seen_by_grid.push_back(key); };
  form->OnKeyPress = [&](ui::Component*, char16_t& key) { ui::NavigateOnEnter(*form, key); };
  q.Open();
  ui::test::ShowAndActivate(*form);
  grid->SetFocus();
  std::vector<int> columns;
  // Three columns and three Enters: 0 to 1, 1 to 2, then 2 wraps to 0, and the focus never leaves
  // the grid.
  for (int i = 0; i < 3; ++i) {
    ui::test::PressKey(*grid, ui::vk::Return);
    columns.push_back(grid->SelectedIndex());
  }
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(seen_by_grid.size(), 3u);  // the key still reaches the grid
  EXPECT_EQ(form->ActiveControl(), grid);
}

TEST_F(DataControlsTest, LookupBoxShowsTheKeysTextOrNothingAndKeepsTheKey) {
  dbe::Query& q = NewQuery(
      "SELECT 0 AS CODIGO_EMPRESA, '(00) Todas' AS RAZAO_SOCIAL UNION ALL "
      "SELECT 1, '( 01) MATRIZ' UNION ALL SELECT 2, '( 02) FILIAL' ORDER BY 1");
  auto* source = new ui::DataSource(form.get(), &q);
  auto* box = new ui::DBLookupComboBox(form.get(), form.get());
  box->SetListSource(source);
  box->SetKeyField("CODIGO_EMPRESA");
  box->SetListField("RAZAO_SOCIAL");
  box->SetKeyValue(dbe::Value(2.0));
  EXPECT_EQ(box->Text(), "");  // the list is not open yet
  q.Open();
  EXPECT_EQ(box->Items(), (std::vector<std::string>{"(00) Todas", "( 01) MATRIZ", "( 02) FILIAL"}));
  EXPECT_EQ(box->Text(), "( 02) FILIAL");
  box->SetKeyValue(dbe::Value(std::int64_t{1}));  // an integer key finds the float key 1
  EXPECT_EQ(box->Text(), "( 01) MATRIZ");
  // An unknown key blanks the text, but KeyValue keeps 7.0, and reopening the list does not
  // replace it with a found row.
  box->SetKeyValue(dbe::Value(7.0));
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->KeyValue(), dbe::Value(7.0));
  q.Close();
  q.Open();
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->KeyValue(), dbe::Value(7.0));
  EXPECT_EQ(q.RecNo(), 1);  // filling the list did not move the cursor
}

class GridViewTest : public DataControlsTest {
 protected:
  void SetUp() override {
    DataControlsTest::SetUp();
    // SEL is 0 on every row. ATIVO is 0 when CODIGO is a multiple of 3 and 1 otherwise, so CODIGO
    // 2 gives 1 and CODIGO 3 gives 0.
    q = &NewQuery("SELECT 0 AS SEL, CODIGO, NOME, CASE WHEN CODIGO % 3 = 0 THEN 0 ELSE 1 END AS ATIVO FROM (" +
                  Numbers(1234) + ")");
    source = new ui::DataSource(form.get(), q);
    view = new ui::GridView(form.get(), form.get());
    view->SetAlign(ui::Align::Client);
    for (const char* name : {"grdColunSelecionado", "Column2", "Column3", "grdAtivo"}) view->AddColumn(name);
    view->Column(0).SetCheckBox(true);
    view->Column(3).SetVisible(false);
    view->SetDataSource(source);
    q->Open();
    for (int i = 0; i < 4; ++i) view->Column(i).SetFieldName(q->Fields(i).FieldName());
  }
  dbe::Query* q;
  ui::DataSource* source;
  ui::GridView* view;
};

TEST_F(GridViewTest, CheckBoxColumnWritesOneAndZeroIntoTheCachedRow) {
  ui::test::ShowAndActivate(*form);
  QAbstractItemModel* model = view->View()->model();
  // Checking display row 3 moves the dataset to RecNo 4 and writes 1 into its SEL. Unchecking
  // writes 0, and the box then reads back as Unchecked.
  ASSERT_TRUE(model->setData(model->index(3, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(q->RecNo(), 4);
  EXPECT_EQ(q->FieldByName("SEL").AsFloat(), 1.0);
  ASSERT_TRUE(model->setData(model->index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(q->FieldByName("SEL").AsFloat(), 0.0);
  EXPECT_EQ(model->data(model->index(3, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(GridViewTest, FooterCountsTheRowsWithItsFormat) {
  // Counts the rows in column 1; the format 'Total:,0' renders 1234 as 'Total:1.234' with the
  // module's dot grouping.
  view->AddFooterSummary(1, ui::SummaryKind::Count, "Total:,0");
  view->SetFooterVisible(true);
  EXPECT_EQ(view->FooterText(1), "Total:1.234");
  ui::test::ShowAndActivate(*form);  // set up while hidden, shown once visible
  EXPECT_EQ(view->FooterShownText(), "Total:1.234");
  EXPECT_EQ(view->DrawCell(0, 0).text, "");  // the check-box column shows its box only
}

TEST_F(GridViewTest, CustomDrawingSeesTheRowAndSetsItsColours) {
  view->OnCustomDrawCell = [](ui::GridView& v, ui::GridCell& cell, bool&) {
    if (cell.selected) {
      cell.brush_color = 6956042;
      cell.font_color = ui::clWhite;
    } else {
      // Column 3 is ATIVO: '1' draws black and anything else red. DisplayText takes the cell's
      // data row, which differs from the display row once the view is sorted.
      cell.font_color = v.DisplayText(cell.data_row, 3) == "1" ? ui::clBlack : ui::clRed;
    }
  };
  ui::test::ShowAndActivate(*form);
  // Focusing display row 0 marks its cells selected, so they take the first branch and the
  // handler's brush.
  view->SetFocusedDisplayRow(0);
  EXPECT_EQ(view->DrawCell(0, 1).brush_color, ui::RGB(10, 36, 106));
  EXPECT_EQ(view->DrawCell(1, 1).font_color, ui::clBlack);  // CODIGO 2: active
  EXPECT_EQ(view->DrawCell(2, 1).font_color, ui::clRed);    // CODIGO 3: inactive
  EXPECT_EQ(view->DrawCell(2, 2).text, "nome 3");
}

TEST_F(GridViewTest, TitleClickSortsTheDisplayButNotTheDataset) {
  ui::test::ShowAndActivate(*form);
  ClickTitle(view->View(), 2);  // NOME ascending: "nome 1", "nome 10", "nome 100", ...
  // DataRowOf maps a display row to a dataset row; sorting by text puts 'nome 10' right after
  // 'nome 1'.
  EXPECT_EQ(view->DisplayText(view->DataRowOf(1), 2), "nome 10");
  ClickTitle(view->View(), 2);  // descending
  EXPECT_EQ(view->DisplayText(view->DataRowOf(0), 2), "nome 999");
  EXPECT_EQ(view->DisplayRowCount(), 1234);
  EXPECT_EQ(q->RowValues(1)[2].AsString(), "nome 2");  // the dataset keeps its order
  // Focusing display row 0 moves the dataset to the data row shown there, not to its first record.
  view->SetFocusedDisplayRow(0);
  EXPECT_EQ(q->FieldByName("NOME").AsString(), "nome 999");
}

}  // namespace
