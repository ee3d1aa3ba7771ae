// Edit boxes and memos.
#include "platform/ui/edits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

namespace {

int beeps_muted = 0;

/// The key a standard command of a line edit's context menu stands for, as
/// the character it types (Ctrl+V is 22, Ctrl+A 1; Delete, which erases the
/// selection, as Backspace); 0 for none. Qt names none of these actions, so
/// they are known by the shortcut written after their text.
char16_t CommandCharacter(const QAction& action) {
  const QString text = action.text();
  const auto tab = text.lastIndexOf(QLatin1Char('\t'));
  if (tab < 0) {
    QString plain = text;
    return plain.remove(QLatin1Char('&')) == QCoreApplication::translate("QLineEdit", "Delete") ? 8 : 0;
  }
  const QKeySequence keys(text.mid(tab + 1), QKeySequence::NativeText);
  if (keys.isEmpty()) return 0;
  const QKeyCombination key = keys[0];
  // Ctrl+Shift+Z (Redo) types the character Ctrl+Z types.
  const auto modifiers = key.keyboardModifiers() & ~Qt::ShiftModifier;
  if (modifiers != Qt::ControlModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return 0;
  return static_cast<char16_t>(key.key() - Qt::Key_A + 1);
}

/// Drops the commands the box would refuse as keys, and the separators left
/// at an end or doubled.
void KeepAcceptedCommands(QMenu& menu, Edit& edit) {
  for (QAction* action : menu.actions()) {
    const char16_t ch = CommandCharacter(*action);
    if (ch != 0 && !edit.AcceptsCharacter(ch)) {
      menu.removeAction(action);
      action->deleteLater();
    }
  }
  QAction* previous = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() && (!previous || previous->isSeparator())) {
      menu.removeAction(action);
      continue;
    }
    previous = action;
  }
  if (previous && previous->isSeparator()) menu.removeAction(previous);
}

// A line edit that, without the focus, can paint a display text of its owner's.
class EditWidget : public QLineEdit {
 public:
  std::function<std::string()> display;
  bool select_all_on_click = false;
  bool auto_scroll = true;

  /// The width the text may take without scrolling.
  int TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // The line edit keeps two pixels on each side of its contents.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - margins.left() -
           margins.right() - 4;
  }

 protected:
  // Without automatic scrolling a typed character that would not fit is
  // dropped, so the text never runs past the box's edge.
  void keyPressEvent(QKeyEvent* event) override {
    Guarded([&] {
      if (!auto_scroll && (event->matches(QKeySequence::Paste))) {
        PasteWhatFits();
        event->accept();
        return;
      }
      const QString typed = event->text();
      if (!auto_scroll && !typed.isEmpty() && typed.at(0).isPrint() && !Fits(typed)) {
        event->accept();
        return;
      }
      QLineEdit::keyPressEvent(event);
    });
  }

  // The context menu offers only the commands whose keys the box takes (a
  // box that refuses Ctrl+V offers no Paste), and its Paste follows the
  // same rule as Ctrl+V.
  void contextMenuEvent(QContextMenuEvent* event) override {
    Guarded([&] {
      QMenu* menu = createStandardContextMenu();
      if (auto* edit = dynamic_cast<Edit*>(Control::FromWidget(this))) KeepAcceptedCommands(*menu, *edit);
      if (!auto_scroll) {
        for (QAction* action : menu->actions()) {
          if (CommandCharacter(*action) != 22) continue;  // Paste
          QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
          QObject::connect(action, &QAction::triggered, this, [this] { Guarded([this] { PasteWhatFits(); }); });
        }
      }
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(event->globalPos());
    });
  }

  /// Whether the text, with `typed` in place of the selection (or at the caret), fits the box.
  bool Fits(const QString& typed) const {
    QString after = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    after.replace(start, selectedText().size(), typed);
    return fontMetrics().horizontalAdvance(after) <= TextRoom();
  }

  // Without automatic scrolling a paste, as typing, stops where the box is
  // full: the part of the clipboard's first line that fits goes in, as the
  // system's edit control truncates an insertion it has no room for.
  void PasteWhatFits() {
    if (isReadOnly()) return;
    QString clip = QGuiApplication::clipboard()->text();
    if (const auto eol = clip.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]"))); eol >= 0) clip.truncate(eol);
    qsizetype low = 0, high = clip.size();  // the longest fitting prefix, by halving
    while (low < high) {
      const qsizetype mid = (low + high + 1) / 2;
      if (Fits(clip.left(mid))) low = mid;
      else high = mid - 1;
    }
    if (low < clip.size()) QApplication::beep();
    if (low > 0 && low < clip.size() && clip.at(low - 1).isHighSurrogate()) --low;
    insert(clip.left(low));
  }

  // A click that brings the focus in places the caret on release; select
  // everything after that, when asked.
  void focusInEvent(QFocusEvent* event) override {
    Guarded([&] {
      QLineEdit::focusInEvent(event);
      clicked_in_ = select_all_on_click && event->reason() == Qt::MouseFocusReason;
    });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Guarded([&] {
      QLineEdit::mouseReleaseEvent(event);
      if (clicked_in_) selectAll();
      clicked_in_ = false;
    });
  }
  bool clicked_in_ = false;

  void paintEvent(QPaintEvent* event) override {
    Guarded([&] { PaintDisplay(event); });
  }

  void PaintDisplay(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!display || hasFocus()) return;
    // Paint over the edit's own text with the display text, as the box would show it.
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
    p.fillRect(r, palette().brush(isEnabled() ? QPalette::Base : QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, static_cast<int>(alignment() | Qt::AlignVCenter), QString::fromStdString(display()));
  }
};

}  // namespace

