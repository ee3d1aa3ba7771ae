// Writing PDF files. QSaveFile gives the temp-file-then-rename behaviour:
// a failed run never leaves a half-written file where the target was.
#include "platform/report/pdf_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/report/page_painter.h"
#include "platform/report/report_error.h"

namespace rpt {

namespace {

QPageLayout LayoutFor(Mm width, Mm height) {
  // QPageSize is given upright; the orientation turns it.
  const bool landscape = width > height;
  const QSizeF upright(Min(width, height).Value(), Max(width, height).Value());
  return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

PdfDevice::PdfDevice(std::string file_name, PdfSettings settings)
    : file_name_(std::move(file_name)), settings_(std::move(settings)) {}

PdfDevice::~PdfDevice() { CancelJob(); }

void PdfDevice::Fail(const std::string& why) {
  CancelJob();
  throw ReportError("Cannot write the PDF file '" + file_name_ + "': " + why);
}

void PdfDevice::StartJob(const JobInfo& job) {
  file_ = std::make_unique<QSaveFile>(QString::fromStdString(file_name_));
  if (!file_->open(QIODevice::WriteOnly)) Fail(file_->errorString().toStdString());
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(settings_.resolution);
  writer_->setPageLayout(LayoutFor(job.page_width, job.page_height));
  writer_->setTitle(QString::fromStdString(settings_.title.empty() ? job.title : settings_.title));
  writer_->setCreator(QString::fromStdString(settings_.author));
  pixels_per_mm_ = settings_.resolution / 25.4;
  pages_ = 0;
}

void PdfDevice::ReceivePage(std::shared_ptr<const Page> page) {
  if (!writer_) return;
  if (pages_ > 0) {
    writer_->setPageLayout(LayoutFor(page->width, page->height));
    if (!writer_->newPage()) Fail("the page could not be added");
  }
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) Fail("the PDF writer did not start");
  }
  ++pages_;
  PaintPage(*painter_, *page, pixels_per_mm_);
  // The page is drawn into the writer's stream now; nothing of it stays here.
}

void PdfDevice::EndJob() {
  if (!writer_) return;
  if (!painter_) {
    // A run without pages still makes a valid (empty-page) document.
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) Fail("the PDF writer did not start");
  }
  painter_->end();
  painter_.reset();
  writer_.reset();
  if (file_->error() != QFileDevice::NoError) Fail(file_->errorString().toStdString());
  if (!file_->commit()) {
    const std::string why = file_->errorString().toStdString();
    file_.reset();
    throw ReportError("Cannot write the PDF file '" + file_name_ + "': " + why);
  }
  file_.reset();
}

void PdfDevice::CancelJob() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  writer_.reset();
  if (file_) file_->cancelWriting();
  file_.reset();  // an uncommitted QSaveFile removes its temporary file
}

}  // namespace rpt
