// Text dumps of display lists (the golden files of the layout tests).
#include "platform/report/page.h"

#include <QImage>
#include <cstdio>

namespace rpt {

const char* AlignmentName(Alignment alignment) {
  switch (alignment) {
    case Alignment::Left:
      return "left";
    case Alignment::Right:
      return "right";
    case Alignment::Center:
      return "center";
  }
  return "?";
}

namespace {

std::string N(Mm v) {
  return std::to_string(v.Thousandths());
}

std::string Rect(const MmRect& r) {
  return N(r.left) + "," + N(r.top) + " " + N(r.width) + "x" + N(r.height);
}

std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", c & 0xFFFFFFu);
  return buf;
}

std::string Pt(Points p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%gpt", p.Value());
  return buf;
}

struct Dumper {
  std::string& out;
  void operator()(const TextItem& t) {
    out += "text " + Rect(t.box) + " at " + N(t.x) + "," + N(t.baseline) + " \"" + t.text + "\" " +
           t.font.name + " " + Pt(t.font.size);
    if (t.font.bold) out += " bold";
    if (t.font.italic) out += " italic";
    if (t.font.underline) out += " underline";
    if (t.font.color != kBlack) out += " " + Hex(t.font.color);
    out += std::string(" ") + AlignmentName(t.alignment) + "\n";
  }
  void operator()(const LineItem& l) {
    out += "line " + N(l.x1) + "," + N(l.y1) + " -> " + N(l.x2) + "," + N(l.y2) + " " + Pt(l.weight);
    if (l.color != kBlack) out += " " + Hex(l.color);
    out += "\n";
  }
  void operator()(const RectItem& r) {
    out += "rect " + Rect(r.rect) + " fill " + (r.filled ? Hex(r.fill) : "none") + " outline " +
           (r.outlined ? Hex(r.outline) + " " + Pt(r.outline_weight) : "none") + "\n";
  }
  void operator()(const ImageItem& i) {
    out += "image " + Rect(i.target) + " clip " + Rect(i.clip) + " picture " +
           std::to_string(i.picture->width()) + "x" + std::to_string(i.picture->height()) + "\n";
  }
};

}  // namespace

std::string DumpPage(const Page& page) {
  std::string out = "page " + std::to_string(page.number);
  if (page.page_count) out += " of " + std::to_string(page.page_count);
  out += " " + N(page.width) + "x" + N(page.height) + "\n";
  Dumper d{out};
  for (const auto& item : page.items) std::visit(d, item);
  return out;
}

}  // namespace rpt
