// Drop-down lists, check boxes, radio buttons and radio groups.
#include "platform/ui/choices.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <cmath>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegion>

#include "platform/ui/application.h"

namespace ui {

ComboBox::ComboBox(Component* owner, Control* parent) : Control(owner, new QComboBox) {
  auto* combo = static_cast<QComboBox*>(Widget());
  combo->setMaxVisibleItems(8);
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this] { Dispatch(this, OnChange, this); });
  Widget()->resize(145, 21);
  if (parent) SetParent(parent);
}

void ComboBox::SetStyle(ComboStyle style) {
  auto* combo = static_cast<QComboBox*>(Widget());
  combo->setEditable(style == ComboStyle::DropDown);
  if (combo->isEditable()) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this] { Dispatch(this, OnChange, this); });
  }
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  ClearItems();
  for (const auto& item : items) AddItem(item);
}

std::vector<std::string> ComboBox::Items() const {
  auto* combo = static_cast<QComboBox*>(Widget());
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

void ComboBox::AddItem(const std::string& item) {
  auto* combo = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(combo);
  const int selected = combo->currentIndex();
  combo->addItem(QString::fromStdString(item));
  // A list box keeps "no selection" when entries are added.
  if (selected < 0 && !combo->isEditable()) combo->setCurrentIndex(-1);
}

void ComboBox::DeleteItem(int index) {
  auto* combo = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(combo);
  const int selected = combo->currentIndex();
  combo->removeItem(index);
  // The selection stays on the same entry when an earlier one goes, and is
  // lost when the selected entry itself goes.
  if (selected == index) combo->setCurrentIndex(-1);
}

void ComboBox::ClearItems() {
  const QSignalBlocker block(Widget());
  static_cast<QComboBox*>(Widget())->clear();
}

int ComboBox::ItemCount() const { return static_cast<QComboBox*>(Widget())->count(); }

int ComboBox::ItemIndex() const {
  auto* combo = static_cast<QComboBox*>(Widget());
  if (combo->isEditable()) return combo->findText(combo->currentText(), Qt::MatchExactly);
  return combo->currentIndex();
}

void ComboBox::SetItemIndex(int index) {
  const QSignalBlocker block(Widget());
  static_cast<QComboBox*>(Widget())->setCurrentIndex(index);
}

std::string ComboBox::Text() const { return static_cast<QComboBox*>(Widget())->currentText().toStdString(); }

void ComboBox::SetText(const std::string& text) {
  auto* combo = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(combo);
  if (combo->isEditable()) combo->setEditText(QString::fromStdString(text));
  else combo->setCurrentIndex(combo->findText(QString::fromStdString(text), Qt::MatchExactly));
}

CheckBox::CheckBox(Component* owner, Control* parent) : Control(owner, new QCheckBox) {
  auto* box = static_cast<QCheckBox*>(Widget());
  QObject::connect(box, &QCheckBox::clicked, box, [this] { Dispatch(this, OnClick, this); });
  if (parent) SetParent(parent);
}

void CheckBox::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QCheckBox*>(Widget())->setText(QString::fromStdString(caption_));
}

bool CheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }
void CheckBox::SetChecked(bool checked) {
  const QSignalBlocker block(Widget());
  static_cast<QCheckBox*>(Widget())->setChecked(checked);
}

RadioButton::RadioButton(Component* owner, Control* parent) : Control(owner, new QRadioButton) {
  auto* button = static_cast<QRadioButton*>(Widget());
  QObject::connect(button, &QRadioButton::clicked, button, [this] { Dispatch(this, OnClick, this); });
  if (parent) SetParent(parent);
}

void RadioButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QRadioButton*>(Widget())->setText(QString::fromStdString(caption_));
}

bool RadioButton::Checked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }
void RadioButton::SetChecked(bool checked) {
  const QSignalBlocker block(Widget());
  static_cast<QRadioButton*>(Widget())->setChecked(checked);
}

namespace {
/// The radio buttons that share `button`'s parent, in tab order, that are showing.
std::vector<RadioButton*> RadioSiblings(const RadioButton& button) {
  std::vector<RadioButton*> group;
  if (!button.Parent()) return {const_cast<RadioButton*>(&button)};
  // Showing, not CanFocus: the window system keeps Tab off the unchecked
  // items of a group, but the arrows reach them.
  for (Control* c : button.Parent()->TabList())
    if (auto* r = dynamic_cast<RadioButton*>(c); r && (r == &button || r->Showing())) group.push_back(r);
  return group;
}

/// Arrow keys: -1 for left and up, +1 for right and down, 0 for any other key.
int ArrowStep(std::uint16_t key, ShiftState shift) {
  if (!shift.Empty()) return 0;
  if (key == vk::Left || key == vk::Up) return -1;
  if (key == vk::Right || key == vk::Down) return 1;
  return 0;
}
}  // namespace

