// zlib's deflate with a kept stream, and the compressing thread.
#include "platform/report/pdf_deflate.h"

#include <zlib.h>

#include "platform/report/report_error.h"

namespace rpt {

struct Deflater::State {
  z_stream z{};
};

Deflater::Deflater(int level) : state_(std::make_unique<State>()) {
  if (deflateInit(&state_->z, level) != Z_OK) throw ReportError("PDF stream compression failed");
}

Deflater::~Deflater() {
  deflateEnd(&state_->z);
}

QByteArray Deflater::Compress(const char* data, size_t size) {
  z_stream& z = state_->z;
  if (deflateReset(&z) != Z_OK) throw ReportError("PDF stream compression failed");
  QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(size))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw ReportError("PDF stream compression failed");
  out.resize(static_cast<qsizetype>(z.total_out));
  return out;
}

BackgroundDeflater::BackgroundDeflater(int level) : deflater_(level), thread_([this] { Loop(); }) {}

BackgroundDeflater::~BackgroundDeflater() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundDeflater::Start(std::string data) {
  {
    std::lock_guard lock(mutex_);
    input_ = std::move(data);
    pending_ = true;
  }
  busy_ = true;
  changed_.notify_all();
}

QByteArray BackgroundDeflater::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_; });
  busy_ = false;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return std::move(output_);
}

void BackgroundDeflater::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stop_; });
    if (stop_) return;
    std::string input = std::move(input_);
    lock.unlock();
    QByteArray output;
    std::exception_ptr error;
    try {
      output = deflater_.Compress(input.data(), input.size());
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    output_ = std::move(output);
    error_ = error;
    pending_ = false;
    changed_.notify_all();
  }
}

}  // namespace rpt
