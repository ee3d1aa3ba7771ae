// Drawing display lists. Coordinates are converted to device units here
// (not by a painter transform), so a PDF's page description holds short
// numbers in points; glyph runs size fonts exactly, with no rounding to
// whole pixels, on every device.
#include "platform/report/page_painter.h"

#include <QImage>
#include <QPainter>

#include "platform/report/text_metrics.h"

namespace rpt {

namespace {

QColor ToQColor(Color c) {
  return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

struct Painter {
  QPainter& p;
  double k;  // device pixels per thousandth of a millimetre
  double T(Mm v) const { return static_cast<double>(v.Thousandths()) * k; }
  QRectF ToQRect(const MmRect& r) const { return QRectF(T(r.left), T(r.top), T(r.width), T(r.height)); }
  const Font* font = nullptr;  // the font set last, so runs of one font set it once
  void operator()(const TextItem& t) {
    if (!font || font->color != t.font.color) {
      p.setPen(ToQColor(t.font.color));
      font = &t.font;
    }
    DrawTextItem(p, t, k);
  }
  void operator()(const LineItem& l) {
    QPen pen(ToQColor(l.color), T(l.weight.ToMm()), Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    font = nullptr;
    p.drawLine(QPointF(T(l.x1), T(l.y1)), QPointF(T(l.x2), T(l.y2)));
  }
  void operator()(const RectItem& r) {
    const QRectF rect = ToQRect(r.rect);
    if (r.filled) p.fillRect(rect, ToQColor(r.fill));
    if (r.outlined) {
      const double w = T(r.outline_weight.ToMm());
      p.setPen(QPen(ToQColor(r.outline), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.setBrush(Qt::NoBrush);
      font = nullptr;
      p.drawRect(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
  }
  void operator()(const ImageItem& i) {
    const QRectF target = ToQRect(i.target), clip = ToQRect(i.clip);
    const bool clipped = !clip.contains(target);
    if (clipped) {
      p.save();
      p.setClipRect(clip, Qt::IntersectClip);
    }
    p.drawImage(target, *i.picture);
    if (clipped) p.restore();
  }
};

}  // namespace

void PaintPage(QPainter& painter, const Page& page, double pixels_per_mm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  Painter draw{painter, pixels_per_mm / 1000.0};
  for (const auto& item : page.items) std::visit(draw, item);
  painter.restore();
}

QImage RenderPage(const Page& page, double dpi) {
  const double k = dpi / 25.4;
  QImage image(static_cast<int>(page.width.Value() * k + 0.5),
               static_cast<int>(page.height.Value() * k + 0.5), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, page, k);
  return image;
}

}  // namespace rpt
