// The report base form's exports: a query into a workbook file read back by
// openpyxl (Debian's Python), a report into a PDF read back by pdftotext,
// the questions before replacing a file and the opening of a finished workbook.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "platform/xls/launcher.h"
#include "reporting/C_Print_Form5.h"
#include "tests/reporting/small_report.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string RunProgram(const std::string& command) { return testsupport::RunProgram(command).output; }

/// Sheet names, then every row of the first sheet as repr() of its cell values.
std::string ReadWorkbook(const std::string& path) {
  return RunProgram("/usr/bin/python3 -c \"import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); "
             "print(wb.sheetnames); ws=wb.worksheets[0]; "
             "[print(repr([c.value for c in r])) for r in ws.iter_rows()]; "
             "print(ws['D2'].number_format if ws.max_row > 1 else '')\" '" + path + "'");
}

class ScriptedLauncher : public xls::SpreadsheetLauncher {
 public:
  ScriptedLauncher() : previous_(xls::SetLauncher(this)) {}
  ~ScriptedLauncher() override { xls::SetLauncher(previous_); }
  bool OpenWithDesktop(const std::string& path) override {
    calls.push_back("desktop " + path);
    return desktop;
  }
  bool OpenWithOfficeSuite(const std::string& path) override {
    calls.push_back("suite " + path);
    return suite;
  }
  bool desktop = true, suite = true;
  std::vector<std::string> calls;

 private:
  xls::SpreadsheetLauncher* previous_;
};

class ExportTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    db.SetDatabaseName("Data_Base");
    db.SetDriverName("SQLITE");
    db.SetParams({"DATABASE=:memory:"});
    db.Open();
    db.GetConnection().ExecuteScript(
        "CREATE TABLE v (codigo TEXT, valor REAL, qtde INTEGER, data DATE);"
        "INSERT INTO v VALUES ('007', 1234.5, 3, '2026-03-02 00:00:00');"
        "INSERT INTO v VALUES (NULL, NULL, NULL, NULL);");
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText("select codigo, valor, qtde, data from v order by codigo desc");
    query.Open();
    form.reset(ui::Create<orbex::TF_Print_Form5>(nullptr));
  }
  void TearDown() override {
    form.reset();
    query.Close();
    db.Close();
  }
  dbe::Database db;
  dbe::Query query;
  ui::Owned<orbex::TF_Print_Form5> form;
  ui::test::ScriptedDialogs dialogs;
  ScriptedLauncher launcher;
};

TEST_F(ExportTest, WorkbookHoldsHeaderAndTypedCellsAndGrowsASheetPerExport) {
  const std::string path = temp_.File("vendas.xlsx");
  dialogs.AnswerNextMessage(ui::IDNO);
  form->exportar_excel2(&query, path);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, ".:: Processo Concluído ::.");
  EXPECT_EQ(dialogs.messages[0].text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
  EXPECT_TRUE(launcher.calls.empty());
  EXPECT_TRUE(query.Eof()) << "the query stands past its last record";
  EXPECT_EQ(ReadWorkbook(path),
            "['Relatório', 'Sheet2']\n"
            "['codigo', 'valor', 'qtde', 'data']\n"
            "['007', 1234.5, 3, datetime.datetime(2026, 3, 2, 0, 0)]\n"
            // Nulls: 0 for numbers, serial 0 in the date format (openpyxl reads it as midnight), a blank text.
            "[None, 0, 0, datetime.time(0, 0)]\n"
            "mm-dd-yy\n");
  // The same form again: the earlier appended sheet stays, one more comes.
  dialogs.AnswerNextMessage(ui::IDNO);
  form->exportar_excel2(&query, path);
  const std::string again = ReadWorkbook(path);
  EXPECT_EQ(again.substr(0, again.find('\n')), "['Relatório', 'Sheet2', 'Sheet3']");
}

