// Writes a screenshot of the multi-selection lookup with ticked rows and
// inactive rows in red (a real window: run under Xvfb).
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <iostream>

#include "forms/TF_PesquisaGlobal5Report.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "tests/lookups/lookups_fixture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The output path is the first argument when one is given; otherwise the PNG is written to the
  // working directory.
  const std::string out = argc > 1 ? argv[1] : "pesquisa_global5_report.png";
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetDriverName("SQLITE");
  db.SetParamsText("DATABASE=:memory:");
  db.Open();
  lookupstest::CreateProducts(db);
  bool written = false;
  {
    ui::Owned<orbex::TF_PesquisaGlobal5Report> form(ui::Create<orbex::TF_PesquisaGlobal5Report>(nullptr));
    ui::test::WhileModal([&](ui::Form&) {
      QApplication::setActiveWindow(form->Widget());
      (void)QTest::qWaitForWindowActive(form->Widget(), 2000);
      // Ticking the inactive-rows box makes the grid list active and inactive rows together.
      ui::test::ClickMouse(*form->chkInativos);  // active and inactive rows
      QAbstractItemModel* model = form->cxGrid1DBTableView1->View()->model();
      // Column 0 is the SEL column of the query below. Setting its check state ticks rows 0, 2 and
      // 4.
      for (int row : {0, 2, 4}) model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
      form->cxGrid1DBTableView1->SetFocusedDisplayRow(3);
      ui::test::Settle();
      written = ui::test::Screenshot(*form, out);
      form->B_Cancela->Click();
    });
    form->parametrosPesquisa.Sql = "SELECT 0 AS SEL, CODIGO, NOME, ATIVO FROM PRODUTO";
    form->parametrosPesquisa.utilizaMultiplasSelecao = true;
    form->Open();
  }
  std::cout << (written ? "wrote " : "could not write ") << out << "\n";
  // A non-zero exit status signals that no screenshot was written.
  return written ? 0 : 1;
}
