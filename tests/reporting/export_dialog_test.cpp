// The export destination dialog driven by keys and mouse clicks on the
// offscreen platform: its layout, the empty-path refusal, the format and
// path rules of Salvar, the workbook that grows a sheet per save (read back
// by openpyxl), PDF files read back by pdftotext, the question before a PDF
// replaces a file, engine errors and the dialog opened by exportar_relatorio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "platform/xls/launcher.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_RelatorioExportar.h"
#include "tests/reporting/small_report.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using orbex::TF_RelatorioExportar;
namespace fs = std::filesystem;

const char kEmptyPath[] = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";
const char kWorkbookDone[] = "Exportação concluída! \r\nDeseja visualizar a planilha?";
const char kPdfDone[] = "Relatório exportado com sucesso";
const char kReplacePdf[] = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";

std::string RunProgram(const std::string& command) { return testsupport::RunProgram(command).output; }

/// Sheet names, then every row of the first sheet, as openpyxl reads them
/// (from an open file, so that a name without ".xlsx" is read too).
std::string ReadWorkbook(const std::string& path) {
  return RunProgram("/usr/bin/python3 -c \"import openpyxl,sys; wb=openpyxl.load_workbook(open(sys.argv[1], 'rb')); "
                    "print(wb.sheetnames); "
                    "[print(repr([c.value for c in r])) for r in wb.worksheets[0].iter_rows()]\" '" +
                    path + "' 2>&1");
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string PdfText(const std::string& path) { return RunProgram("pdftotext '" + path + "' - 2>&1"); }

std::string FileContent(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Activate(ui::Form& form) {
  QApplication::setActiveWindow(form.Widget());
  (void)QTest::qWaitForWindowActive(form.Widget(), 2000);
  ui::test::Settle();
}

/// A spreadsheet program that is never there, should a test answer Yes.
class NoSpreadsheet : public xls::SpreadsheetLauncher {
 public:
  NoSpreadsheet() : previous_(xls::SetLauncher(this)) {}
  ~NoSpreadsheet() override { xls::SetLauncher(previous_); }
  bool OpenWithDesktop(const std::string&) override { return false; }
  bool OpenWithOfficeSuite(const std::string&) override { return false; }

 private:
  xls::SpreadsheetLauncher* previous_;
};

class ExportDialogTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    db.SetDatabaseName("Data_Base");
    db.SetDriverName("SQLITE");
    db.SetParams({"DATABASE=:memory:"});
    db.Open();
    db.GetConnection().ExecuteScript(
        "CREATE TABLE v (codigo TEXT, valor REAL);"
        "INSERT INTO v VALUES ('A1', 10.5);"
        "INSERT INTO v VALUES ('B2', 20);");
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText("select codigo, valor from v order by codigo");
    query.Open();
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
    dialog.reset(ui::Create<TF_RelatorioExportar>(nullptr));
    dialog->Q_Registro = &query;
    dialog->ppRelatorio = &report.report;
  }
  void TearDown() override {
    dialog.reset();
    ui::Application::Instance().FlushReleases();
    ui::Application::Instance().OnException = nullptr;
    query.Close();
    db.Close();
  }

  /// Shows the dialog modally, runs `steps` in it, then closes it with Esc.
  void RunDialog(const std::function<void()>& steps) {
    ui::test::WhileModal([&](ui::Form& form) {
      Activate(form);
      steps();
      EXPECT_TRUE(dialog->Modal()) << "the dialog stays open after its commands";
      dialog->caminho->SetFocus();
      ui::test::PressKey(*dialog->caminho, ui::vk::Escape);
    });
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
  }
  /// The format chosen with the keyboard: Down from "Excel" gives "PDF".
  void ChoosePdf() {
    dialog->cxComboFormaExportar->SetFocus();
    ui::test::PressKey(*dialog->cxComboFormaExportar, ui::vk::Down);
    ASSERT_EQ(ui::test::ShownText(*dialog->cxComboFormaExportar), "PDF");
  }
  void TypePath(const std::string& path) {
    dialog->caminho->SetFocus();
    dialog->caminho->SelectAll();
    ui::test::Type(*dialog->caminho, path);
  }
  void ClickSalvar() {
    ui::test::ClickMouse(*dialog->B_Localiza);
    ui::test::Settle();
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : dialogs.messages) texts.push_back(m.text);
    return texts;
  }

  dbe::Database db;
  dbe::Query query;
  reportingtest::SmallReport report{12};
  ui::test::ScriptedDialogs dialogs;
  NoSpreadsheet no_spreadsheet;
  std::vector<std::string> errors;
  ui::Owned<TF_RelatorioExportar> dialog;
};

