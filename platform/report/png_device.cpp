// Page images.
#include "platform/report/png_device.h"

#include <QImage>
#include <cstdio>

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

namespace rpt {

PngDevice::PngDevice(std::string prefix, double dpi) : prefix_(std::move(prefix)), dpi_(dpi) {}

void PngDevice::ReceivePage(std::shared_ptr<const Page> page) {
  const std::string file = prefix_ + "-" + std::to_string(page->number) + ".png";
  if (!RenderPage(*page, dpi_).save(QString::fromStdString(file), "PNG"))
    throw ReportError("Cannot write the image file '" + file + "'");
  files_.push_back(file);
}

void PngDevice::CancelJob() {
  for (const auto& f : files_) std::remove(f.c_str());
  files_.clear();
}

}  // namespace rpt
