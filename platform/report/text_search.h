// Finding text on the pages of a run, as people search in the viewers they
// know: without regard to case or accents ("exportacao" finds
// "Exportação"), inside each text of a page, the hits of a page in reading
// order (top to bottom, then left to right).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/page.h"

namespace rpt {

class TextMetrics;

/// One place where the search text stands on a page.
struct SearchHit {
  int page = 0;                  ///< 1-based
  size_t item = 0;               ///< the text item of the page it is in
  size_t start = 0, length = 0;  ///< in characters of that item's text
  MmRect area;                   ///< where it stands on the paper (what the viewer marks)
  friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

/// Text folded for the comparison: lower case, accents and other marks
/// taken off letters. Each character of `text` gives one or more of the
/// result's; `origin`, when given, receives for each of the result's
/// characters the index of the character of `text` it came from.
std::u32string FoldForSearch(std::u32string_view text, std::vector<size_t>* origin = nullptr);

/// The hits of `folded` (a text already folded) on `page`, in reading order;
/// none when `folded` is empty.
std::vector<SearchHit> FindOnPage(const Page& page, const std::u32string& folded, TextMetrics& metrics);

}  // namespace rpt
