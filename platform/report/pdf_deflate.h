// Flate compression of the PDF writer's streams: one reusable zlib stream
// at the level the benchmark chose, and a second thread that compresses a
// page's content while the generator lays out the next page.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rpt {

/// Deflate level of the PDF streams, measured on the export-sales pages
/// (`bench_report worker levels`, 186 pages, 3.38 MiB of content): level 1
/// 0.082 s and 1.03 MiB, 3 0.101 s and 0.99 MiB, 4 0.105 s and 0.94 MiB,
/// 5 0.129 s and 0.88 MiB, the default 6 0.142 s and 0.87 MiB, 9 0.188 s
/// and 0.86 MiB (cairo: 0.98 MiB). Level 4: level 3's time, a file below
/// cairo's; what level 5 saves more costs a quarter more processor time,
/// which the whole report (its statement included) feels on a busy machine.
constexpr int kPdfDeflateLevel = 4;

/// Compresses one buffer after another with the same zlib state (no
/// allocation per stream). Not thread-safe by itself.
class Deflater {
 public:
  explicit Deflater(int level = kPdfDeflateLevel);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  /// Throws ReportError when zlib fails.
  QByteArray Compress(const char* data, size_t size);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// One stream compressed on a second thread while the caller goes on:
/// Start hands it over, Finish waits for its result.
class BackgroundDeflater {
 public:
  explicit BackgroundDeflater(int level = kPdfDeflateLevel);
  ~BackgroundDeflater();
  BackgroundDeflater(const BackgroundDeflater&) = delete;
  BackgroundDeflater& operator=(const BackgroundDeflater&) = delete;

  /// Begins compressing `data`; the previous result must have been taken.
  void Start(std::string data);
  /// Waits for the stream begun last and returns it compressed; rethrows
  /// a failure of the compression.
  QByteArray Finish();
  bool Busy() const { return busy_; }

 private:
  void Loop();

  Deflater deflater_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string input_;
  QByteArray output_;
  std::exception_ptr error_;
  bool busy_ = false;     // a stream was started and not yet taken (caller's view)
  bool pending_ = false;  // the thread has work
  bool stop_ = false;
  std::thread thread_;    // last: starts once the members above exist
};

}  // namespace rpt
