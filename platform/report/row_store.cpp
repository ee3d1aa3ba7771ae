// Row encoding: a 4-byte length, then per value a kind byte and its payload
// (integers as zig-zag variable-length numbers, floats and dates as their
// 8 bytes, texts and bytes with a variable-length size).
#include "platform/report/row_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/report/report_error.h"
#include "platform/report/temporary_file.h"

namespace rpt {

namespace {

// Once the rows went to the file, what is written and read moves in chunks of this size.
constexpr size_t kChunk = size_t{1} << 20;

void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void PutRaw(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

void Damaged() { throw ReportError("The report's row store is damaged"); }

class Decoder {
 public:
  Decoder(const char* at, const char* end) : at_(at), end_(end) {}
  std::uint8_t Byte() {
    if (at_ >= end_) Damaged();
    return static_cast<std::uint8_t>(*at_++);
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Damaged();
    return 0;
  }
  template <class T>
  T Raw() {
    T v;
    if (end_ - at_ < static_cast<std::ptrdiff_t>(sizeof v)) Damaged();
    std::memcpy(&v, at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  std::string_view Bytes() {
    const std::uint64_t n = Varint();
    if (static_cast<std::uint64_t>(end_ - at_) < n) Damaged();
    std::string_view s(at_, static_cast<size_t>(n));
    at_ += n;
    return s;
  }
  bool Done() const { return at_ == end_; }

 private:
  const char* at_;
  const char* end_;
};

}  // namespace

RowStore::~RowStore() = default;

void RowStore::Append(const std::vector<dbe::Value>& row) {
  // The whole bound at once: a buffer grown by doubling copied every row again at each step and
  // touched new pages for each copy. Pages not yet written take no memory; a bound set far above
  // the default grows as before past 64 MiB.
  const size_t first_reserve = std::min(memory_bound_, size_t{64} << 20) + kChunk;
  if (!file_ && buffer_.capacity() < first_reserve) buffer_.reserve(first_reserve);
  const size_t start = buffer_.size();
  buffer_.append(4, '\0');  // the row's length, filled in below
  PutVarint(buffer_, row.size());
  for (const dbe::Value& v : row) {
    buffer_.push_back(static_cast<char>(v.GetKind()));
    switch (v.GetKind()) {
      case dbe::Value::Kind::Null:
        break;
      case dbe::Value::Kind::Integer: {
        const auto i = *v.IfInteger();
        PutVarint(buffer_, (static_cast<std::uint64_t>(i) << 1) ^ static_cast<std::uint64_t>(i >> 63));
        break;
      }
      case dbe::Value::Kind::Float:
        PutRaw(buffer_, v.IfFloat(), sizeof(double));
        break;
      case dbe::Value::Kind::DateTime: {
        const double days = v.IfDateTime()->Days();
        PutRaw(buffer_, &days, sizeof days);
        break;
      }
      case dbe::Value::Kind::Text:
        PutVarint(buffer_, v.IfText()->size());
        buffer_ += *v.IfText();
        break;
      case dbe::Value::Kind::Blob:
        PutVarint(buffer_, v.IfBytes()->size());
        PutRaw(buffer_, v.IfBytes()->data(), v.IfBytes()->size());
        break;
    }
  }
  const auto length = static_cast<std::uint32_t>(buffer_.size() - start - 4);
  std::memcpy(buffer_.data() + start, &length, 4);
  ++count_;
  if (file_ ? buffer_.size() >= kChunk : buffer_.size() > memory_bound_) Flush();
}

void RowStore::Flush() {
  if (!file_) file_ = OpenTemporaryFile("row store");
  WriteAll(*file_, buffer_.data(), static_cast<qint64>(buffer_.size()), "report's row store");
  buffer_.clear();
}

void RowStore::Rewind() {
  if (file_) {
    if (!reading_ && !buffer_.empty()) Flush();
    buffer_.clear();
    if (!file_->seek(0)) throw ReportError("Cannot read the report's row store: " + file_->errorString().toStdString());
  }
  read_at_ = 0;
  reading_ = true;
}

bool RowStore::Fill(size_t needed) {
  if (buffer_.size() - read_at_ >= needed) return true;
  if (!file_) return false;
  buffer_.erase(0, read_at_);
  read_at_ = 0;
  while (buffer_.size() < needed) {
    const size_t have = buffer_.size();
    buffer_.resize(have + std::max(kChunk, needed - have));
    const qint64 got = file_->read(buffer_.data() + have, static_cast<qint64>(buffer_.size() - have));
    if (got < 0) throw ReportError("Cannot read the report's row store: " + file_->errorString().toStdString());
    buffer_.resize(have + static_cast<size_t>(got));
    if (got == 0) return false;
  }
  return true;
}

bool RowStore::Read(std::vector<dbe::Value>& row) {
  if (!reading_) Rewind();
  if (!Fill(4)) {
    if (buffer_.size() != read_at_) Damaged();
    return false;
  }
  std::uint32_t length;
  std::memcpy(&length, buffer_.data() + read_at_, 4);
  if (!Fill(4 + size_t{length})) Damaged();
  const char* at = buffer_.data() + read_at_ + 4;
  Decoder d(at, at + length);
  read_at_ += 4 + size_t{length};
  row.resize(static_cast<size_t>(d.Varint()));
  for (dbe::Value& v : row) {
    switch (static_cast<dbe::Value::Kind>(d.Byte())) {
      case dbe::Value::Kind::Null: v.SetNull(); break;
      case dbe::Value::Kind::Integer: {
        const std::uint64_t z = d.Varint();
        v.SetInteger(static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1)));
        break;
      }
      case dbe::Value::Kind::Float: v.SetFloat(d.Raw<double>()); break;
      case dbe::Value::Kind::DateTime: v.SetDateTime(dbe::DateTime(d.Raw<double>())); break;
      case dbe::Value::Kind::Text: v.SetText(d.Bytes()); break;
      case dbe::Value::Kind::Blob: {
        const std::string_view b = d.Bytes();
        v = dbe::Value(dbe::Bytes(b.begin(), b.end()));
        break;
      }
      default: Damaged();
    }
  }
  if (!d.Done()) Damaged();
  return true;
}

void RowStore::Clear() {
  file_.reset();
  buffer_.clear();
  buffer_.shrink_to_fit();
  read_at_ = 0;
  reading_ = false;
  count_ = 0;
}

}  // namespace rpt
