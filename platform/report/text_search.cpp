// Folding and matching texts of a page; the viewer drives the search over
// the pages (viewer_search.cpp).
#include "platform/report/text_search.h"

#include <QList>
#include <QString>
#include <algorithm>

#include "platform/report/text_metrics.h"

namespace rpt {

std::u32string FoldForSearch(std::u32string_view text, std::vector<size_t>* origin) {
  std::u32string out;
  out.reserve(text.size());
  if (origin) origin->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      // The common case without a trip through Unicode tables.
      out.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);
      if (origin) origin->push_back(i);
      continue;
    }
    // Canonical decomposition splits a letter from its accents; the marks go.
    const QString decomposed =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toCaseFolded();
    for (const char32_t d : decomposed.toUcs4()) {
      const QChar::Category category = QChar::category(d);
      if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
          category == QChar::Mark_Enclosing)
        continue;
      out.push_back(d);
      if (origin) origin->push_back(i);
    }
  }
  return out;
}

std::vector<SearchHit> FindOnPage(const Page& page, const std::u32string& folded, TextMetrics& metrics) {
  std::vector<SearchHit> hits;
  if (folded.empty()) return hits;
  std::vector<size_t> origin;
  for (size_t index = 0; index < page.items.size(); ++index) {
    const auto* item = std::get_if<TextItem>(&page.items[index]);
    if (!item || item->text.empty()) continue;
    const std::u32string text = DecodeUtf8(item->text);
    const std::u32string haystack = FoldForSearch(text, &origin);
    for (size_t at = haystack.find(folded); at != std::u32string::npos; at = haystack.find(folded, at + 1)) {
      const size_t start = origin[at];
      const size_t end = origin[at + folded.size() - 1] + 1;
      // Widths of the characters before and up to the end of the hit place it.
      const Mm left =
          item->x + metrics.Width(item->font, EncodeUtf8(std::u32string_view(text).substr(0, start)));
      const Mm right =
          item->x + metrics.Width(item->font, EncodeUtf8(std::u32string_view(text).substr(0, end)));
      const Mm top = item->baseline - metrics.Ascent(item->font);
      hits.push_back({page.number,
                      index,
                      start,
                      end - start,
                      {left, top, right - left, metrics.LineHeight(item->font)}});
    }
  }
  // Reading order: by the line a text stands on (the top of its box: the
  // texts of one line of a band share it), then from the left.
  auto line_of = [&page](const SearchHit& h) { return std::get<TextItem>(page.items[h.item]).box.top; };
  std::stable_sort(hits.begin(), hits.end(), [&](const SearchHit& a, const SearchHit& b) {
    const Mm la = line_of(a), lb = line_of(b);
    return la != lb ? la < lb : a.area.left < b.area.left;
  });
  return hits;
}

}  // namespace rpt
