// Writing PDF files. QSaveFile gives the temp-file-then-rename behaviour:
// a failed run never leaves a half-written file where the target was.
#include "platform/report/pdf_device.h"

#include <QSaveFile>

#include "platform/report/pdf_writer.h"
#include "platform/report/report_error.h"

namespace rpt {

PdfDevice::PdfDevice(std::string file_name, PdfSettings settings)
    : file_name_(std::move(file_name)), settings_(std::move(settings)) {}

PdfDevice::~PdfDevice() {
  // Cancelling here means a device destroyed in the middle of a job removes its temporary file;
  // after a successful EndJob both members are already null, so this does nothing.
  CancelJob();
}

// Cancels before throwing, so the temporary file is gone and the target is unchanged when the
// ReportError reaches the caller.
void PdfDevice::Fail(const std::string& why) {
  CancelJob();
  throw ReportError("Cannot write the PDF file '" + file_name_ + "': " + why);
}

void PdfDevice::StartJob(const JobInfo& job) {
  file_ = std::make_unique<QSaveFile>(QString::fromStdString(file_name_));
  if (!file_->open(QIODevice::WriteOnly)) Fail(file_->errorString().toStdString());
  // The settings' title wins unless it is empty, in which case the job's title is used; the author
  // becomes the document's creator.
  writer_ = std::make_unique<PdfWriter>(*file_, settings_.title.empty() ? job.title : settings_.title,
                                        settings_.author);
}

void PdfDevice::ReceivePage(std::shared_ptr<const Page> page) {
  // Pages arriving without an open job are dropped.
  if (!writer_) return;
  writer_->AddPage(*page);
  if (!writer_->Ok()) Fail(file_->errorString().toStdString());
}

void PdfDevice::EndJob() {
  if (!writer_) return;
  writer_->Finish();
  if (!writer_->Ok()) Fail(file_->errorString().toStdString());
  writer_.reset();
  // The writer has already been released, so only the file is left to commit; the error text is
  // read before `file_` is reset.
  if (!file_->commit()) {
    const std::string why = file_->errorString().toStdString();
    file_.reset();
    throw ReportError("Cannot write the PDF file '" + file_name_ + "': " + why);
  }
  file_.reset();
}

void PdfDevice::CancelJob() {
  writer_.reset();
  if (file_) file_->cancelWriting();
  file_.reset();  // an uncommitted QSaveFile removes its temporary file
}

}  // namespace rpt
