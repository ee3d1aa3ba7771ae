// The fixture of the single-selection lookup's dialog tests: a fresh
// lookup on the demo database, a way to act inside its modal loop, and
// readers for its statement and its grid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/TF_PesquisaGlobal5.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "tests/forms/suite_fixture.h"

namespace formstest {

using orbex::TF_PesquisaGlobal5;
using Lines = std::vector<std::string>;

class LookupTest : public testing::Test {
 protected:
  void SetUp() override {
    SuiteDatabase();
    form.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
  }
  void TearDown() override {
    // An Open that failed before its dialog showed leaves its action waiting: drain it.
    while (ui::test::PendingModalActions() > 0) {
      ui::Owned<ui::Form> drain(ui::Create<ui::Form>(nullptr));
      drain->ShowModal();
    }
    form.reset();
    ui::Application::Instance().FlushReleases();
  }

  /// Opens the lookup with `sql` and runs `action` inside its modal loop; a
  /// dialog the action leaves open is cancelled (and the test fails).
  dbe::Value OpenWith(const std::string& sql, int result_field, int default_field, int default_operator,
                      orbex::pgStyle style, const std::string& order_field,
                      const std::function<void(TF_PesquisaGlobal5&)>& action) {
    ui::test::WhileModal([this, action](ui::Form& modal) {
      if (&modal != form.get()) {
        ADD_FAILURE() << "the lookup's action ran in another modal form";
        modal.SetModalResult(ui::mrCancel);
        return;
      }
      Activate(*form);
      action(*form);
      if (form->GetModalResult() == ui::mrNone) {
        ADD_FAILURE() << "the action left the lookup open";
        form->SetModalResult(ui::mrCancel);
      }
    });
    return form->Open(sql, result_field, default_field, default_operator, style, order_field);
  }
  /// The nature-of-operation lookup as the export-sales filter form opens it.
  dbe::Value OpenNaturezas(const std::function<void(TF_PesquisaGlobal5&)>& action,
                           orbex::pgStyle style = orbex::pgWordSearch, const std::string& order_field = {}) {
    return OpenWith(kNaturezas, 1, 2, 3, style, order_field, action);
  }

  Lines Statement() const { return form->Query.SQL().Lines(); }
  /// The statement after Open, then `tail`.
  static Lines Wrapped(const Lines& tail, const std::string& sql = kNaturezas) {
    Lines lines{"SELECT * FROM (", sql, ")"};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  }
  /// The texts of one grid column, row by row (rows fetched so far).
  Lines ColumnTexts(int column) const {
    Lines texts;
    for (int r = 0; r < form->DBGrid1->RowCount(); ++r) texts.push_back(form->DBGrid1->CellText(r, column));
    return texts;
  }
  Lines GridTitles() const {
    Lines titles;
    for (int c = 0; c < form->DBGrid1->ColumnCount(); ++c) titles.push_back(form->DBGrid1->Column(c).FieldName());
    return titles;
  }
  /// A real left click on a column title.
  void ClickTitle(int column) {
    QHeaderView* header = form->DBGrid1->View()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ui::test::Settle();
  }
  /// A real double click on a grid row.
  void DoubleClickRow(int row) {
    QTableView* view = form->DBGrid1->View();
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ui::test::Settle();
  }
  /// Types into the search box (replacing its selected text) and presses `key` there.
  void Search(const std::string& text, std::uint16_t key = ui::vk::Return) {
    if (!text.empty()) ui::test::Type(*form->Word_Search, text);
    ui::test::PressKey(*form->Word_Search, key);
    ui::test::Settle();
  }

  ui::Owned<TF_PesquisaGlobal5> form;
  ExceptionLog errors;
  ui::test::ScriptedDialogs dialogs;
};

}  // namespace formstest
