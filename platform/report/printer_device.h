// The printer device: pages drawn on a QPrinter, after the print dialog
// when the report asks for it. The dialog goes through a replaceable hook so
// that tests and batch runs answer it without a window.
#pragma once

#include <functional>
#include <memory>

#include "platform/report/device.h"

class QPainter;
class QPrinter;

namespace rpt {

/// Shows the print dialog for `printer`; true to print, false when cancelled.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
/// Replaces the print dialog (nullptr restores the real QPrintDialog).
void SetPrintDialogHook(PrintDialogHook hook);
/// Where the printer device prints (tests point it at a PDF file through
/// QPrinter::setOutputFileName); nullptr restores the default printer.
using PrinterSetupHook = std::function<void(QPrinter& printer)>;
void SetPrinterSetupHook(PrinterSetupHook hook);

class PrinterDevice : public Device {
 public:
  /// A printer set up for pages of `width` × `height`.
  PrinterDevice(Mm width, Mm height);
  ~PrinterDevice() override;

  /// Runs the print dialog; false when the user cancelled it.
  bool ExecPrintDialog();
  QPrinter& Printer() { return *printer_; }

  void StartJob(const JobInfo& job) override;
  /// Prints the pages within the range chosen in the dialog (all by default).
  void ReceivePage(std::shared_ptr<const Page> page) override;
  void EndJob() override;
  void CancelJob() override;

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int printed_ = 0;
};

}  // namespace rpt