bool RadioButton::TabStop() const {
  if (!Control::TabStop()) return false;
  const auto group = RadioSiblings(*this);
  const auto checked = std::find_if(group.begin(), group.end(), [](RadioButton* r) { return r->Checked(); });
  return checked != group.end() ? *checked == this : group.front() == this;
}

void RadioButton::KeyDown(std::uint16_t& key, ShiftState shift) {
  Control::KeyDown(key, shift);
  const int step = ArrowStep(key, shift);
  if (step == 0) return;
  key = 0;
  const auto group = RadioSiblings(*this);
  const auto at = std::find(group.begin(), group.end(), this) - group.begin();
  const auto n = static_cast<long>(group.size());
  RadioButton* next = group[static_cast<size_t>((at + step + n) % n)];
  if (next == this) return;
  next->SetFocus();
  if (next->Focused()) static_cast<QRadioButton*>(next->Widget())->click();
}

RadioGroup::RadioGroup(Component* owner, Control* parent)
    : Control(owner, new QGroupBox), group_(new QButtonGroup(Widget())) {
  group_->setExclusive(true);
  QObject::connect(group_, &QButtonGroup::idClicked, Widget(), [this] { Dispatch(this, OnClick, this); });
  if (parent) SetParent(parent);
}

void RadioGroup::SetCaption(const std::string& caption) {
  static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(caption));
}

void RadioGroup::SetShowBorder(bool border) {
  border_ = border;
  auto* box = static_cast<QGroupBox*>(Widget());
  box->setFlat(!border);
  box->setStyleSheet(border ? QString() : QStringLiteral("QGroupBox{border:0;margin:0;padding:0}"));
  if (!border) box->setTitle({});
  Realign();
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  Rebuild();
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  Realign();
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  const QSignalBlocker block(group_);
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    // Exclusive groups refuse "none": lift the rule for the moment.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
    return;
  }
  group_->button(index)->setChecked(true);
}

QWidget* RadioGroup::FocusWidget() const {
  if (QAbstractButton* b = group_->checkedButton()) return b;
  return group_->buttons().isEmpty() ? Widget() : group_->buttons().front();
}

bool RadioGroup::CanFocus() const { return !group_->buttons().isEmpty() && Showing(); }

void RadioGroup::KeyDown(std::uint16_t& key, ShiftState shift) {
  Control::KeyDown(key, shift);
  const int step = ArrowStep(key, shift);
  if (step == 0 || items_.empty()) return;
  key = 0;
  const int n = static_cast<int>(items_.size());
  const int from = ItemIndex() < 0 ? (step > 0 ? -1 : 0) : ItemIndex();
  QAbstractButton* next = group_->button((from + step + n) % n);
  // As a click: the item is checked and the group's click handler runs.
  next->click();
  next->setFocus(Qt::TabFocusReason);
}

void RadioGroup::Rebuild() {
  const int selected = ItemIndex();
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* button = new QRadioButton(QString::fromStdString(items_[i]), Widget());
    group_->addButton(button, static_cast<int>(i));
    button->show();
  }
  SetItemIndex(selected);
  Realign();
}

void RadioGroup::Realign() {
  const auto buttons = group_->buttons();
  if (buttons.isEmpty()) return;
  // As the system's radio groups arrange their items: in equal cells, column
  // by column, inside the frame; without a border a caption-high strip stays
  // free at the top, where no caption shows.
  const int n = static_cast<int>(buttons.size());
  const int per_column = (n + columns_ - 1) / columns_;
  int left = 8, top = 0, width = Width() - 10, height = 0;
  if (border_) {
    // Inside the frame the style draws, below its caption: the items never
    // stand on the frame's line.
    const QRect inside = Widget()->contentsRect();
    left = inside.left() + 6;
    top = inside.top();
    width = inside.width() - 8;
    height = inside.height();
  } else {
    // The font's text height as the system measures it: ascent and descent
    // each rounded up to whole pixels.
    const QFontMetricsF metrics(Widget()->font());
    const int caption_height =
        static_cast<int>(std::ceil(metrics.ascent())) + static_cast<int>(std::ceil(metrics.descent()));
    top = caption_height + 1;
    height = Height() - caption_height - 5;
  }
  const int cell_width = std::max(1, width / columns_);
  const int free_height = std::max(per_column, height);
  const int cell_height = free_height / per_column;
  top += (free_height % per_column) / 2;
  QRegion items;
  for (int i = 0; i < n; ++i) {
    const QRect cell((i / per_column) * cell_width + left, (i % per_column) * cell_height + top, cell_width, cell_height);
    buttons[i]->setGeometry(cell);
    items += cell;
  }
  // Without a border the group draws nothing of its own: only its items take
  // the mouse, so a control that the group's area lies over stays clickable.
  if (border_) Widget()->clearMask();
  else Widget()->setMask(items);
}

}  // namespace ui
