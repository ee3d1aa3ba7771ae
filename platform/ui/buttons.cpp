// Speed buttons and labels.
#include "platform/ui/buttons.h"

#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "platform/ui/application.h"

namespace ui {

SpeedButton::SpeedButton(Component* owner, Control* parent) : Control(owner, new QToolButton) {
  auto* button = static_cast<QToolButton*>(Widget());
  button->setAutoRaise(true);
  // Speed buttons never take the keyboard focus, so a click leaves the
  // focused control where it is (its exit handler runs only when a command
  // clears the active control).
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Flat speed buttons are tight: glyph and caption fill the button.
  button->setStyleSheet(QStringLiteral("QToolButton{padding:0px;margin:0px}"));
  QObject::connect(button, &QToolButton::clicked, button, [this] { Dispatch(this, [this] { Click(); }); });
  if (parent) SetParent(parent);
}

void SpeedButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QToolButton*>(Widget())->setText(QString::fromStdString(caption_));
}

void SpeedButton::SetFlat(bool flat) { static_cast<QToolButton*>(Widget())->setAutoRaise(flat); }

bool SpeedButton::UseGlyph(QImage image) {
  if (image.isNull()) return false;
  QPixmap pixmap = QPixmap::fromImage(image);
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  pixmap.setMask(pixmap.createMaskFromColor(transparent, Qt::MaskInColor));
  auto* button = static_cast<QToolButton*>(Widget());
  button->setIcon(QIcon(pixmap));
  button->setIconSize(pixmap.size());
  if (button->toolButtonStyle() == Qt::ToolButtonTextOnly)
    button->setToolButtonStyle(caption_.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  return true;
}

bool SpeedButton::LoadGlyph(const std::string& path) { return UseGlyph(QImage(QString::fromStdString(path))); }

bool SpeedButton::SetGlyph(const std::vector<unsigned char>& bytes) {
  QImage image;
  image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
  return UseGlyph(image);
}

void SpeedButton::SetLayout(GlyphLayout layout) {
  static_cast<QToolButton*>(Widget())->setToolButtonStyle(layout == GlyphLayout::Top ? Qt::ToolButtonTextUnderIcon
                                                                                      : Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::SetHandCursor(bool hand) {
  Widget()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SpeedButton::Click() {
  if (OnClick) OnClick(this);
}

Label::Label(Component* owner, Control* parent) : Control(owner, new QLabel) {
  static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
  if (parent) SetParent(parent);
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QLabel*>(Widget())->setText(QString::fromStdString(caption_));
  Fit();
}

void Label::SetFont(const ui::Font& font) {
  Control::SetFont(font);
  Fit();
}

void Label::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  if (!auto_size_) {
    // Back to the placed box: a caption set while auto size was still on
    // must not leave a fixed label the width of that caption.
    if (placed_) Widget()->setGeometry(design_left_, Top(), design_width_, design_height_);
    return;
  }
  Fit();
}

void Label::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  const Qt::Alignment h = alignment == Alignment::Right    ? Qt::AlignRight
                          : alignment == Alignment::Center ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
  static_cast<QLabel*>(Widget())->setAlignment(h | Qt::AlignTop);
  Fit();
}

void Label::SetTransparent(bool transparent) { Widget()->setAutoFillBackground(!transparent); }

void Label::SetWordWrap(bool wrap) { static_cast<QLabel*>(Widget())->setWordWrap(wrap); }

std::string Label::ShownText() const { return static_cast<QLabel*>(Widget())->text().toStdString(); }

void Label::DesignBoundsSet() {
  design_left_ = Left();
  design_width_ = Width();
  design_height_ = Height();
  placed_ = true;
  Fit();
}

void Label::Fit() {
  if (!auto_size_) return;
  auto* label = static_cast<QLabel*>(Widget());
  const QSize hint = label->sizeHint();
  // The anchored edge is taken from the placed box, not from the last fit,
  // so a label fitted before it was right-aligned still ends where placed.
  const int box_left = placed_ ? design_left_ : label->x(), box_width = placed_ ? design_width_ : label->width();
  int left = box_left;
  if (alignment_ == Alignment::Right) left = box_left + box_width - hint.width();
  else if (alignment_ == Alignment::Center) left = box_left + (box_width - hint.width()) / 2;
  label->setGeometry(left, label->y(), hint.width(), hint.height());
}

}  // namespace ui
