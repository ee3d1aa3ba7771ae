// Pagination: passes, rows with a short look-ahead, group breaks, keep
// together, page header and footer on every page, the summary at the end.
#include "platform/report/generator.h"

#include "platform/report/report_error.h"

namespace rpt {

namespace {
// Keep together looks at most this many rows ahead: a group longer than a
// page cannot be kept together anyway, and the look-ahead stops as soon as
// the group outgrows the page; this only bounds bands of height zero.
constexpr size_t kMaxLookAhead = 20000;
// Progress is reported this often (and cancel noticed at least this often
// while the database runs the statement).
constexpr std::chrono::milliseconds kReportEvery{100};

/// Closes the pipeline's pass on every path.
struct PassGuard {
  DBPipeline* pipeline;
  ~PassGuard() {
    try {
      pipeline->EndPass();
    } catch (...) {
      // Closing after a failed pass must not hide the failure itself.
    }
  }
};
}  // namespace

Generator::Generator(Report& report) : report_(report), pipeline_(report.DataPipeline()) {
  if (!pipeline_) throw ReportError("Report '" + report.Name() + "' has no data pipeline");
  printed_at_ = report.PrintDateTimeOverride().value_or(dbe::DateTime::Now());
}

Generator::~Generator() = default;

int Generator::CountPages() {
  progress_ = RunProgress{};
  Pass(nullptr, DBPipeline::PassMode::Read);
  return page_count_;
}

void Generator::Run(const PageSink& sink) {
  known_page_count_ = 0;
  progress_ = RunProgress{};
  if (!report_.NeedsTwoPasses()) {
    Pass(&sink, DBPipeline::PassMode::Read);
    return;
  }
  // The first pass keeps its rows for the second: the database runs the
  // statement once. The kept rows go when the run ends, also on failure.
  struct DropRows {
    DBPipeline* pipeline;
    ~DropRows() { pipeline->DropRows(); }
  } drop{pipeline_};
  progress_.passes = 2;
  Pass(nullptr, DBPipeline::PassMode::Record);
  known_page_count_ = page_count_;
  progress_.pass = 2;
  progress_.rows_read = 0;
  progress_.pages_made = 0;
  Pass(&sink, DBPipeline::PassMode::Replay);
}

void Generator::Tick() {
  if (report_.CancelRequested()) throw ReportCancelled();
  // The clock is read every few rows only: a row costs microseconds.
  if (++ticks_ % 64 == 0 && std::chrono::steady_clock::now() - last_report_ >= kReportEvery) ReportProgress();
}

bool Generator::Poll() {
  if (report_.CancelRequested()) return false;
  if (std::chrono::steady_clock::now() - last_report_ >= kReportEvery) ReportProgress();
  return !report_.CancelRequested();
}

void Generator::ReportProgress() {
  last_report_ = std::chrono::steady_clock::now();
  if (report_.OnProgress) report_.OnProgress(progress_);
}

void Generator::Pass(const PageSink* sink, DBPipeline::PassMode mode) {
  sink_ = sink;
  page_no_ = 0;
  ahead_.clear();
  rows_done_ = false;
  have_last_ = false;
  last_row_.clear();
  page_.reset();

  last_report_ = std::chrono::steady_clock::now();
  pipeline_->BeginPass(mode, [this] { return Poll(); });
  PassGuard guard{pipeline_};
  ResolveFields();

  const auto& groups = report_.Groups();
  NewPage(Peek(0) ? ahead_[0] : empty_row_);
  while (Peek(0)) {
    Row& row = ahead_[0];
    const size_t level = have_last_ ? BreakLevel(last_row_, row) : 0;
    if (have_last_)
      for (size_t g = groups.size(); g-- > level;) PrintBand(groups[g]->FooterBand(), last_row_);
    for (size_t g = level; g < groups.size(); ++g) {
      Group& group = *groups[g];
      if (!BandPrints(group.HeaderBand()) && !group.KeepTogether() && !group.NewPage()) continue;
      const bool body_empty = y_ == body_top_;
      if (group.NewPage() && have_last_ && !body_empty) {
        FinishPage(last_row_);
        NewPage(row);
      } else if (group.KeepTogether() && !body_empty) {
        const Mm needed = GroupHeight(g);
        if (y_ + needed > body_bottom_ && body_top_ + needed <= body_bottom_) {
          FinishPage(have_last_ ? last_row_ : row);
          NewPage(row);
        }
      }
      PrintBand(group.HeaderBand(), row);
    }
    PrintBand(report_.DetailBand(), row);
    last_row_ = std::move(row);
    have_last_ = true;
    ahead_.pop_front();
  }
  const Row& last = have_last_ ? last_row_ : empty_row_;
  if (have_last_)
    for (size_t g = groups.size(); g-- > 0;) PrintBand(groups[g]->FooterBand(), last);
  PrintBand(report_.SummaryBand(), last);
  FinishPage(last);
  page_count_ = page_no_;
}

void Generator::ResolveFields() {
  field_of_.clear();
  break_field_.clear();
  auto resolve_band = [&](const Band& band) {
    for (const auto& c : band.Components())
      if (auto* t = dynamic_cast<const DBText*>(c.get())) {
        // A data text whose field the rows do not carry prints nothing, as a
        // report whose statement leaves a column out by option expects.
        if (const int index = pipeline_->FindFieldIndex(t->DataField()); index >= 0) field_of_[t] = index;
      }
  };
  resolve_band(report_.HeaderBand());
  resolve_band(report_.DetailBand());
  resolve_band(report_.SummaryBand());
  resolve_band(report_.FooterBand());
  for (const auto& g : report_.Groups()) {
    resolve_band(g->HeaderBand());
    resolve_band(g->FooterBand());
    if (g->BreakName().empty()) throw ReportError("Group '" + g->Name() + "' has no break field");
    break_field_.push_back(pipeline_->FieldIndex(g->BreakName()));
  }
}

bool Generator::Peek(size_t k) {
  while (ahead_.size() <= k && !rows_done_) {
    Row row;
    if (pipeline_->ReadRow(row)) {
      ahead_.push_back(std::move(row));
      ++progress_.rows_read;
      Tick();
    } else {
      rows_done_ = true;
    }
  }
  return ahead_.size() > k;
}

size_t Generator::BreakLevel(const Row& a, const Row& b) const {
  for (size_t g = 0; g < break_field_.size(); ++g) {
    const auto i = static_cast<size_t>(break_field_[g]);
    if (a[i] != b[i]) return g;
  }
  return break_field_.size();
}

Mm Generator::GroupHeight(size_t g) {
  const auto& groups = report_.Groups();
  const Mm page_body = body_bottom_ - body_top_;
  // Bands that do not print (hidden, or empty and of height 0) take no room.
  auto printed = [this](const Band& band, const Row& row) {
    return BandPrints(band) ? BandHeight(band, row) : Mm();
  };
  Mm total = printed(groups[g]->HeaderBand(), ahead_[0]);
  for (size_t inner = g + 1; inner < groups.size(); ++inner)
    total += printed(groups[inner]->HeaderBand(), ahead_[0]);
  size_t k = 0;
  for (;;) {
    total += printed(report_.DetailBand(), ahead_[k]);
    if (total > page_body || k >= kMaxLookAhead) return total;
    if (!Peek(k + 1)) break;
    const size_t level = BreakLevel(ahead_[k], ahead_[k + 1]);
    if (level <= g) break;
    for (size_t inner = groups.size(); inner-- > level;)
      total += printed(groups[inner]->FooterBand(), ahead_[k]);
    for (size_t inner = level; inner < groups.size(); ++inner)
      total += printed(groups[inner]->HeaderBand(), ahead_[k + 1]);
    ++k;
  }
  for (size_t inner = groups.size(); inner-- > g;) total += printed(groups[inner]->FooterBand(), ahead_[k]);
  return total;
}

bool Generator::BandPrints(const Band& band) const {
  return band.Visible() && (band.Height() > Mm() || !band.Components().empty());
}

void Generator::NewPage(const Row& row) {
  ++page_no_;
  const Mm page_h = report_.PageHeight();
  if (sink_) {
    page_ = std::make_shared<Page>();
    page_->number = page_no_;
    page_->page_count = known_page_count_;
    page_->width = report_.PageWidth();
    page_->height = page_h;
  }
  Band& header = report_.HeaderBand();
  Band& footer = report_.FooterBand();
  body_top_ = report_.MarginTop();
  if (BandPrints(header)) {
    if (header.BeforePrint) header.BeforePrint(header);
    place_limit_ = page_h;
    if (page_) PlaceBand(header, row, report_.MarginLeft(), body_top_);
    body_top_ += header.Height();
    if (header.AfterPrint) header.AfterPrint(header);
  }
  footer_top_ = page_h - report_.MarginBottom() - (BandPrints(footer) ? footer.Height() : Mm());
  body_bottom_ = footer_top_;
  y_ = body_top_;
}

void Generator::FinishPage(const Row& row) {
  Band& footer = report_.FooterBand();
  if (BandPrints(footer)) {
    if (footer.BeforePrint) footer.BeforePrint(footer);
    place_limit_ = report_.PageHeight();
    if (page_) PlaceBand(footer, row, report_.MarginLeft(), footer_top_);
    if (footer.AfterPrint) footer.AfterPrint(footer);
  }
  if (page_) {
    (*sink_)(std::move(page_));
    page_.reset();
  }
  ++progress_.pages_made;
  Tick();
}

void Generator::PrintBand(Band& band, const Row& row) {
  if (!BandPrints(band)) return;
  if (band.BeforePrint) band.BeforePrint(band);
  const Mm height = BandHeight(band, row);
  // A band that does not fit goes to the next page, unless the page's body
  // is still empty (then it prints here, cut at the footer).
  if (y_ + height > body_bottom_ && y_ > body_top_) {
    FinishPage(have_last_ ? last_row_ : row);
    NewPage(row);
  }
  place_limit_ = body_bottom_;
  if (page_) PlaceBand(band, row, report_.MarginLeft(), y_);
  y_ += height;
  if (band.AfterPrint) band.AfterPrint(band);
}

}  // namespace rpt
