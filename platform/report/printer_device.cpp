// Printing on a QPrinter.
#include "platform/report/printer_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

namespace rpt {

namespace {
PrintDialogHook& DialogHook() {
  static PrintDialogHook hook;
  return hook;
}
PrinterSetupHook& SetupHook() {
  static PrinterSetupHook hook;
  return hook;
}
}  // namespace

void SetPrintDialogHook(PrintDialogHook hook) {
  DialogHook() = std::move(hook);
}
void SetPrinterSetupHook(PrinterSetupHook hook) {
  SetupHook() = std::move(hook);
}

PrinterDevice::PrinterDevice(Mm width, Mm height)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  const QSizeF upright(Min(width, height).Value(), Max(width, height).Value());
  printer_->setPageLayout(
      QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                  width > height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                  QPageLayout::Millimeter));
  printer_->setFullPage(true);
  if (SetupHook()) SetupHook()(*printer_);
}

PrinterDevice::~PrinterDevice() {
  CancelJob();
}

bool PrinterDevice::ExecPrintDialog() {
  if (DialogHook()) return DialogHook()(*printer_);
  QPrintDialog dialog(printer_.get());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return dialog.exec() == QDialog::Accepted;
}

void PrinterDevice::StartJob(const JobInfo& job) {
  printer_->setDocName(QString::fromStdString(job.title));
  printed_ = 0;
}

void PrinterDevice::ReceivePage(std::shared_ptr<const Page> page) {
  const int from = printer_->fromPage(), to = printer_->toPage();
  if (from > 0 && (page->number < from || (to > 0 && page->number > to))) return;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
      painter_.reset();
      throw ReportError("The printer '" + printer_->printerName().toStdString() +
                        "' could not start printing");
    }
  } else if (!printer_->newPage()) {
    throw ReportError("The printer could not start a new page");
  }
  ++printed_;
  PaintPage(*painter_, *page, printer_->resolution() / 25.4);
}

void PrinterDevice::EndJob() {
  if (painter_) painter_->end();
  painter_.reset();
}

void PrinterDevice::CancelJob() {
  if (painter_ && painter_->isActive()) {
    printer_->abort();
    painter_->end();
  }
  painter_.reset();
}

}  // namespace rpt
