// Screenshot tool: the export-sales forms in real windows (run under Xvfb
// with the xcb platform) on a generated suite, in Portuguese, each written
// to a PNG: the filter form; its date box refusing 31/02/2025 with the
// message box over it; the calendar; an edit box's context menu; the
// nature lookup over the form; the preview with thumbnails and a search hit;
// the export dialog opened from the preview.
// Usage: export_sales_screenshots FOLDER
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <set>
#include <string>

#include "forms/TF_PesquisaGlobal5.h"
#include "module/ModuleLifecycle.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"
#include "tests/support/temp_dir.h"

namespace {

/// The screen as it shows now (windows, menus and message boxes alike).
bool GrabScreen(const std::string& path, QRect area = {}) {
  QTest::qWait(300);
  QScreen* screen = QGuiApplication::primaryScreen();
  QPixmap shot = screen->grabWindow(0);
  if (!area.isNull()) shot = shot.copy(area.intersected(shot.rect()));
  if (shot.isNull() || !shot.save(QString::fromStdString(path), "PNG")) return false;
  std::set<QRgb> colours;
  const QImage image = shot.toImage();
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  std::printf("%s: %dx%d, %zu colours\n", path.c_str(), image.width(), image.height(), colours.size());
  return colours.size() >= 8;
}

QRect Around(ui::Form& form, int margin = 40) {
  return form.Widget()->frameGeometry().adjusted(-margin, -margin, margin, margin);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const std::string folder = argv[1];
  testsupport::TempDir temp;
  suitedb::Install();
  suitedb::demo::DemoOptions demo;
  demo.out = temp.File("suite.db");
  demo.settings = temp.File("suite.db.conf");
  demo.invoices = 300;
  demo.seed = 7;
  suitedb::demo::GenerateDemoDatabase(demo);
  setenv("ORBEX_SETTINGS", demo.settings.c_str(), 1);
  orbex::ModuleStartup();
  orbex::DBSync(suitedb::OpenSuiteDatabase({"SERVER NAME=" + demo.out.string(), "USER NAME=ORBEX_DEMO"}));
  bool ok = true;

  ui::Owned<orbex::TF_RFinanceiroVendasExportacao> form(
      ui::Create<orbex::TF_RFinanceiroVendasExportacao>(nullptr));
  ui::test::ShowAndActivate(*form);
  form->DBLookupComboBox1->SetKeyValue(dbe::Value(0.0));
  ok = GrabScreen(folder + "/filtro.png", Around(*form)) && ok;

  // 31/02/2025 typed and the box left: the message box, the text kept.
  auto* first = form->VuvadeDateTimeEdit1;
  first->SetFocus();
  ui::test::Type(*first, "31022025");
  QTimer::singleShot(800, [&] {
    ok = GrabScreen(folder + "/filtro_data_invalida.png", Around(*form, 120)) && ok;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  ui::test::PressKey(*first, ui::vk::Tab);
  QTest::qWait(1500);
  first->SetDate(dbe::DateTime::FromParts(2024, 1, 1));
  form->VuvadeDateTimeEdit2->SetDate(dbe::DateTime::FromParts(2024, 3, 31));

  // The calendar, in Portuguese.
  form->VuvadeDateTimeEdit2->DropDown();
  ok = GrabScreen(folder + "/filtro_calendario.png", Around(*form, 120)) && ok;
  form->VuvadeDateTimeEdit2->Popup()->close();

  // The code box's context menu: no Paste, no Select All (the box takes digits only).
  QWidget* code = form->edtNaturezaOperacao->Widget();
  QTimer::singleShot(500, [&] {
    ok = GrabScreen(folder + "/filtro_menu_codigo.png", Around(*form, 120)) && ok;
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), code->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(code, &event);
  QTest::qWait(1000);

  // The nature lookup over the form.
  ui::test::WhileModal([&](ui::Form& lookup) {
    (void)QTest::qWaitForWindowExposed(lookup.Widget(), 3000);
    ok = GrabScreen(folder + "/pesquisa_natureza.png", Around(*form, 160)) && ok;
    lookup.SetModalResult(ui::mrCancel);
  });
  form->btnNaturezaOperacao->Click();

  // The preview: thumbnails, a search hit marked on its page.
  ui::test::WhileModal([&](ui::Form& modal) {
    auto& preview = dynamic_cast<orbex::TF_Preview&>(modal);
    (void)QTest::qWaitForWindowExposed(preview.Widget(), 3000);
    preview.edtPesquisa->SetText("Conta Gráfica");
    preview.Pesquisa(true);
    for (int i = 0; i < 200 && preview.ppViewer1->Searching(); ++i) QTest::qWait(20);
    preview.Pesquisa(true);
    for (int i = 0; i < 200 && preview.ppViewer1->Searching(); ++i) QTest::qWait(20);
    ok = GrabScreen(folder + "/visualizacao.png") && ok;
    // Saving what is shown: the export dialog over the preview.
    ui::test::WhileModal([&](ui::Form& dialog) {
      (void)QTest::qWaitForWindowExposed(dialog.Widget(), 3000);
      dynamic_cast<orbex::TF_RelatorioExportar&>(dialog).caminho->SetText("/home/usuario/Vendas 2024");
      ok = GrabScreen(folder + "/visualizacao_salvar.png") && ok;
      dialog.SetModalResult(ui::mrCancel);
    });
    preview.B_Salvar->Click();
    preview.B_Sair->Click();
  });
  form->B_Visualiza->Click();
  ui::Application::Instance().FlushReleases();
  form->Hide();
  if (!ok) std::fprintf(stderr, "could not write the screenshots into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
