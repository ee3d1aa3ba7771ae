// The test kit over QTest.
#include "platform/ui/test_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <algorithm>
#include <typeinfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/choices.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edits.h"

namespace ui::test {

namespace {

std::deque<std::function<void(Form&)>>& Actions() {
  static std::deque<std::function<void(Form&)>> actions;
  return actions;
}

void Cancel(QPointer<QWidget> window, Form* form, const std::string& why) {
  if (!window || !form->Modal()) return;
  ADD_FAILURE() << why << ": \"" << form->Caption() << "\"";
  form->SetModalResult(mrCancel);
}

void OnModalStart(Form& form) {
  QPointer<QWidget> window = form.Widget();
  Form* f = &form;
  if (Actions().empty()) {
    QTimer::singleShot(0, [window, f] { Cancel(window, f, "modal form shown with no action scheduled"); });
    return;
  }
  auto action = std::move(Actions().front());
  Actions().pop_front();
  QTimer::singleShot(0, [window, f, action = std::move(action)] {
    if (!window || !f->Modal()) return;
    try {
      action(*f);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "modal action failed: " << e.what();
      if (window && f->Modal()) f->SetModalResult(mrCancel);
      return;
    }
    // A safety net so that a test never hangs on a form its action left open.
    QTimer::singleShot(10000, [window, f] { Cancel(window, f, "modal form still open 10 s after its action"); });
  });
}

int QtKey(std::uint16_t key) {
  if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
  if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
  if (key >= vk::F1 && key <= vk::F1 + 23) return Qt::Key_F1 + (key - vk::F1);
  switch (key) {
    case vk::Back: return Qt::Key_Backspace;
    case vk::Tab: return Qt::Key_Tab;
    case vk::Return: return Qt::Key_Return;
    case vk::Escape: return Qt::Key_Escape;
    case vk::Space: return Qt::Key_Space;
    case vk::Prior: return Qt::Key_PageUp;
    case vk::Next: return Qt::Key_PageDown;
    case vk::End: return Qt::Key_End;
    case vk::Home: return Qt::Key_Home;
    case vk::Left: return Qt::Key_Left;
    case vk::Up: return Qt::Key_Up;
    case vk::Right: return Qt::Key_Right;
    case vk::Down: return Qt::Key_Down;
    case vk::Insert: return Qt::Key_Insert;
    case vk::Delete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
  }
}

QWidget* Target(Control& control) {
  QWidget* w = control.FocusWidget();
  return w ? w : control.Widget();
}

}  // namespace

void WhileModal(std::function<void(Form& form)> action) {
  Application::Instance().OnModalStart = OnModalStart;
  Actions().push_back(std::move(action));
}

int PendingModalActions() { return static_cast<int>(Actions().size()); }

void ShowAndActivate(Form& form) {
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  (void)QTest::qWaitForWindowActive(form.Widget(), 2000);
  Settle();
}

void PressKey(Control& control, std::uint16_t key, ShiftState shift) {
  Qt::KeyboardModifiers m;
  if (shift.shift) m |= Qt::ShiftModifier;
  if (shift.ctrl) m |= Qt::ControlModifier;
  if (shift.alt) m |= Qt::AltModifier;
  QTest::keyClick(Target(control), static_cast<Qt::Key>(QtKey(key)), m);
}

void PressKeyInFocus(Form& form, std::uint16_t key, ShiftState shift) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != form.Widget()) target = form.Widget();
  Qt::KeyboardModifiers m;
  if (shift.shift) m |= Qt::ShiftModifier;
  if (shift.ctrl) m |= Qt::ControlModifier;
  if (shift.alt) m |= Qt::AltModifier;
  // Shift+Tab arrives as the back-tab key, as from a keyboard.
  const int qt_key = key == vk::Tab && shift.shift ? int(Qt::Key_Backtab) : QtKey(key);
  QTest::keyClick(target, static_cast<Qt::Key>(qt_key), m);
}