TEST_F(ExportDialogTest, LayoutAndTheHiddenReportFormItCreatesAndReleases) {
  EXPECT_EQ(dialog->Name(), "F_RelatorioExportar");
  EXPECT_EQ(dialog->Caption(), "Exportar");
  EXPECT_EQ(dialog->ClientWidth(), 489);
  EXPECT_EQ(dialog->ClientHeight(), 168);
  EXPECT_EQ(dialog->cxComboFormaExportar->Items(), (std::vector<std::string>{"Excel", "PDF"}));
  EXPECT_EQ(dialog->cxComboFormaExportar->Left(), 75);
  EXPECT_EQ(dialog->cxComboFormaExportar->Top(), 74);
  EXPECT_EQ(dialog->cxComboFormaExportar->Width(), 219);
  EXPECT_EQ(dialog->cxComboFormaExportar->TabOrder(), 1);
  EXPECT_EQ(dialog->caminho->Left(), 75);
  EXPECT_EQ(dialog->caminho->Top(), 104);
  EXPECT_EQ(dialog->caminho->Width(), 331);
  EXPECT_EQ(dialog->caminho->Height(), 21);
  EXPECT_EQ(dialog->caminho->TabOrder(), 2);
  EXPECT_EQ(dialog->b_arquivo->Left(), 412);
  EXPECT_EQ(dialog->b_arquivo->Top(), 103);
  EXPECT_EQ(dialog->b_arquivo->Width(), 20);
  EXPECT_EQ(dialog->b_arquivo->Height(), 22);
  EXPECT_EQ(dialog->b_arquivo->Caption(), "");
  EXPECT_EQ(dialog->Label11->Caption(), "Caminho");
  EXPECT_EQ(dialog->Label1->Caption(), "Formato");
  EXPECT_LT(dialog->Label11->Left() + dialog->Label11->Width(), dialog->caminho->Left());
  EXPECT_EQ(dialog->SaveDialog1->Options.default_ext, "xlsx");
  EXPECT_FALSE(dialog->SaveDialog1->Options.overwrite_prompt);
  EXPECT_EQ(dialog->B_Localiza->Caption(), "&Salvar");
  EXPECT_EQ(dialog->B_Localiza->Hint(), "Salvar");
  EXPECT_FALSE(dialog->b_detalhe->Visible());
  EXPECT_FALSE(dialog->b_imprime->Visible());
  EXPECT_FALSE(dialog->b_grafico->Visible());
  EXPECT_TRUE(dialog->B_Sair->Visible());

  ASSERT_NE(orbex::F_Print_Form5, nullptr) << "created with the dialog";
  EXPECT_FALSE(orbex::F_Print_Form5->IsShowing());
  dialog.reset();
  ui::Application::Instance().FlushReleases();
  EXPECT_EQ(orbex::F_Print_Form5, nullptr) << "released with the dialog";
}

TEST_F(ExportDialogTest, EmptyPathIsRefusedAfterTheFocusedExitAndTheFocusGoesToThePath) {
  std::vector<size_t> messages_at_exit;
  dialog->caminho->OnExit = [&](ui::Component*) { messages_at_exit.push_back(dialogs.messages.size()); };
  RunDialog([&] {
    dialog->caminho->SetFocus();
    dialogs.AnswerNextMessage(ui::mrOk);
    ClickSalvar();
    EXPECT_EQ(dialog->ActiveControl(), dialog->caminho);
    EXPECT_TRUE(dialog->caminho->Focused());
  });
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kEmptyPath);
  EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Information);
  EXPECT_EQ(dialogs.messages[0].buttons, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
  ASSERT_FALSE(messages_at_exit.empty());
  EXPECT_EQ(messages_at_exit[0], 0u) << "the focused control's exit runs before the check";
  EXPECT_TRUE(fs::is_empty(temp_.Path())) << "nothing written";
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExportDialogTest, FormatIsBackOnExcelAtEveryShow) {
  dialog->cxComboFormaExportar->SetItemIndex(1);
  for (int show = 1; show <= 2; ++show) {
    SCOPED_TRACE("show " + std::to_string(show));
    RunDialog([&] {
      EXPECT_EQ(ui::test::ShownText(*dialog->cxComboFormaExportar), "Excel");
      EXPECT_EQ(dialog->cxComboFormaExportar->ItemIndex(), 0);
      ChoosePdf();
    });
  }
}

