// Panels, bevels, tool bars and images.
#include "platform/ui/panels.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include "platform/ui/application.h"

namespace ui {

namespace {

class PanelWidget : public QWidget {
 public:
  Panel* panel = nullptr;
  QString caption;
  BevelCut outer = BevelCut::Raised, inner = BevelCut::None;

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded([this] { Paint(); });
  }
  void Paint() {
    QPainter p(this);
    QRect r = rect();
    for (BevelCut cut : {outer, inner}) {
      if (cut == BevelCut::None) continue;
      qDrawShadePanel(&p, r, palette(), cut == BevelCut::Lowered, 1);
      r.adjust(1, 1, -1, -1);
    }
    if (!caption.isEmpty()) p.drawText(r, Qt::AlignCenter, caption);
  }
};

class BevelWidget : public QWidget {
 public:
  BevelShape shape = BevelShape::Box;
  bool raised = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded([this] { Paint(); });
  }
  void Paint() {
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    const QColor first = raised ? light : dark, second = raised ? dark : light;
    const QRect r = rect();
    auto hline = [&](int y) {
      p.setPen(first);
      p.drawLine(r.left(), y, r.right(), y);
      p.setPen(second);
      p.drawLine(r.left(), y + 1, r.right(), y + 1);
    };
    auto vline = [&](int x) {
      p.setPen(first);
      p.drawLine(x, r.top(), x, r.bottom());
      p.setPen(second);
      p.drawLine(x + 1, r.top(), x + 1, r.bottom());
    };
    switch (shape) {
      case BevelShape::TopLine: hline(r.top()); break;
      case BevelShape::BottomLine: hline(r.bottom() - 1); break;
      case BevelShape::LeftLine: vline(r.left()); break;
      case BevelShape::RightLine: vline(r.right() - 1); break;
      case BevelShape::Box:
      case BevelShape::Frame: qDrawShadeRect(&p, r, palette(), !raised, 1); break;
    }
  }
};

class DividerWidget : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded([this] { Paint(); });
  }
  void Paint() {
    QPainter p(this);
    const int x = width() / 2 - 1;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
  }
};

}  // namespace

Panel::Panel(Component* owner, Control* parent) : Control(owner, new PanelWidget) {
  if (parent) SetParent(parent);
  SetColor(clBtnFace);
}

void Panel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<PanelWidget*>(Widget())->caption = QString::fromStdString(caption_);
  Widget()->update();
}

void Panel::SetBevelOuter(BevelCut cut) {
  outer_ = cut;
  static_cast<PanelWidget*>(Widget())->outer = cut;
  Widget()->update();
}

void Panel::SetBevelInner(BevelCut cut) {
  inner_ = cut;
  static_cast<PanelWidget*>(Widget())->inner = cut;
  Widget()->update();
}

Bevel::Bevel(Component* owner, Control* parent) : Control(owner, new BevelWidget) {
  if (parent) SetParent(parent);
}

void Bevel::SetShape(BevelShape shape) {
  shape_ = shape;
  static_cast<BevelWidget*>(Widget())->shape = shape;
  Widget()->update();
}

void Bevel::SetRaised(bool raised) {
  raised_ = raised;
  static_cast<BevelWidget*>(Widget())->raised = raised;
  Widget()->update();
}

ToolBar::ToolBar(Component* owner, Control* parent) : Control(owner, new QWidget) {
  if (parent) SetParent(parent);
}

void ToolBar::Realign() {
  std::vector<Control*> items;
  for (Control* c : Controls())
    if (c->Visible()) items.push_back(c);
  std::stable_sort(items.begin(), items.end(), [](Control* a, Control* b) { return a->DesignLeft() < b->DesignLeft(); });
  int x = 0;
  for (Control* c : items) {
    c->Widget()->setGeometry(x, 0, c->Width(), c->Height() > 0 ? c->Height() : button_height_);
    x += c->Width();
  }
  Control::Realign();
}

ToolButton::ToolButton(Component* owner, Control* parent) : Control(owner, new DividerWidget) {
  Widget()->resize(8, 22);
  if (parent) SetParent(parent);
}

Image::Image(Component* owner, Control* parent) : Control(owner, new QLabel) {
  if (parent) SetParent(parent);
}

bool Image::LoadFromFile(const std::string& path) {
  QPixmap pixmap;
  if (!pixmap.load(QString::fromStdString(path))) return false;
  static_cast<QLabel*>(Widget())->setPixmap(pixmap);
  Refresh();
  return true;
}

bool Image::LoadFromBytes(const std::vector<unsigned char>& bytes) {
  QPixmap pixmap;
  if (!pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()))) return false;
  static_cast<QLabel*>(Widget())->setPixmap(pixmap);
  Refresh();
  return true;
}

void Image::SetStretch(bool stretch) {
  stretch_ = stretch;
  Refresh();
}

void Image::SetCenter(bool center) {
  center_ = center;
  Refresh();
}

void Image::SetTransparent(bool transparent) { Widget()->setAutoFillBackground(!transparent); }

bool Image::Empty() const { return static_cast<QLabel*>(Widget())->pixmap().isNull(); }
int Image::PictureWidth() const { return static_cast<QLabel*>(Widget())->pixmap().width(); }
int Image::PictureHeight() const { return static_cast<QLabel*>(Widget())->pixmap().height(); }

void Image::Refresh() {
  auto* label = static_cast<QLabel*>(Widget());
  label->setScaledContents(stretch_);
  label->setAlignment(center_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace ui
