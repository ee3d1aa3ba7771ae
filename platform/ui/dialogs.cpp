// The real dialogs over Qt, the toolkit's dialog texts and the helpers that
// forms call.
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "platform/lang/localizer.h"
#include "platform/ui/application.h"

namespace ui {

namespace {

class QtDialogs : public DialogService {
 public:
  int Message(const MessageRequest& request) override {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(request.caption.empty() ? DialogTitle(request.type) : request.caption));
    box.setText(QString::fromStdString(request.text));
    switch (request.type) {
      case MsgDlgType::Warning: box.setIcon(QMessageBox::Warning); break;
      case MsgDlgType::Error: box.setIcon(QMessageBox::Critical); break;
      case MsgDlgType::Information: box.setIcon(QMessageBox::Information); break;
      case MsgDlgType::Confirmation: box.setIcon(QMessageBox::Question); break;
      case MsgDlgType::Custom: break;
    }
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (MsgDlgBtn b : request.buttons) {
      const auto role = b == MsgDlgBtn::Cancel || b == MsgDlgBtn::No ? QMessageBox::RejectRole
                                                                      : QMessageBox::AcceptRole;
      QPushButton* button = box.addButton(QString::fromStdString(ButtonCaption(b)), role);
      answers.emplace_back(button, ResultOf(b));
      if (answers.size() == 1) box.setDefaultButton(button);
    }
    box.exec();
    for (const auto& [button, result] : answers)
      if (box.clickedButton() == button) return result;
    return mrCancel;
  }

  std::optional<std::string> SaveFile(const SaveFileRequest& r) override {
    QFileDialog dialog(nullptr, QString::fromStdString(r.title), QString::fromStdString(r.initial_dir),
                       QString::fromStdString(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(r.default_ext));
    if (!r.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.file_name.empty()) dialog.selectFile(QString::fromStdString(r.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }

  bool Print(PrintSetup& setup) override {
    QPrinter printer;
    if (!setup.printer_name.empty()) printer.setPrinterName(QString::fromStdString(setup.printer_name));
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, setup.page_numbers);
    if (dialog.exec() != QDialog::Accepted) return false;
    setup.printer_name = printer.printerName().toStdString();
    setup.copies = printer.copyCount();
    setup.from_page = printer.fromPage();
    setup.to_page = printer.toPage();
    return true;
  }

  void SetClipboardText(const std::string& text) override {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
  std::string ClipboardText() override { return QGuiApplication::clipboard()->text().toStdString(); }

  bool OpenInSpreadsheet(const std::string& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  }

  static int ResultOf(MsgDlgBtn b) {
    switch (b) {
      case MsgDlgBtn::Yes: return mrYes;
      case MsgDlgBtn::No: return mrNo;
      case MsgDlgBtn::OK: return mrOk;
      case MsgDlgBtn::Cancel: return mrCancel;
      case MsgDlgBtn::Abort: return mrAbort;
      case MsgDlgBtn::Retry: return mrRetry;
      case MsgDlgBtn::Ignore: return mrIgnore;
      case MsgDlgBtn::All: return mrAll;
      case MsgDlgBtn::NoToAll: return mrNoToAll;
      case MsgDlgBtn::YesToAll: return mrYesToAll;
      case MsgDlgBtn::Help: return mrNone;
    }
    return mrNone;
  }
};

QtDialogs& RealDialogs() {
  static QtDialogs dialogs;
  return dialogs;
}

DialogService* current = nullptr;

}  // namespace

DialogService& Dialogs() { return current ? *current : RealDialogs(); }

DialogService* SetDialogs(DialogService* service) {
  DialogService* previous = current;
  current = service;
  return previous;
}

std::string DialogTitle(MsgDlgType type) {
  const auto& loc = lang::Localizer::Global();
  switch (type) {
    case MsgDlgType::Warning: return loc.Translate("SMsgDlgWarning", "Aviso");
    case MsgDlgType::Error: return loc.Translate("SMsgDlgError", "Erro");
    case MsgDlgType::Information: return loc.Translate("SMsgDlgInformation", "Informação");
    case MsgDlgType::Confirmation: return loc.Translate("SMsgDlgConfirm", "Confirmação");
    case MsgDlgType::Custom: return Application::Instance().Title;
  }
  return {};
}

std::string ButtonCaption(MsgDlgBtn button) {
  const auto& loc = lang::Localizer::Global();
  switch (button) {
    case MsgDlgBtn::Yes: return loc.Translate("SMsgDlgYes", "&Sim");
    case MsgDlgBtn::No: return loc.Translate("SMsgDlgNo", "&Não");
    case MsgDlgBtn::OK: return loc.Translate("SMsgDlgOK", "OK");
    case MsgDlgBtn::Cancel: return loc.Translate("SMsgDlgCancel", "Cancelar");
    case MsgDlgBtn::Abort: return loc.Translate("SMsgDlgAbort", "&Abortar");
    case MsgDlgBtn::Retry: return loc.Translate("SMsgDlgRetry", "&Repetir");
    case MsgDlgBtn::Ignore: return loc.Translate("SMsgDlgIgnore", "&Ignorar");
    case MsgDlgBtn::All: return loc.Translate("SMsgDlgAll", "&Todos");
    case MsgDlgBtn::NoToAll: return loc.Translate("SMsgDlgNoToAll", "N&ão para todos");
    case MsgDlgBtn::YesToAll: return loc.Translate("SMsgDlgYesToAll", "Sim para &todos");
    case MsgDlgBtn::Help: return loc.Translate("SMsgDlgHelp", "&Ajuda");
  }
  return {};
}

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, int) {
  MessageRequest request;
  request.text = text;
  request.type = type;
  request.buttons = buttons.empty() ? MsgDlgButtons{MsgDlgBtn::OK} : buttons;
  return Dialogs().Message(request);
}

void ShowMessage(const std::string& text) {
  MessageRequest request;
  request.text = text;
  request.type = MsgDlgType::Custom;
  request.caption = Application::Instance().Title;
  Dialogs().Message(request);
}

void ShowErrorBox(const std::string& text) {
  MessageRequest request;
  request.text = text;
  request.type = MsgDlgType::Error;
  request.system_box = true;
  Dialogs().Message(request);
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageRequest request;
  request.text = text;
  request.caption = caption;
  request.system_box = true;
  switch (flags & 0xF0) {
    case MB_ICONERROR: request.type = MsgDlgType::Error; break;
    case MB_ICONQUESTION: request.type = MsgDlgType::Confirmation; break;
    case MB_ICONWARNING: request.type = MsgDlgType::Warning; break;
    case MB_ICONINFORMATION: request.type = MsgDlgType::Information; break;
    default: request.type = MsgDlgType::Custom; break;
  }
  using B = MsgDlgBtn;
  switch (flags & 0x0F) {
    case MB_OKCANCEL: request.buttons = {B::OK, B::Cancel}; break;
    case MB_ABORTRETRYIGNORE: request.buttons = {B::Abort, B::Retry, B::Ignore}; break;
    case MB_YESNOCANCEL: request.buttons = {B::Yes, B::No, B::Cancel}; break;
    case MB_YESNO: request.buttons = {B::Yes, B::No}; break;
    case MB_RETRYCANCEL: request.buttons = {B::Retry, B::Cancel}; break;
    default: request.buttons = {B::OK}; break;
  }
  return Dialogs().Message(request);  // the mr... numbers equal the ID... numbers
}

bool SaveDialog::Execute() {
  auto name = Dialogs().SaveFile(Options);
  if (!name) return false;
  Options.file_name = *name;
  return true;
}

}  // namespace ui