Edit::Edit(Component* owner, Control* parent) : Control(owner, new EditWidget) {
  auto* edit = static_cast<QLineEdit*>(Widget());
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Dispatch(this, OnChange, this); });
  Widget()->resize(121, 21);
  if (parent) SetParent(parent);
}

std::string Edit::Text() const { return static_cast<QLineEdit*>(Widget())->text().toStdString(); }
void Edit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(QString::fromStdString(text)); }
std::u16string Edit::TextUnits() const { return static_cast<QLineEdit*>(Widget())->text().toStdU16String(); }
void Edit::SetTextUnits(const std::u16string& text) {
  static_cast<QLineEdit*>(Widget())->setText(QString::fromStdU16String(text));
}
bool Edit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void Edit::SetReadOnly(bool read_only) { static_cast<QLineEdit*>(Widget())->setReadOnly(read_only); }
void Edit::SetMaxLength(int length) { static_cast<QLineEdit*>(Widget())->setMaxLength(length > 0 ? length : 32767); }
void Edit::SetBorder(bool border) { static_cast<QLineEdit*>(Widget())->setFrame(border); }

void Edit::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  const Qt::Alignment a = alignment == Alignment::Right    ? Qt::AlignRight
                          : alignment == Alignment::Center ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
  static_cast<QLineEdit*>(Widget())->setAlignment(a | Qt::AlignVCenter);
}

int Edit::SelStart() const {
  auto* e = static_cast<QLineEdit*>(Widget());
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int Edit::SelLength() const { return static_cast<QLineEdit*>(Widget())->selectedText().size(); }

void Edit::SetSelStart(int start) {
  auto* e = static_cast<QLineEdit*>(Widget());
  e->deselect();
  e->setCursorPosition(start);
}

void Edit::SetSelLength(int length) {
  auto* e = static_cast<QLineEdit*>(Widget());
  const int start = SelStart();
  if (length <= 0) {
    e->setCursorPosition(start);
    return;
  }
  e->setSelection(start, length);
}

void Edit::SelectAll() { static_cast<QLineEdit*>(Widget())->selectAll(); }
std::string Edit::SelText() const { return static_cast<QLineEdit*>(Widget())->selectedText().toStdString(); }
void Edit::Beep() {
  if (beeps_muted == 0) QApplication::beep();
}

bool Edit::BeepsMuted() { return beeps_muted > 0; }

bool Edit::AcceptsCharacter(char16_t ch) {
  // The key handlers run as for a real key, on the box as it is now; what
  // they change is put back and no event of the box fires meanwhile.
  auto* e = static_cast<QLineEdit*>(Widget());
  const QSignalBlocker block(e);
  const QString text = e->text();
  const int cursor = e->cursorPosition();
  const int selection_start = e->selectionStart();
  const int selection_length = static_cast<int>(e->selectedText().size());
  ++beeps_muted;
  char16_t key = ch;
  if (Form* form = GetForm(); form && form->KeyPreview()) form->KeyPress(key);
  if (key != 0) KeyPress(key);
  --beeps_muted;
  if (e->text() != text) e->setText(text);
  if (selection_start >= 0) e->setSelection(selection_start, selection_length);
  else e->setCursorPosition(cursor);
  return key != 0;
}

void Edit::SetUnfocusedDisplay(std::function<std::string()> display) {
  static_cast<EditWidget*>(Widget())->display = std::move(display);
  Widget()->update();
}

void Edit::SetAutoScroll(bool on) { static_cast<EditWidget*>(Widget())->auto_scroll = on; }

void Edit::SetSelectAllOnClick(bool on) { static_cast<EditWidget*>(Widget())->select_all_on_click = on; }

std::string Edit::ShownText() const {
  auto* e = static_cast<EditWidget*>(Widget());
  if (e->display && !e->hasFocus()) return e->display();
  return Text();
}

Memo::Memo(Component* owner, Control* parent) : Control(owner, new QPlainTextEdit) {
  auto* memo = static_cast<QPlainTextEdit*>(Widget());
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] { Dispatch(this, OnChange, this); });
  memo->setTabChangesFocus(true);
  if (parent) SetParent(parent);
}

std::string Memo::Text() const { return static_cast<QPlainTextEdit*>(Widget())->toPlainText().toStdString(); }
void Memo::SetText(const std::string& text) {
  static_cast<QPlainTextEdit*>(Widget())->setPlainText(QString::fromStdString(text));
}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  const QString text = static_cast<QPlainTextEdit*>(Widget())->toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  SetText(text);
}

void Memo::SetReadOnly(bool read_only) { static_cast<QPlainTextEdit*>(Widget())->setReadOnly(read_only); }
void Memo::SetBorder(bool border) {
  static_cast<QPlainTextEdit*>(Widget())->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}
void Memo::SetWordWrap(bool wrap) {
  static_cast<QPlainTextEdit*>(Widget())->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                               : QPlainTextEdit::NoWrap);
}

}  // namespace ui
