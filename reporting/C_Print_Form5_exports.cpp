// The report base form's export operations: the export destination dialog,
// a query into a workbook file of our own making, a report into a PDF file,
// opening a finished workbook in the desktop's spreadsheet program or the
// office suite, and a query into a spreadsheet driven cell by cell.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/db/format_settings.h"
#include "platform/ui/application.h"
#include "platform/xls/automation.h"
#include "platform/xls/launcher.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_RelatorioExportar.h"

namespace orbex {

namespace {

/// Asks before an existing file is replaced; false when the user keeps it.
bool MaySaveOver(const std::string& caminho) {
  std::error_code ec;
  if (!std::filesystem::exists(caminho, ec)) return true;
  return ui::MessageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                        ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::mrYes;
}

/// The whole text is a date in the module's short date format ("dd/mm/yyyy"),
/// without a time part.
bool IsPlainDate(const std::string& texto) {
  const auto when = dbe::TryStrToDateTime(texto);
  return when && texto.size() <= 10;
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(dbe::Query* Q_Registro, rpt::Report* ppRelatorio_, int NumeroTotalColunas) {
  MostraExportacao(Q_Registro, ppRelatorio_, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel(dbe::Query* Q_Registro, const std::string& caminho_, int NumeroTotalColunas) {
  if (!MaySaveOver(caminho_)) return;
  // A new instance every time: a spreadsheet the user has open is never touched.
  auto excel = xls::SpreadsheetApp::Create();
  xls::AppWorksheet* planilha = nullptr;
  if (excel->Workbooks().Count() == 0) {
    planilha = &excel->Workbooks().Add(xls::kTemplateWorksheet).WorkSheets(1);
  } else {
    planilha = &excel->WorkBooks(1).AddWorksheets(1);
  }
  if (NumeroTotalColunas == 0) NumeroTotalColunas = Q_Registro->FieldCount();
  if (NumeroTotalColunas > Q_Registro->FieldCount())
    throw std::out_of_range("the query has only " + std::to_string(Q_Registro->FieldCount()) + " fields");
  {
    ui::HourglassCursor ampulheta;  // back to the normal cursor on every path
    int coluna = 1, linha = 1;
    Q_Registro->First();
    while (!Q_Registro->Eof()) {
      for (; coluna <= NumeroTotalColunas; ++coluna) {
        const dbe::Field& campo = Q_Registro->Fields(coluna - 1);
        const std::string nome = campo.DisplayLabel();
        if (linha == 1) {
          // The header is written while the first record is processed.
          if (planilha->Columns(coluna).ColumnWidth() < static_cast<double>(nome.size()))
            planilha->Columns(coluna).SetColumnWidth(static_cast<double>(nome.size()) + 3);
          planilha->Cells(1, coluna) = nome;
        }
        const std::string texto = campo.AsString();
        if (!campo.IsNull() && planilha->Columns(coluna).ColumnWidth() < static_cast<double>(texto.size()))
          planilha->Columns(coluna).SetColumnWidth(static_cast<double>(texto.size()) + 10);
        if (dbe::TryStrToFloat(texto)) {
          planilha->Cells(linha + 1, coluna) = campo.AsFloat();
        } else if (IsPlainDate(texto)) {
          planilha->Cells(linha + 1, coluna) = campo.AsDateTime();
        } else {
          planilha->Cells(linha + 1, coluna) = texto;
        }
      }
      coluna = 1;
      ++linha;
      Q_Registro->Next();
    }
  }
  excel->WorkBooks(1).SaveAs(caminho_);
  excel->Quit();
  ui::MessageDlg("Relatório exportado com sucesso", ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
}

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
  if (!ppRelatorio_) throw std::invalid_argument("no report to export");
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
