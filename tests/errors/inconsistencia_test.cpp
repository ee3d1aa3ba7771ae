// A failed online accounting posting: its inconsistencies are recorded,
// listed (grid with a count, the printed list) and cleared afterwards.
#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/SessionRoutines.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/format_settings.h"
#include "platform/report/png_device.h"
#include "platform/ui/application.h"
#include "platform/report/printer_device.h"
#include "tests/errors/errors_fixture.h"

namespace errorstest {
namespace {

using orbex::F_ProcessarContabilizacaoInconsistencia;
using orbex::TF_ProcessarContabilizacaoInconsistencia;

// The exact texts expected in the statement trace, spaces included, since IndexOf matches whole
// strings.
constexpr const char* kGrava = "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
constexpr const char* kZera =
    "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
    "ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

/// Characters (not bytes) of a UTF-8 text.
size_t Characters(const std::string& text) {
  size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "ação" is 6 bytes but 4
  // characters.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Collapsed(const std::string& text) {
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

/// The text of a PDF read back by pdftotext, cropped to a box in points when given.
std::string PdfText(const std::string& pdf, const std::string& crop = "") {
  const std::string txt = pdf + ".txt";
  // pdftotext writes the text beside the PDF. crop goes into the command unquoted, e.g. "-x 320 -y
  // 0 -W 250 -H 842". A nonzero exit returns a marker that matches no expected text.
  const std::string command = "pdftotext -enc UTF-8 " + crop + " '" + pdf + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return "<pdftotext failed>";
  std::ifstream in(txt);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class InconsistenciaTest : public ErroTest {
 protected:
  /// A note whose posting fails: cancelled, and one of its natures of
  /// operation without an account and with a name long enough to make the
  /// description pass 250 characters.
  void PrepareFailingNote() {
    // Takes the note with the smallest sequence, its company and its smallest nature of operation.
    nota = Scalar("select min(sequencial_nota_saida) from orbex_mat.nota_saida").AsFloat();
    empresa = Scalar("select codigo_empresa from orbex_mat.nota_saida where sequencial_nota_saida = " +
                     dbe::FloatToStr(nota)).AsFloat();
    const double natureza = Scalar("select min(codigo_natureza_operacao) from orbex_fis.tributacao_saida "
                                   "where sequencial_nota_saida = " + dbe::FloatToStr(nota)).AsFloat();
    ASSERT_GT(natureza, 0) << "the demo note has no tax lines";
    long_name.clear();
    // Words operacao0 to operacao9 take 10 characters each with the space, and operacao10 to
    // operacao29 take 11, giving 100 + 220 + 3 for "fim" = 323 characters, well past 250.
    for (int i = 0; i < 30; ++i) long_name += "operacao" + std::to_string(i) + " ";
    long_name += "fim";
    // The cancelled note and the nature without an account are the two inconsistencies the list
    // must show.
    Exec("update orbex_mat.nota_saida set situacao = 'C' where sequencial_nota_saida = " + dbe::FloatToStr(nota));
    Exec("update orbex_mat.natureza_operacao set conta_contabil = null, nome = '" + long_name +
         "' where codigo_natureza_operacao = " + dbe::FloatToStr(natureza));
    // The full description expected in the table; the grid shows only its first 250 characters.
    long_description = "Natureza de operação " + dbe::FloatToStr(natureza) + " (" + long_name +
                       ") sem conta contábil cadastrada";
  }

  double Rows() { return Scalar("select count(*) from orbex_fis.inconsistencia_contabilizacao").AsFloat(); }
  void PostAndFail() {
    FailInHandler([this] { ContabilizaNota(nota); });
  }
  // The position of the first trace entry equal to statement, or -1 when it never ran.
  long long IndexOf(const std::string& statement) {
    for (size_t i = 0; i < statements.size(); ++i)
      if (statements[i] == statement) return static_cast<long long>(i);
    return -1;
  }

  double nota = 0, empresa = 0;
  std::string long_name, long_description;
};

TEST_F(InconsistenciaTest, MarkerWithAnEmptyTableShowsNothingAndStillRunsBothStatements) {
  SetEmpresa(Scalar("select min(codigo_empresa) from orbex_fis.empresa").AsFloat());
  // The marker in capitals with nothing recorded: no dialog, no list, yet both statements run, the
  // write before the clear.
  FailInHandler([] { throw std::runtime_error("ORA-20900: CTB_ONLINE - nada pendente"); });
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(orbex::F_Erro->IsShowing());
  const long long grava = IndexOf(kGrava), zera = IndexOf(kZera);
  ASSERT_GE(grava, 0);
  ASSERT_GE(zera, 0);
  EXPECT_LT(grava, zera);
  EXPECT_EQ(Rows(), 0);
  // Once pending releases are flushed, the list's global is null, so no list is left alive.
  ui::Application::Instance().FlushReleases();
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(InconsistenciaTest, FailedPostingListsItsInconsistenciesThenClearsThem) {
  PrepareFailingNote();
  SetEmpresa(empresa);
  const std::string pdf = OutputDir() + "/inconsistencias.pdf";
  const std::string printed = OutputDir() + "/inconsistencias_impressora.pdf";
  std::filesystem::remove(pdf);
  std::filesystem::remove(printed);
  bool shown = false;
  std::vector<std::string> pngs;
  // Runs when the list opens; every check and print below happens while it is modal.
  ui::test::WhileModal([&](ui::Form& form) {
    shown = true;
    auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
    EXPECT_EQ(list.Caption(), "Inconsistências Contábeis");
    ui::GridView& grid = *list.cxGrid1DBTableView1;
    ui::test::Settle();  // the grid fetches what it shows once laid out
    const int rows = grid.DisplayRowCount();
    EXPECT_GE(rows, 2);  // cancelled, and the nature without an account
    // The grid shows every recorded row, and its footer reads "Total:" followed by that count.
    EXPECT_EQ(rows, Rows());
    EXPECT_EQ(grid.FooterText(0), "Total:" + std::to_string(rows));
    EXPECT_EQ(grid.Column(5).Caption(), "Descrição");
    bool long_row = false;
    for (int r = 0; r < rows; ++r) {
      const std::string shown_text = grid.DisplayText(grid.DataRowOf(r), 5);
      EXPECT_EQ(grid.DisplayText(grid.DataRowOf(r), 2), dbe::FloatToStr(nota));
      EXPECT_EQ(grid.DisplayText(grid.DataRowOf(r), 3), "NOTA FISCAL DE SAÍDA");
      // rfind(..., 0) == 0 tests for a prefix. The shown text is cut at 250 characters and must
      // start long_description.
      if (shown_text.rfind("Natureza de operação", 0) == 0) {
        long_row = true;
        EXPECT_EQ(Characters(shown_text), 250u);
        EXPECT_EQ(long_description.rfind(shown_text, 0), 0u) << shown_text;
      }
    }
    EXPECT_TRUE(long_row);
    // Header texts: the company in capitals, a period of one day, today on the server.
    const std::string today = dbe::DateToStr(orbex::DataHoraServidor());
    EXPECT_EQ(list.sEmpresaContabil, orbex::RazaoSocialEmpresa(empresa));
    EXPECT_FALSE(list.sEmpresaContabil.empty());
    EXPECT_EQ(list.sPeriodoContabil, today + " a " + today);
    EXPECT_TRUE(ui::test::Screenshot(list, OutputDir() + "/F_ProcessarContabilizacaoInconsistencia.png"));

    // The printed list, to a PDF file and to page pictures.
    list.Relatorio.SetDeviceType("PDFFile");
    list.Relatorio.SetTextFileName(pdf);
    // Printing to the PDF file skips the dialog; the dialog is turned back on so that B_Imprime
    // asks it.
    list.Relatorio.SetShowPrintDialog(false);
    list.Relatorio.Print();
    list.Relatorio.SetShowPrintDialog(true);
    rpt::PngDevice png(OutputDir() + "/inconsistencias_pagina", 100);
    list.Relatorio.PrintTo(png);
    pngs = png.Files();

    // Imprime: the print dialog first, then the printer.
    int dialogs_asked = 0;
    // The dialog hook counts its calls and accepts. The setup hook sends the printer's output to a
    // PDF file. Both are cleared before leaving.
    rpt::SetPrintDialogHook([&](QPrinter&) { return ++dialogs_asked, true; });
    rpt::SetPrinterSetupHook([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(printed));
    });
    ui::test::ClickMouse(*list.B_Imprime);
    rpt::SetPrintDialogHook(nullptr);
    rpt::SetPrinterSetupHook(nullptr);
    EXPECT_EQ(dialogs_asked, 1);
    ui::test::ClickMouse(*list.B_Sair);
  });
  PostAndFail();
  ASSERT_TRUE(shown);
  // The posting's own message is not shown in this branch.
  EXPECT_TRUE(dialogs.messages.empty());
  // After the list closes the table is empty again, and the clearing statement is in the trace.
  EXPECT_EQ(Rows(), 0);
  EXPECT_GE(IndexOf(kZera), 0);
  ui::Application::Instance().FlushReleases();
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);

  // The list fits on one page, so one picture is drawn.
  ASSERT_EQ(pngs.size(), 1u);
  const std::string whole = PdfText(pdf);
  EXPECT_NE(whole.find("Relação Inconsistências Contabilização"), std::string::npos) << whole;
  EXPECT_NE(whole.find("Orbex - Sistemas Corporativos - RB"), std::string::npos);
  EXPECT_NE(whole.find(dbe::DateToStr(orbex::DataHoraServidor()) + " a "), std::string::npos);
  // The description column alone (from 114 mm, 85 mm wide): the whole text, over several lines.
  const std::string column = PdfText(pdf, "-x 320 -y 0 -W 250 -H 842");
  EXPECT_NE(Collapsed(column).find(Collapsed(long_description)), std::string::npos) << column;
  EXPECT_NE(Collapsed(PdfText(printed)).find("Relação Inconsistências Contabilização"), std::string::npos);
}

TEST_F(InconsistenciaTest, ErrorInsideTheListsCreationIsTranslatedAndTheListStillOpens) {
  // Without SetEmpresa, reading the header fails while the list is being created. The two queued
  // actions are used in order: the error dialog opens first, then the list.
  PrepareFailingNote();
  // No current company: the header's company cannot be read.
  std::string nested_technical;
  bool list_shown = false;
  ui::test::WhileModal([&](ui::Form& form) {
    EXPECT_EQ(&form, orbex::F_Erro);
    nested_technical = orbex::F_Erro->sMensagemTecnica;
    ui::test::ClickMouse(*orbex::F_Erro->SpeedButton1);
  });
  ui::test::WhileModal([&](ui::Form& form) {
    auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
    list_shown = true;
    EXPECT_EQ(list.sEmpresaContabil, "");
    EXPECT_EQ(list.sPeriodoContabil, "");
    ui::test::Settle();
    EXPECT_EQ(list.cxGrid1DBTableView1->DisplayRowCount(), Rows());
    // Escape closes the list.
    ui::test::PressKey(list, ui::vk::Escape);
  });
  PostAndFail();
  EXPECT_FALSE(nested_technical.empty());
  EXPECT_EQ(nested_technical.find("CTB_ONLINE"), std::string::npos);
  EXPECT_TRUE(list_shown);
  // Even with the error during creation, the recorded rows are cleared.
  EXPECT_EQ(Rows(), 0);
}

}  // namespace
}  // namespace errorstest