TEST_F(ExportTest, OpeningTheWorkbookFallsBackToTheSuiteThenWarns) {
  const std::string path = temp_.File("abrir.xlsx");
  struct Row {
    const char* name;
    bool desktop, suite;
    std::vector<std::string> calls;
    bool warned;
  };
  const std::vector<Row> rows = {
      {"desktop program", true, true, {"desktop " + path}, false},
      {"office suite", false, true, {"desktop " + path, "suite " + path}, false},
      {"neither", false, false, {"desktop " + path, "suite " + path}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    launcher.calls.clear();
    launcher.desktop = row.desktop, launcher.suite = row.suite;
    dialogs.messages.clear();
    dialogs.AnswerNextMessage(ui::IDYES);
    form->exportar_excel2(&query, path);
    EXPECT_EQ(launcher.calls, row.calls);
    ASSERT_EQ(dialogs.messages.size(), row.warned ? 2u : 1u);
    if (row.warned) {
      EXPECT_EQ(dialogs.messages[1].caption, ".:: Advertência ::.");
    }
  }
}

TEST_F(ExportTest, WorkbookFailureIsAnsweredWithTheMessageOnly) {
  form->exportar_excel2(&query, temp_.File("no/such/folder/x.xlsx"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
  form->exportar_excel2(nullptr, temp_.File("x.xlsx"));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  query.Close();
  EXPECT_NO_THROW(form->exportar_excel2(&query, temp_.File("closed.xlsx")));
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[2].text, dialogs.messages[0].text);
  // No export left a file, whole or partial.
  for (const char* name : {"x.xlsx", "closed.xlsx"}) EXPECT_FALSE(std::filesystem::exists(temp_.File(name))) << name;
}

TEST_F(ExportTest, SpreadsheetThroughTheApplicationTakesNumbersAndDatesByTheirText) {
  const std::string path = temp_.File("excel.xlsx");
  form->exportar_excel(&query, path, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Relatório exportado com sucesso");
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
  const std::string book = ReadWorkbook(path);
  // The code with leading zeros reads as a number; the date's text is a date.
  EXPECT_EQ(book.substr(book.find('\n') + 1),
            "['codigo', 'valor', 'qtde', 'data']\n"
            "[7, 1234.5, 3, datetime.datetime(2026, 3, 2, 0, 0)]\n"
            // The null row's texts are blank, so the sheet ends at the first record.
            "mm-dd-yy\n");
}

TEST_F(ExportTest, SpreadsheetThroughTheApplicationLimitsColumnsAndWritesNoHeaderForNoRows) {
  const std::string path = temp_.File("duas.xlsx");
  form->exportar_excel(&query, path, 2);
  const std::string book = ReadWorkbook(path);
  EXPECT_EQ(book.substr(book.find('\n') + 1), "['codigo', 'valor']\n[7, 1234.5]\nGeneral\n");
  query.Close();
  query.SQL().SetText("select codigo from v where 1 = 0");
  query.Open();
  const std::string empty = temp_.File("vazia.xlsx");
  form->exportar_excel(&query, empty, 0);
  EXPECT_EQ(dialogs.messages.size(), 2u);
  const std::string none = ReadWorkbook(empty);
  EXPECT_EQ(none.substr(none.find('\n') + 1), "\n") << "not even a header";
}

TEST_F(ExportTest, PdfIsWrittenAndTheReportStaysSetForIt) {
  reportingtest::SmallReport small(40);
  const std::string path = temp_.File("faturas.pdf");
  form->exportar_pdf(&small.report, path);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Relatório exportado com sucesso");
  EXPECT_EQ(small.report.DeviceType(), "PDFFile");
  EXPECT_FALSE(small.report.ShowPrintDialog());
  const std::string text = RunProgram("pdftotext '" + path + "' -");
  EXPECT_NE(text.find("Relatório de Faturas"), std::string::npos);
  EXPECT_NE(text.find("Fatura 040"), std::string::npos);
}

TEST_F(ExportTest, PdfOverAnExistingFileAsksAndNoKeepsIt) {
  reportingtest::SmallReport small(5);
  const std::string path = temp_.File("existe.pdf");
  std::ofstream(path) << "antigo";
  dialogs.AnswerNextMessage(ui::mrNo);
  form->exportar_pdf(&small.report, path);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "antigo");
  EXPECT_EQ(small.runs, 0);
  dialogs.AnswerNextMessage(ui::mrYes);
  form->exportar_pdf(&small.report, path);
  EXPECT_EQ(small.runs, 1);
  EXPECT_EQ(dialogs.messages.size(), 3u);
}

}  // namespace
