// Date edit: masked input, null date, conversion to the engine's date-time.
#include "platform/ui/date_edit.h"

#include <QDate>
#include <QLineEdit>

#include "platform/ui/application.h"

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

}  // namespace

DateEdit::DateEdit(Component* owner, Control* parent) : Control(owner, new QLineEdit) {
  auto* edit = static_cast<QLineEdit*>(Widget());
  edit->setInputMask(QStringLiteral("99/99/9999;_"));
  edit->setText(QString());
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Dispatch(this, OnChange, this); });
  Widget()->resize(140, 21);
  if (parent) SetParent(parent);
}

std::optional<dbe::DateTime> DateEdit::Date() const {
  const auto date = ParseDate(static_cast<QLineEdit*>(Widget())->text());
  if (!date || date->isNull()) return std::nullopt;
  return dbe::DateTime(static_cast<double>(kEpoch.daysTo(*date)));
}

void DateEdit::SetDate(std::optional<dbe::DateTime> date) {
  auto* edit = static_cast<QLineEdit*>(Widget());
  if (!date) {
    edit->setText(QString());
    last_valid_.reset();
    return;
  }
  const QDate d = kEpoch.addDays(static_cast<qint64>(date->DatePart().Days()));
  edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
  last_valid_ = dbe::DateTime(static_cast<double>(kEpoch.daysTo(d)));
}

std::string DateEdit::Text() const {
  const QString text = static_cast<QLineEdit*>(Widget())->text();
  return ParseDate(text) && ParseDate(text)->isNull() ? std::string() : text.toStdString();
}

void DateEdit::DoExit() {
  const auto parsed = ParseDate(static_cast<QLineEdit*>(Widget())->text());
  if (!parsed) SetDate(last_valid_);
  else last_valid_ = Date();
  Control::DoExit();
}

}  // namespace ui
