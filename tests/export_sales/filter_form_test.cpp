// The export-sales filter form: company list, nature-of-operation box and
// lookup, and the statement rewritten from the filters before the report opens.
#include <gtest/gtest.h>

#include "data/SessionRoutines.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/ui/test_kit.h"
#include "tests/export_sales/export_sales_fixture.h"

namespace {

using exportsales::ExportSalesTest;

std::vector<std::string> Replaced(std::vector<std::string> lines, const std::string& marker, const std::string& text) {
  for (auto& line : lines) {
    for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + text.size())) {
      line.replace(at, marker.size(), text);
    }
  }
  return lines;
}

TEST_F(ExportSalesTest, CompanyListStartsWithAllAndPreselectsTheCurrentCompany) {
  auto& q = Form().Q_Empresa;
  ASSERT_TRUE(q.Active());
  q.First();
  EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsFloat(), 0);
  EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), "(00) Todas");
  q.Next();
  // The database picture '09' gives a sign place before the two digits.
  EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString().substr(0, 5), "( 01)");
  EXPECT_EQ(Form().DBLookupComboBox1->KeyValue(), orbex::EmpresaAtual());
  EXPECT_EQ(Form().v_texto_SQL, Form().Q_Relatorio.SQL().Text());
}

struct StatementCase {
  const char* name;
  int date_type;        // RadioGroup1
  bool every_movement;  // chkImprimirNumeroCtrCCambio
};

class StatementTest : public ExportSalesTest, public testing::WithParamInterface<StatementCase> {};

TEST_P(StatementTest, RewritesTheDesignedTextAndBindsTypedParameters) {
  const auto& c = GetParam();
  Form().RadioGroup1->SetItemIndex(c.date_type);
  Form().chkImprimirNumeroCtrCCambio->SetChecked(c.every_movement);
  Form().edtNaturezaOperacao->SetText("7");
  Form().VuvadeDateTimeEdit1->SetDate(dbe::DateTime::FromParts(2024, 1, 1));
  Form().VuvadeDateTimeEdit2->Clear();
  // Twice: every rewrite starts from the designed text.
  Form().Q_RelatorioBeforeOpen(Form().Q_Relatorio);
  Form().Q_RelatorioBeforeOpen(Form().Q_Relatorio);

  auto expected = exportsales::DesignedLines("Q_Relatorio");
  expected = Replaced(expected, "/*FILTRO*/",
                      c.date_type == 0 ? "AND I.data_bl between :data_inicial and :data_final"
                                       : "AND N.data_emissao between :data_inicial and :data_final");
  if (c.every_movement) {
    expected = Replaced(expected, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", "");
    expected = Replaced(expected, "/*IMP_NUM_CTR_CAMBIO_ID*/", " X.Id_Movimento_Contrato_Cambio, ");
    expected = Replaced(expected, "/*IMP_NUM_CTR_CAMBIO_ID_ORDER*/", ", X.Id_Movimento_Contrato_Cambio ");
    expected = Replaced(expected, "/*IMP_NUM_CTR_CAMBIO*/", " X.numero_contrato_aplicacao, ");
  } else {
    expected = Replaced(expected, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", " distinct ");
  }
  const auto& actual = Form().Q_Relatorio.SQL().Lines();
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;

  auto& q = Form().Q_Relatorio;
  EXPECT_EQ(q.ParamCount(), 4);
  EXPECT_EQ(q.ParamByName("CODIGO_EMPRESA").DataType(), dbe::FieldType::Float);
  EXPECT_EQ(q.ParamByName("natureza_operacao").DataType(), dbe::FieldType::String);
  EXPECT_EQ(q.ParamByName("natureza_operacao").GetValue(), dbe::Value("7"));
  EXPECT_EQ(q.ParamByName("data_inicial").GetValue(), dbe::Value(dbe::DateTime::FromParts(2024, 1, 1)));
  EXPECT_TRUE(q.ParamByName("data_final").IsNull());  // an empty date box passes the null date
}

INSTANTIATE_TEST_SUITE_P(Options, StatementTest,
                         testing::Values(StatementCase{"BillOfLadingEveryMovement", 0, true},
                                         StatementCase{"BillOfLadingMerged", 0, false},
                                         StatementCase{"BillingEveryMovement", 1, true},
                                         StatementCase{"BillingMerged", 1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct NatureCase {
  const char* name;
  const char* typed;
  const char* text_after;
  const char* description;
};

class NatureBoxTest : public ExportSalesTest, public testing::WithParamInterface<NatureCase> {};

TEST_P(NatureBoxTest, LeavingTheBoxNormalisesAndDescribes) {
  const auto& c = GetParam();
  auto* box = Form().edtNaturezaOperacao;
  box->SetText("");
  box->SetFocus();
  ui::test::Type(*box, c.typed);
  Form().SetActiveControl(nullptr);  // the exit handler runs now
  EXPECT_EQ(box->Text(), c.text_after);
  EXPECT_EQ(Form().lblNaturezaOperacao->Caption(), c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NatureBoxTest,
    testing::Values(NatureCase{"EmptyMeansAll", "", "0", "< Todas >"},
                    NatureCase{"ZeroMeansAll", "0", "0", "< Todas >"},
                    NatureCase{"LeadingZerosFindTheCodeAndStay", "007", "007", "Exportação direta de mercadorias"},
                    NatureCase{"LettersAreDropped", "7a1x01", "7101", "Venda de produção do estabelecimento - exportação"},
                    NatureCase{"NotAnExportNature", "5101", "5101", ""},
                    NatureCase{"UnknownCode", "99999", "99999", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExportSalesTest, TheLookupButtonAndF3OpenTheNatureLookup) {
  int opened = 0;
  ui::test::WhileModal([&](ui::Form& lookup) {
    ++opened;
    dynamic_cast<orbex::TF_PesquisaGlobal5&>(lookup).B_OK->Click();  // the first row: code 7
  });
  Form().btnNaturezaOperacao->Click();
  EXPECT_EQ(Form().edtNaturezaOperacao->Text(), "7");
  EXPECT_EQ(Form().lblNaturezaOperacao->Caption(), "Exportação direta de mercadorias");

  ui::test::WhileModal([&](ui::Form& lookup) {
    ++opened;
    dynamic_cast<orbex::TF_PesquisaGlobal5&>(lookup).B_Cancela->Click();
  });
  ui::test::PressKey(*Form().edtNaturezaOperacao, ui::vk::F3, ui::ShiftState::Ctrl());
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Form().edtNaturezaOperacao->Text(), "7");  // a cancelled lookup changes nothing

  Form().btnNaturezaOperacao->SetEnabled(false);
  ui::test::PressKey(*Form().edtNaturezaOperacao, ui::vk::F3);
  EXPECT_EQ(opened, 2);  // F3 only while the button can be used
}

}  // namespace
