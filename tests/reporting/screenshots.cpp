// Screenshot tool: the report base form, the preview window showing a
// small report and the export destination dialog, in real windows (run under Xvfb with the xcb platform), each
// written to a PNG. Usage: reporting_screenshots FOLDER
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <set>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/test_kit.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"
#include "tests/reporting/small_report.h"

namespace {

bool Grab(ui::Form& form, const std::string& path) {
  QWidget* w = form.Widget();
  if (!QTest::qWaitForWindowExposed(w, 5000)) return false;
  QTest::qWait(300);
  const QPixmap shot = w->screen()->grabWindow(w->winId());
  if (shot.isNull() || !shot.save(QString::fromStdString(path), "PNG")) return false;
  // A drawn window has text and bevels in it, not one flat colour.
  const QImage image = shot.toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  std::printf("%s: %dx%d, %zu colours\n", path.c_str(), image.width(), image.height(), colours.size());
  return colours.size() >= 8;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  ui::Application::Instance();
  const std::string folder = argv[1];
  bool ok = true;

  reportingtest::SmallReport small(100);
  ui::Owned<orbex::TF_Print_Form5> form(ui::Create<orbex::TF_Print_Form5>(nullptr));
  auto* label = new ui::Label(form.get(), form.get());
  label->SetBounds(16, 60, 200, 13);
  label->SetCaption("Filtros do relatório");
  ui::test::ShowAndActivate(*form);
  ok = Grab(*form, folder + "/print_form5.png") && ok;

  ui::test::WhileModal([&](ui::Form& modal) {
    auto& preview = dynamic_cast<orbex::TF_Preview&>(modal);
    preview.ppViewer1->NextPage();
    ok = Grab(preview, folder + "/preview.png") && ok;
    preview.B_Sair->Click();
  });
  form->Preview(form->B_Visualiza, &small.report);
  ui::Application::Instance().FlushReleases();

  ui::test::WhileModal([&](ui::Form& modal) {
    auto& dialog = dynamic_cast<orbex::TF_RelatorioExportar&>(modal);
    dialog.caminho->SetText("/home/usuario/Relatorios/Vendas.xlsx");
    ok = Grab(dialog, folder + "/relatorio_exportar.png") && ok;
    dialog.B_Sair->Click();
  });
  form->exportar_relatorio(nullptr, &small.report, 0);
  ui::Application::Instance().FlushReleases();
  if (!ok) std::fprintf(stderr, "could not write the screenshots into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
