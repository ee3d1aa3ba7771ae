// Date edit: masked input, null date, a drop-down calendar with "Hoje" and
// "Limpar" (texts the localiser may replace), conversion to engine dates.
#include "platform/ui/date_edit.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/lang/localizer.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace ui {

namespace {

const QDate kEpoch(1899, 12, 30);  // day 0 of the engine's date-times

std::optional<QDate> ParseDate(const QString& text) {
  QString digits = text;
  digits.remove('/').remove('_').remove(' ');
  if (digits.isEmpty()) return QDate();  // null
  if (digits.size() != 8) return std::nullopt;
  const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
  if (!date.isValid()) return std::nullopt;
  return date;
}

// A masked box in which the caret never waits after blank places: a click
// into an empty box (or past what is typed), or the focus coming in, puts
// it on the first blank place, so that typing fills the date from its start.
class DateLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    Guarded([&] {
      QLineEdit::mouseReleaseEvent(event);
      CaretToFirstBlank();
    });
  }
  void focusInEvent(QFocusEvent* event) override {
    Guarded([&] {
      QLineEdit::focusInEvent(event);
      CaretToFirstBlank();
    });
  }

 private:
  void CaretToFirstBlank() {
    if (hasSelectedText()) return;
    const int first_blank = static_cast<int>(displayText().indexOf(QLatin1Char('_')));
    if (first_blank >= 0 && cursorPosition() > first_blank) setCursorPosition(first_blank);
  }
};

// The box and its drop-down button side by side.
class DateEditWidget : public QWidget {
 public:
  DateEditWidget() : edit(new DateLineEdit(this)), button(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(button);
    button->setArrowType(Qt::DownArrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(17);
    setFocusProxy(edit);
    // The box takes input: it keeps the white of an edit box whatever
    // colour the form around it has.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
  }
  QLineEdit* edit;
  QToolButton* button;
};

}  // namespace

DateEdit::DateEdit(Component* owner, Control* parent) : Control(owner, new DateEditWidget) {
  auto* w = static_cast<DateEditWidget*>(Widget());
  w->edit->setInputMask(QStringLiteral("99/99/9999;_"));
  w->edit->setText(QString());
  QObject::connect(w->edit, &QLineEdit::textChanged, w, [this] { Dispatch(this, OnChange, this); });
  QObject::connect(w->button, &QToolButton::clicked, w, [this] { Dispatch(this, [this] { DropDown(); }); });
  Widget()->resize(140, 21);
  if (parent) SetParent(parent);
}

QWidget* DateEdit::FocusWidget() const { return static_cast<DateEditWidget*>(Widget())->edit; }

static QLineEdit* LineOf(const DateEdit& e) { return static_cast<QLineEdit*>(e.FocusWidget()); }

std::optional<dbe::DateTime> DateEdit::Date() const {
  const auto date = ParseDate(LineOf(*this)->text());
  if (!date || date->isNull()) return std::nullopt;
  return dbe::DateTime(static_cast<double>(kEpoch.daysTo(*date)));
}

void DateEdit::SetDate(std::optional<dbe::DateTime> date) {
  if (!date) {
    LineOf(*this)->setText(QString());
    return;
  }
  const QDate d = kEpoch.addDays(static_cast<qint64>(date->DatePart().Days()));
  LineOf(*this)->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

std::string DateEdit::Text() const {
  const QString text = LineOf(*this)->text();
  const auto parsed = ParseDate(text);
  return parsed && parsed->isNull() ? std::string() : text.toStdString();
}

std::string DateEdit::InvalidDateMessage(const std::string& typed) {
  return lang::Localizer::Global().Translate("cxSDateError", "Data inválida") + ": " + typed +
         ". Informe uma data que exista, como dia/mês/ano (dd/mm/aaaa).";
}

void DateEdit::DoExit() {
  QLineEdit* line = LineOf(*this);
  if (!ParseDate(line->text())) {
    // The box keeps the focus and what was typed, so the user mends it.
    // The message comes once the focus is back: a window opened while the
    // focus moves would hand it on again when it closes.
    const std::string typed = line->displayText().toStdString();
    SetFocus();
    QTimer::singleShot(0, Widget(), [this, typed] {
      Dispatch(this, [&] { MessageDlg(InvalidDateMessage(typed), MsgDlgType::Warning, {MsgDlgBtn::OK}); });
    });
    return;
  }
  Control::DoExit();
}

std::string DateEdit::TodayCaption() {
  return lang::Localizer::Global().Translate("cxSDatePopupToday", "Hoje");
}

std::string DateEdit::ClearCaption() {
  return lang::Localizer::Global().Translate("cxSDatePopupClear", "Limpar");
}

void DateEdit::DropDown() {
  auto* popup = new QWidget(Widget(), Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* calendar = new QCalendarWidget(popup);
  calendar->setGridVisible(true);
  const QDate today = QDate::currentDate();
  const auto current = Date();
  calendar->setSelectedDate(current ? kEpoch.addDays(static_cast<qint64>(current->Days())) : today);
  layout->addWidget(calendar);
  auto* buttons = new QHBoxLayout;
  auto* today_button = new QPushButton(QString::fromStdString(TodayCaption()), popup);
  auto* clear_button = new QPushButton(QString::fromStdString(ClearCaption()), popup);
  buttons->addWidget(today_button);
  buttons->addWidget(clear_button);
  layout->addLayout(buttons);
  auto choose = [this, popup](std::optional<QDate> date) {
    popup->close();
    SetDate(date ? std::optional<dbe::DateTime>(dbe::DateTime(static_cast<double>(kEpoch.daysTo(*date))))
                 : std::nullopt);
  };
  QObject::connect(calendar, &QCalendarWidget::clicked, popup, [choose](QDate d) { choose(d); });
  QObject::connect(today_button, &QPushButton::clicked, popup, [choose, today] { choose(today); });
  QObject::connect(clear_button, &QPushButton::clicked, popup, [choose] { choose(std::nullopt); });
  popup->move(Widget()->mapToGlobal(QPoint(0, Widget()->height())));
  popup->show();
  popup_ = popup;
}

QWidget* DateEdit::Popup() const { return popup_; }

}  // namespace ui