/// One save with the format and the path chosen as a user would.
struct SaveCase {
  const char* name;
  enum class Format { Excel, Pdf, TypedOther } format;
  const char* typed_path;   ///< typed into the path box ("" : chosen through the save dialog)
  const char* chosen_file;  ///< answered by the save dialog (relative to the temp folder)
  const char* written;      ///< the file that must exist afterwards (relative to the temp folder)
  const char* not_written;  ///< a file that must not exist ("" : none)
  const char* message;      ///< the one message shown
};

class ExportDialogSaveTest : public ExportDialogTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(ExportDialogSaveTest, WritesTheFileUnderThePathAsTheFormatSays) {
  const SaveCase& c = GetParam();
  // Relative paths (a path of blanks) land in the temp folder.
  const fs::path before = fs::current_path();
  fs::current_path(temp_.Path());
  dialogs.AnswerNextMessage(ui::IDNO);  // the workbook's "open it?" or the PDF's OK
  if (*c.chosen_file) dialogs.AnswerNextSave(temp_.File(c.chosen_file));
  RunDialog([&] {
    if (c.format == SaveCase::Format::Pdf) ChoosePdf();
    if (c.format == SaveCase::Format::TypedOther) {
      dialog->cxComboFormaExportar->SetFocus();
      ui::test::Type(*dialog->cxComboFormaExportar, "Planilha");
      EXPECT_EQ(dialog->cxComboFormaExportar->ItemIndex(), -1);
    }
    if (*c.typed_path) {
      TypePath(c.typed_path[0] == ' ' ? c.typed_path : temp_.File(c.typed_path));
    } else {
      ui::test::ClickMouse(*dialog->b_arquivo);
      EXPECT_EQ(dialog->caminho->Text(), temp_.File(c.chosen_file)) << "the chosen name as the dialog gives it";
    }
    ClickSalvar();
  });
  fs::current_path(before);
  if (*c.chosen_file) {
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].default_ext, "xlsx");
  }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
  EXPECT_TRUE(errors.empty()) << errors.front();
  const std::string written = temp_.File(c.written);
  ASSERT_TRUE(fs::exists(written)) << written;
  if (*c.not_written) {
    EXPECT_FALSE(fs::exists(temp_.File(c.not_written)));
  }
  if (c.message == std::string(kPdfDone)) {
    const std::string text = PdfText(written);
    EXPECT_NE(text.find("Relatório de Faturas"), std::string::npos) << text;
    EXPECT_NE(text.find("Fatura 012"), std::string::npos) << text;
  } else {
    EXPECT_EQ(ReadWorkbook(written),
              "['Relatório', 'Sheet2']\n"
              "['codigo', 'valor']\n"
              "['A1', 10.5]\n"
              "['B2', 20]\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ExportDialogSaveTest,
    testing::Values(
        SaveCase{"PdfAppendsPdfToTheChosenName", SaveCase::Format::Pdf, "", "Vendas.xlsx", "Vendas.xlsx.pdf",
                 "Vendas.xlsx", kPdfDone},
        SaveCase{"ExcelKeepsATypedNameWithoutExtension", SaveCase::Format::Excel, "Vendas", "", "Vendas",
                 "Vendas.xlsx", kWorkbookDone},
        SaveCase{"ExcelTakesTheChosenNameAsItIs", SaveCase::Format::Excel, "", "Planilha.xlsx", "Planilha.xlsx",
                 "", kWorkbookDone},
        SaveCase{"PathOfBlanksGoesThroughUnchanged", SaveCase::Format::Excel, "   ", "", "   ", "", kWorkbookDone},
        SaveCase{"TypedFormatNamingNoEntryWritesPdf", SaveCase::Format::TypedOther, "Relatorio", "",
                 "Relatorio.pdf", "Relatorio", kPdfDone}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExportDialogTest, TwoExcelSavesInOneWindowGiveTheSecondFileOneMoreSheet) {
  dialogs.AnswerNextMessage(ui::IDNO);
  dialogs.AnswerNextMessage(ui::IDNO);
  RunDialog([&] {
    TypePath(temp_.File("primeira.xlsx"));
    ClickSalvar();
    TypePath(temp_.File("segunda.xlsx"));
    ClickSalvar();
  });
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kWorkbookDone, kWorkbookDone}));
  EXPECT_EQ(FirstLine(ReadWorkbook(temp_.File("primeira.xlsx"))), "['Relatório', 'Sheet2']");
  const std::string second = ReadWorkbook(temp_.File("segunda.xlsx"));
  EXPECT_EQ(FirstLine(second), "['Relatório', 'Sheet2', 'Sheet3']");
  EXPECT_NE(second.find("['B2', 20]"), std::string::npos) << second;
}

