// The page file of the screen: pages encoded field by field (fonts and
// pictures by index into tables kept in memory), read back on demand.
#include "platform/report/page_store.h"

#include <QImage>
#include <QTemporaryFile>
#include <cstring>

#include "platform/report/report_error.h"
#include "platform/report/temporary_file.h"

namespace rpt {

namespace {

constexpr size_t kRecentPages = 8;

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  template <class T>
  void Put(T v) {
    out_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void Put(Mm v) { Put(v.Thousandths()); }
  void Put(const MmRect& r) { Put(r.left), Put(r.top), Put(r.width), Put(r.height); }
  void Put(const std::string& s) {
    Put(static_cast<std::uint32_t>(s.size()));
    out_ += s;
  }

 private:
  std::string& out_;
};

class Reader {
 public:
  explicit Reader(const std::string& in) : in_(in) {}
  template <class T>
  T Get() {
    T v;
    if (at_ + sizeof v > in_.size()) throw ReportError("The page file is damaged");
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  Mm GetMm() { return Mm::FromThousandths(Get<std::int64_t>()); }
  MmRect GetRect() {
    MmRect r;
    r.left = GetMm(), r.top = GetMm(), r.width = GetMm(), r.height = GetMm();
    return r;
  }
  std::string GetString() {
    const auto n = Get<std::uint32_t>();
    if (at_ + n > in_.size()) throw ReportError("The page file is damaged");
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }

 private:
  const std::string& in_;
  size_t at_ = 0;
};

enum Tag : std::uint8_t { kText = 1, kLine, kRect, kImage };

}  // namespace

PageStore::PageStore() = default;
PageStore::~PageStore() = default;

void PageStore::Clear() {
  file_.reset();
  pages_.clear();
  fonts_.clear();
  font_index_.clear();
  images_.clear();
  image_index_.clear();
  recent_.clear();
}

std::uint32_t PageStore::FontIndex(const Font& font) {
  const std::string key = font.name + '|' + std::to_string(font.size.Value()) + '|' + char('0' + font.bold) +
                          char('0' + font.italic) + char('0' + font.underline) + '|' +
                          std::to_string(font.color);
  auto [it, added] = font_index_.emplace(key, static_cast<std::uint32_t>(fonts_.size()));
  if (added) fonts_.push_back(font);
  return it->second;
}

std::uint32_t PageStore::ImageIndex(const std::shared_ptr<const QImage>& image) {
  auto [it, added] = image_index_.emplace(image->cacheKey(), static_cast<std::uint32_t>(images_.size()));
  if (added) images_.push_back(image);
  return it->second;
}

std::string PageStore::Encode(const Page& page) {
  std::string out;
  Writer w(out);
  w.Put(static_cast<std::int32_t>(page.number));
  w.Put(static_cast<std::int32_t>(page.page_count));
  w.Put(page.width);
  w.Put(page.height);
  w.Put(static_cast<std::uint32_t>(page.items.size()));
  for (const auto& any : page.items) {
    if (const auto* t = std::get_if<TextItem>(&any)) {
      w.Put(kText), w.Put(t->box), w.Put(t->x), w.Put(t->baseline), w.Put(FontIndex(t->font));
      w.Put(static_cast<std::uint8_t>(t->alignment)), w.Put(t->text);
    } else if (const auto* l = std::get_if<LineItem>(&any)) {
      w.Put(kLine), w.Put(l->x1), w.Put(l->y1), w.Put(l->x2), w.Put(l->y2), w.Put(l->weight.Value()),
          w.Put(l->color);
    } else if (const auto* r = std::get_if<RectItem>(&any)) {
      w.Put(kRect), w.Put(r->rect), w.Put(static_cast<std::uint8_t>(r->filled)), w.Put(r->fill);
      w.Put(static_cast<std::uint8_t>(r->outlined)), w.Put(r->outline), w.Put(r->outline_weight.Value());
    } else if (const auto* i = std::get_if<ImageItem>(&any)) {
      w.Put(kImage), w.Put(i->target), w.Put(i->clip), w.Put(ImageIndex(i->picture));
    }
  }
  return out;
}

std::shared_ptr<Page> PageStore::Decode(const std::string& bytes) {
  Reader r(bytes);
  auto page = std::make_shared<Page>();
  page->number = r.Get<std::int32_t>();
  page->page_count = r.Get<std::int32_t>();
  page->width = r.GetMm();
  page->height = r.GetMm();
  const auto count = r.Get<std::uint32_t>();
  page->items.reserve(count);
  for (std::uint32_t n = 0; n < count; ++n) {
    switch (r.Get<std::uint8_t>()) {
      case kText: {
        TextItem t;
        t.box = r.GetRect(), t.x = r.GetMm(), t.baseline = r.GetMm();
        t.font = fonts_.at(r.Get<std::uint32_t>());
        t.alignment = static_cast<Alignment>(r.Get<std::uint8_t>());
        t.text = r.GetString();
        page->items.push_back(std::move(t));
        break;
      }
      case kLine: {
        LineItem l;
        l.x1 = r.GetMm(), l.y1 = r.GetMm(), l.x2 = r.GetMm(), l.y2 = r.GetMm();
        l.weight = Points(r.Get<double>()), l.color = r.Get<Color>();
        page->items.push_back(l);
        break;
      }
      case kRect: {
        RectItem x;
        x.rect = r.GetRect(), x.filled = r.Get<std::uint8_t>(), x.fill = r.Get<Color>();
        x.outlined = r.Get<std::uint8_t>(), x.outline = r.Get<Color>(),
        x.outline_weight = Points(r.Get<double>());
        page->items.push_back(x);
        break;
      }
      case kImage: {
        ImageItem i;
        i.target = r.GetRect(), i.clip = r.GetRect(), i.picture = images_.at(r.Get<std::uint32_t>());
        page->items.push_back(std::move(i));
        break;
      }
      default:
        throw ReportError("The page file is damaged");
    }
  }
  return page;
}

void PageStore::Append(const Page& page) {
  if (!file_) file_ = OpenTemporaryFile("page file");
  const std::string bytes = Encode(page);
  const qint64 offset = file_->size();
  if (!file_->seek(offset)) throw ReportError("Cannot write the page file: " + file_->errorString().toStdString());
  WriteAll(*file_, bytes.data(), static_cast<qint64>(bytes.size()), "page file");
  pages_.push_back({offset, static_cast<std::int64_t>(bytes.size())});
}

std::shared_ptr<const Page> PageStore::Get(int number) {
  if (number < 1 || number > Count()) return nullptr;
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->first != number) continue;
    recent_.splice(recent_.begin(), recent_, it);
    return recent_.front().second;
  }
  const Span span = pages_[static_cast<size_t>(number - 1)];
  std::string bytes(static_cast<size_t>(span.size), '\0');
  if (!file_->seek(span.offset) || file_->read(bytes.data(), span.size) != span.size)
    throw ReportError("Cannot read the page file: " + file_->errorString().toStdString());
  recent_.emplace_front(number, Decode(bytes));
  if (recent_.size() > kRecentPages) recent_.pop_back();
  return recent_.front().second;
}

}  // namespace rpt
