// Screenshot tool: shows the demonstration form in a real window (run it
// under Xvfb with the xcb platform) and writes it to a PNG, then checks the
// picture holds a drawn form. Usage: ui_demo_screenshot OUTPUT.png
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <set>

#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "tests/ui/demo_form.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  ui::Application::Instance();
  QTemporaryDir glyphs;
  uidemo::MakeGlyphs(glyphs.path().toStdString());
  uidemo::DemoDatabase db;
  ui::Owned<uidemo::TF_DemoFiltro> form(ui::Create<uidemo::TF_DemoFiltro>(nullptr, glyphs.path().toStdString()));
  ui::test::ShowAndActivate(*form);
  form->edtNaturezaOperacao->SetFocus();
  form->cxGrid1DBTableView1->SetFocusedDisplayRow(1);
  if (!QTest::qWaitForWindowExposed(form->Widget(), 5000)) {
    std::fprintf(stderr, "the window was never exposed\n");
    return 1;
  }
  QTest::qWait(300);
  // The screen's own picture of the window: what a user would see.
  QWidget* w = form->Widget();
  const QPixmap shot = w->screen()->grabWindow(w->winId());
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  std::printf("%s: %dx%d, %zu colours, platform %s\n", argv[1], image.width(), image.height(), colours.size(),
              qPrintable(QGuiApplication::platformName()));
  if (image.width() != form->ClientWidth() || image.height() != form->ClientHeight() || colours.size() < 20) {
    std::fprintf(stderr, "the picture does not hold the drawn form\n");
    return 1;
  }
  return 0;
}