TEST_F(ExportDialogTest, PdfOntoAnExistingFileAsksAndNoLeavesItWhileExcelOverwritesWithoutAsking) {
  std::ofstream(temp_.File("existe.pdf")) << "antigo";
  std::ofstream(temp_.File("existe.xlsx")) << "antigo";
  RunDialog([&] {
    ChoosePdf();
    TypePath(temp_.File("existe"));
    dialogs.AnswerNextMessage(ui::mrNo);
    ClickSalvar();
    dialog->cxComboFormaExportar->SetFocus();
    ui::test::PressKey(*dialog->cxComboFormaExportar, ui::vk::Up);
    TypePath(temp_.File("existe.xlsx"));
    dialogs.AnswerNextMessage(ui::IDNO);
    ClickSalvar();
  });
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kReplacePdf, kWorkbookDone}));
  EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Warning);
  EXPECT_EQ(FileContent(temp_.File("existe.pdf")), "antigo");
  EXPECT_EQ(report.runs, 0) << "the report did not run";
  EXPECT_EQ(FirstLine(ReadWorkbook(temp_.File("existe.xlsx"))), "['Relatório', 'Sheet2']");
}

TEST_F(ExportDialogTest, PdfEngineErrorReachesTheApplicationHandlerAndTheWindowStaysOpen) {
  RunDialog([&] {
    ChoosePdf();
    TypePath(temp_.File("sem/pasta/relatorio"));
    ClickSalvar();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot write the PDF file"), std::string::npos) << errors[0];
    EXPECT_TRUE(dialog->IsShowing());
    // The window still works: the next save goes through.
    TypePath(temp_.File("relatorio"));
    ClickSalvar();
  });
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kPdfDone}) << "no success message for the failed save";
  EXPECT_TRUE(fs::exists(temp_.File("relatorio.pdf")));
}

TEST_F(ExportDialogTest, ExportarRelatorioShowsTheDialogModallyWithItsFieldsAndReleasesIt) {
  dialog.reset();
  ui::Application::Instance().FlushReleases();
  ui::Owned<orbex::TF_Print_Form5> form(ui::Create<orbex::TF_Print_Form5>(nullptr));
  bool shown = false;
  ui::test::WhileModal([&](ui::Form& modal) {
    shown = true;
    auto* export_dialog = dynamic_cast<TF_RelatorioExportar*>(&modal);
    ASSERT_NE(export_dialog, nullptr);
    EXPECT_EQ(export_dialog, orbex::F_RelatorioExportar);
    EXPECT_TRUE(export_dialog->Modal());
    EXPECT_EQ(export_dialog->Q_Registro, &query);
    EXPECT_EQ(export_dialog->ppRelatorio, &report.report);
    EXPECT_EQ(export_dialog->NumeroTotalColunas, 1);
    EXPECT_NE(orbex::F_Print_Form5, nullptr);
    EXPECT_NE(orbex::F_Print_Form5, form.get()) << "the dialog's own hidden form";
    Activate(modal);
    export_dialog->caminho->SetFocus();
    ui::test::Type(*export_dialog->caminho, temp_.File("pelo_dialogo.xlsx"));
    dialogs.AnswerNextMessage(ui::IDNO);
    ui::test::ClickMouse(*export_dialog->B_Localiza);
    ui::test::PressKey(*export_dialog->caminho, ui::vk::Escape);
  });
  form->exportar_relatorio(&query, &report.report, 1);
  EXPECT_TRUE(shown);
  // The spreadsheet took every field although the caller asked for one.
  EXPECT_EQ(ReadWorkbook(temp_.File("pelo_dialogo.xlsx")),
            "['Relatório', 'Sheet2']\n['codigo', 'valor']\n['A1', 10.5]\n['B2', 20]\n");
  ui::Application::Instance().FlushReleases();
  EXPECT_EQ(orbex::F_RelatorioExportar, nullptr);
  EXPECT_EQ(orbex::F_Print_Form5, nullptr);
}

}  // namespace
