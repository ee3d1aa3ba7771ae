// The generator: reads the pipeline row by row and lays the bands out on
// pages, streaming each finished page to a sink so that a long report never
// holds more than the page being filled and a short look-ahead.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/date_time.h"
#include "platform/db/value.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

namespace rpt {

class Generator {
 public:
  using Row = std::vector<dbe::Value>;
  using PageSink = std::function<void(std::shared_ptr<const Page>)>;

  explicit Generator(Report& report);
  ~Generator();

  /// The first pass alone: lays the report out without making pages and
  /// returns the page count.
  int CountPages();
  /// Makes the pages and hands each to `sink` when it is complete. Runs a
  /// first pass before when the report needs the page count.
  void Run(const PageSink& sink);
  /// Page count of the last pass (known before the sink sees page 1 when a
  /// first pass ran).
  int PageCount() const { return page_count_; }

 private:
  void Pass(const PageSink* sink, DBPipeline::PassMode mode);
  /// A row read or a page made: stops a cancelled run, reports progress now and then.
  void Tick();
  /// From the database while it runs the statement: false when the run is cancelled.
  bool Poll();
  void ReportProgress();
  void ResolveFields();
  // Rows
  bool Peek(size_t k);
  /// The outermost group whose break value differs between a and b; the
  /// group count when none does.
  size_t BreakLevel(const Row& a, const Row& b) const;
  Mm GroupHeight(size_t g);
  // Pages and bands
  void NewPage(const Row& row);
  void FinishPage(const Row& row);
  void PrintBand(Band& band, const Row& row);
  bool BandPrints(const Band& band) const;
  Mm BandHeight(const Band& band, const Row& row);
  void PlaceBand(const Band& band, const Row& row, Mm left, Mm top);
  /// `whole`: the text is a value that must never be cut (see value_fit.cpp).
  void PlaceText(const TextComponent& c, std::string text, Mm left, Mm top, bool auto_size, bool whole = false);
  const dbe::Value& FieldValue(const DBText& c, const Row& row) const;
  std::string DataText(const DBText& c, const Row& row) const;
  // Values printed whole (value_fit.cpp)
  void PlaceWhole(const TextComponent& c, std::string text, MmRect box, Mm width);
  void SpreadCrowdedValues();
  /// Where a text of the page stands, left to right, on the paper.
  std::pair<Mm, Mm> InkSpan(const PageItem& item);
  std::string SystemText(const SystemVariable& v) const;

  Report& report_;
  DBPipeline* pipeline_ = nullptr;
  TextMetrics metrics_;
  std::unordered_map<const Component*, int> field_of_;
  std::vector<int> break_field_;
  std::deque<Row> ahead_;
  bool rows_done_ = false;
  Row empty_row_;
  Row last_row_;
  bool have_last_ = false;

  // Page state
  const PageSink* sink_ = nullptr;
  std::shared_ptr<Page> page_;
  int page_no_ = 0;
  int page_count_ = 0;
  int known_page_count_ = 0;
  Mm y_, body_top_, body_bottom_, footer_top_;
  Mm place_limit_;  // items starting below this line are cut off
  std::vector<size_t> crowded_;  // values of the band being placed that need room beside them
  size_t band_first_item_ = 0;   // the first page item of the band being placed
  dbe::DateTime printed_at_;

  // Progress
  RunProgress progress_;
  std::chrono::steady_clock::time_point last_report_;
  unsigned ticks_ = 0;
};

}  // namespace rpt
