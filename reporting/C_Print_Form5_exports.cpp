// The report base form's export operations: a query into a workbook file of
// our own making, a report into a PDF file, and opening a finished workbook
// in the desktop's spreadsheet program or the office suite. The export
// destination dialog and spreadsheet automation are not written yet.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/xls/launcher.h"
#include "reporting/C_Print_Form5.h"

namespace orbex {

namespace {

[[noreturn]] void NotYet(const char* operation) {
  throw std::logic_error(std::string(operation) + ": export not available in this build");
}

/// Asks before an existing file is replaced; false when the user keeps it.
bool MaySaveOver(const std::string& caminho) {
  std::error_code ec;
  if (!std::filesystem::exists(caminho, ec)) return true;
  return ui::MessageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                        ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::mrYes;
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(dbe::Query*, rpt::Report*, int) { NotYet("exportar_relatorio"); }
void TF_Print_Form5::exportar_excel(dbe::Query*, const std::string&, int) { NotYet("exportar_excel"); }

void TF_Print_Form5::exportar_excel2(dbe::Query* Q_Registro, const std::string& caminho_) {
  try {
    if (!Q_Registro) throw std::invalid_argument("no query to export");
    XLS.Sheet(0).Clear();
    XLS.SetFileName(caminho_);
    XLS.AddSheet();
    XLS.Sheet(0).SetName("Relatório");
    Q_Registro->First();
    xls::Worksheet& sheet = XLS.Sheet(0);
    const int fields = Q_Registro->FieldCount();
    for (int c = 0; c < fields; ++c) sheet.SetText(c, 0, Q_Registro->Fields(c).DisplayLabel());
    int row = 0;
    while (!Q_Registro->Eof()) {
      ++row;
      for (int c = 0; c < fields; ++c) {
        const dbe::Field& field = Q_Registro->Fields(c);
        switch (field.DataType()) {
          case dbe::FieldType::Float:
            sheet.SetFloat(c, row, field.IsNull() ? 0.0 : field.AsFloat());
            break;
          case dbe::FieldType::Integer:
            sheet.SetInteger(c, row, field.IsNull() ? 0 : field.AsInteger());
            break;
          case dbe::FieldType::DateTime:
            sheet.SetDateTime(c, row, field.IsNull() ? dbe::DateTime() : field.AsDateTime());
            break;
          default:
            sheet.SetText(c, row, field.DisplayText());
        }
      }
      Q_Registro->Next();
    }
    XLS.Save();
    if (ui::MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
      AbrirArquivoExportado(XLS.FileName());
  } catch (const std::exception&) {
    // Every failure of the export is answered with the one message the
    // users know; nothing reaches the caller.
    ui::MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
  }
}

void TF_Print_Form5::exportar_pdf(rpt::Report* ppRelatorio_, const std::string& caminho_) {
  if (!MaySaveOver(caminho_)) return;
  ppRelatorio_->SetDeviceType("PDFFile");
  ppRelatorio_->SetTextFileName(caminho_);
  ppRelatorio_->SetShowPrintDialog(false);
  ppRelatorio_->Print();
  ui::MessageDlg("Relatório exportado com sucesso", ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
}

void TF_Print_Form5::AbrirArquivoExportado(const std::string& arquivo) {
  try {
    AbrirNoExcel(arquivo);
    return;
  } catch (const std::exception&) {
    // Falls back to the office suite below.
  }
  try {
    AbrirNoOpenOffice(arquivo);
    return;
  } catch (const std::exception&) {
    // Neither program could start: the warning below is the only message.
  }
  ui::MessageBox(
      "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
      "instalado!",
      ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Print_Form5::AbrirNoExcel(const std::string& arquivo) {
  if (!xls::Launcher().OpenWithDesktop(arquivo))
    throw std::runtime_error("the spreadsheet program could not be started");
}

void TF_Print_Form5::AbrirNoOpenOffice(const std::string& arquivo) {
  if (!xls::Launcher().OpenWithOfficeSuite(arquivo)) throw std::runtime_error("the office suite could not be started");
}

}  // namespace orbex
