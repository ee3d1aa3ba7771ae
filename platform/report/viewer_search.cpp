// The viewer's text search: pages read in slices between the window's
// events, the hit's page shown with the hit marked and scrolled into view.
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "platform/report/text_metrics.h"
#include "platform/report/viewer.h"

namespace rpt {

namespace {
/// How long one slice reads pages before the window's events have their turn.
constexpr std::chrono::milliseconds kSliceTime{25};

/// The search text as a status shows it: a very long one is cut short there.
std::string Quoted(const std::string& text) {
  const std::u32string chars = DecodeUtf8(text);
  constexpr size_t kShown = 40;
  return "«" + (chars.size() <= kShown ? text : EncodeUtf8(chars.substr(0, kShown)) + "…") + "»";
}
}  // namespace

bool Viewer::Find(const std::string& text, bool forward) {
  if (Running() || screen_.PageCount() == 0) return false;
  const std::u32string folded = FoldForSearch(DecodeUtf8(text));
  if (folded.find_first_not_of(U" \t") == std::u32string::npos) return false;
  const int count = screen_.PageCount();
  TextMetrics metrics;
  const bool same = hit_ && folded == search_.folded && hit_->page <= count;
  search_.text = text;
  search_.folded = folded;
  search_.forward = forward;
  ++search_.generation;
  if (same) {
    // The next hit of the page shown, when it has one.
    const auto page = screen_.GetPage(hit_->page);
    const auto hits = FindOnPage(*page, folded, metrics);
    const auto at = std::find(hits.begin(), hits.end(), *hit_);
    if (at != hits.end() && (forward ? at + 1 != hits.end() : at != hits.begin())) {
      EndSearch(forward ? *(at + 1) : *(at - 1));
      return true;
    }
    // Then the pages after it (before it), round the end back to its own.
    search_.next_page = forward ? hit_->page % count + 1 : (hit_->page + count - 2) % count + 1;
  } else {
    search_.next_page = std::clamp(page_no_, 1, count);
  }
  search_.pages_left = count;
  search_.running = true;
  SetStatus("Pesquisando " + Quoted(text));
  const unsigned generation = search_.generation;
  QTimer::singleShot(0, this, [this, generation] { SearchSlice(generation); });
  return true;
}

bool Viewer::Searching() const {
  return search_.running;
}

void Viewer::CancelSearch() {
  if (!search_.running) return;
  search_.running = false;
  ++search_.generation;
  if (!Running()) SetStatus(PageStatus());
}

void Viewer::SearchSlice(unsigned generation) {
  if (!search_.running || generation != search_.generation) return;
  try {
    TextMetrics metrics;
    const auto until = std::chrono::steady_clock::now() + kSliceTime;
    const int count = screen_.PageCount();
    while (search_.pages_left > 0 && count > 0) {
      const int number = std::clamp(search_.next_page, 1, count);
      const auto page = screen_.GetPage(number);
      const auto hits = page ? FindOnPage(*page, search_.folded, metrics) : std::vector<SearchHit>{};
      --search_.pages_left;
      if (!hits.empty()) return EndSearch(search_.forward ? hits.front() : hits.back());
      search_.next_page = search_.forward ? number % count + 1 : (number + count - 2) % count + 1;
      if (std::chrono::steady_clock::now() >= until) {
        SetStatus("Pesquisando " + Quoted(search_.text) + ": página " + std::to_string(number) + " de " +
                  std::to_string(count));
        QTimer::singleShot(0, this, [this, generation] { SearchSlice(generation); });
        return;
      }
    }
    EndSearch(std::nullopt);
  } catch (...) {
    // A page file that cannot be read back ends the search; the failure is reported as a paint's is.
    search_.running = false;
    if (OnPaintFailure) OnPaintFailure(std::current_exception());
  }
}

void Viewer::EndSearch(std::optional<SearchHit> hit) {
  search_.running = false;
  if (hit) {
    ShowHit(*hit);
  } else {
    SetStatus(Quoted(search_.text) + " não encontrado");
  }
  if (OnSearchDone) OnSearchDone(hit ? SearchOutcome::Found : SearchOutcome::NotFound);
}

void Viewer::ShowHit(const SearchHit& hit) {
  hit_ = hit;
  ShowPage(hit.page);
  SetStatus(PageStatus());
  // The hit into view: where it stands at this zoom, a third down the view
  // when it lies outside.
  const double k = PixelsPerMm();
  const int top = dead_space_ + static_cast<int>(hit.area.top.Value() * k);
  const int height = static_cast<int>(hit.area.height.Value() * k) + 1;
  QScrollBar* v = verticalScrollBar();
  if (top < v->value() || top + height > v->value() + viewport()->height())
    v->setValue(top - viewport()->height() / 3);
  const int left = dead_space_ + static_cast<int>(hit.area.left.Value() * k);
  const int width = static_cast<int>(hit.area.width.Value() * k) + 1;
  QScrollBar* h = horizontalScrollBar();
  if (left < h->value() || left + width > h->value() + viewport()->width())
    h->setValue(left - viewport()->width() / 3);
  viewport()->update();
}

}  // namespace rpt