void Type(Control& control, const std::string& text) {
  QWidget* target = Target(control);
  for (QChar c : QString::fromStdString(text)) {
    if (c.unicode() < 128) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      // QTest's own typing refuses characters outside ASCII.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void ClickMouse(Control& control) { QTest::mouseClick(control.Widget(), Qt::LeftButton); }

void DoubleClickMouse(Control& control) { QTest::mouseDClick(control.Widget(), Qt::LeftButton); }

std::string ShownText(Control& control) {
  if (auto* label = dynamic_cast<Label*>(&control)) return label->ShownText();
  if (auto* edit = dynamic_cast<Edit*>(&control)) return edit->ShownText();
  if (auto* date = dynamic_cast<DateEdit*>(&control)) return date->Text();
  QWidget* w = control.Widget();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().toStdString();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
  return {};
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool Screenshot(Form& form, const std::string& png_path) {
  Settle();
  return form.Widget()->grab().save(QString::fromStdString(png_path), "PNG");
}

namespace {

std::string Describe(const Control& c) {
  return c.Name().empty() ? std::string("(unnamed ") + typeid(c).name() + ")" : c.Name();
}

std::string Describe(const QRect& r) {
  return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
         std::to_string(r.height()) + ")";
}

/// The part of its parent that a control covers: its box, or the part a mask leaves.
QRegion Covered(const Control& c) {
  const QWidget* w = c.Widget();
  if (!w->mask().isEmpty()) return w->mask().translated(w->pos());
  return QRegion(w->geometry());
}

void CheckChildren(const Control& parent, const std::vector<DesignedOverlap>& designed,
                   std::vector<std::string>& problems) {
  std::vector<const Control*> shown;
  for (const Control* child : parent.Controls())
    if (child->Visible() && child->Width() > 0 && child->Height() > 0) shown.push_back(child);
  for (const Control* child : shown) {
    const QWidget* w = child->Widget();
    const QRect area = w->parentWidget() ? w->parentWidget()->rect() : QRect();
    if (!area.contains(w->geometry()))
      problems.push_back(Describe(*child) + " " + Describe(w->geometry()) + " reaches outside " + Describe(parent) +
                         " " + Describe(area));
    if (const auto* label = dynamic_cast<const Label*>(child)) {
      const auto* q = static_cast<const QLabel*>(w);
      const int text_width = q->fontMetrics().horizontalAdvance(q->text());
      if (!q->wordWrap() && text_width > q->contentsRect().width())
        problems.push_back(Describe(*label) + " shows \"" + q->text().toStdString() + "\" (" +
                           std::to_string(text_width) + " wide) in " + std::to_string(q->contentsRect().width()));
    }
    CheckChildren(*child, designed, problems);
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t k = i + 1; k < shown.size(); ++k) {
      const Control &a = *shown[i], &b = *shown[k];
      if (!Covered(a).intersects(Covered(b))) continue;
      const bool allowed = std::any_of(designed.begin(), designed.end(), [&](const DesignedOverlap& d) {
        return (d.first == a.Name() && d.second == b.Name()) || (d.first == b.Name() && d.second == a.Name());
      });
      if (!allowed)
        problems.push_back(Describe(a) + " " + Describe(a.Widget()->geometry()) + " overlaps " + Describe(b) + " " +
                           Describe(b.Widget()->geometry()));
    }
  }
}

}  // namespace

std::vector<std::string> GeometryProblems(Form& form, const std::vector<DesignedOverlap>& designed) {
  Settle();
  std::vector<std::string> problems;
  CheckChildren(form, designed, problems);
  return problems;
}

ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogs(this)) {}
ScriptedDialogs::~ScriptedDialogs() { SetDialogs(previous_); }

int ScriptedDialogs::Message(const MessageRequest& request) {
  messages.push_back(request);
  if (!message_answers_.empty()) {
    const int answer = message_answers_.front();
    message_answers_.pop_front();
    return answer;
  }
  switch (request.buttons.empty() ? MsgDlgBtn::OK : request.buttons.front()) {
    case MsgDlgBtn::Yes: return mrYes;
    case MsgDlgBtn::No: return mrNo;
    case MsgDlgBtn::Cancel: return mrCancel;
    case MsgDlgBtn::Abort: return mrAbort;
    case MsgDlgBtn::Retry: return mrRetry;
    case MsgDlgBtn::Ignore: return mrIgnore;
    default: return mrOk;
  }
}

std::optional<std::string> ScriptedDialogs::SaveFile(const SaveFileRequest& request) {
  saves.push_back(request);
  if (save_answers_.empty()) return std::nullopt;
  auto answer = save_answers_.front();
  save_answers_.pop_front();
  return answer;
}

bool ScriptedDialogs::Print(PrintSetup&) {
  ++prints;
  if (print_answers_.empty()) return false;
  const bool ok = print_answers_.front();
  print_answers_.pop_front();
  return ok;
}

bool ScriptedDialogs::OpenInSpreadsheet(const std::string& path) {
  opened_in_spreadsheet.push_back(path);
  return spreadsheet_available_;
}

}  // namespace ui::test
