// Pages kept for a viewer without keeping them in memory: each finished page
// is written in a compact binary form to a temporary file; a few recently
// shown pages stay decoded. A preview of 100,000 rows costs disk, not memory.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/page.h"

class QTemporaryFile;

namespace rpt {

class PageStore {
 public:
  PageStore();
  ~PageStore();
  PageStore(const PageStore&) = delete;
  PageStore& operator=(const PageStore&) = delete;

  /// Stores the page; its number is its position (1-based).
  void Append(const Page& page);
  int Count() const { return static_cast<int>(pages_.size()); }
  /// The page with that 1-based number, or null.
  std::shared_ptr<const Page> Get(int number);
  void Clear();

 private:
  std::string Encode(const Page& page);
  std::shared_ptr<Page> Decode(const std::string& bytes);
  std::uint32_t FontIndex(const Font& font);
  std::uint32_t ImageIndex(const std::shared_ptr<const QImage>& image);

  struct Span {
    std::int64_t offset, size;
  };
  std::unique_ptr<QTemporaryFile> file_;
  std::vector<Span> pages_;
  std::vector<Font> fonts_;
  std::map<std::string, std::uint32_t> font_index_;
  std::vector<std::shared_ptr<const QImage>> images_;
  std::map<std::int64_t, std::uint32_t> image_index_;
  std::list<std::pair<int, std::shared_ptr<const Page>>> recent_;  // most recent first
};

}  // namespace rpt
