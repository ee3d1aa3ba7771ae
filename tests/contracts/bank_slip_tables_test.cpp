// The bank-slip mapping tables: rows per list, keys, the empty-key look-up,
// the types of the rows, and release at unload.
#include "services/json/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace services::json;
using T = TJSONTipoCampo;

class BankSlipTables : public ::testing::Test {
 protected:
  void SetUp() override { Initialize(); }
  void TearDown() override { Finalize(); }
};

TEST_F(BankSlipTables, FiveListsWithTheirRowCounts) {
  EXPECT_EQ(CamposBoleto->Count(), 59u);
  EXPECT_EQ(CamposImpressao->Count(), 1u);
  EXPECT_EQ(CamposCedente->Count(), 11u);
  EXPECT_EQ(CamposConta->Count(), 10u);
  EXPECT_EQ(CamposConvenio->Count(), 15u);
}

TEST_F(BankSlipTables, EmptyKeyFindsTheFirstFieldWithoutColumn) {
  const TDeDadosParaJSON* row = CamposBoleto->Find("");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->NomeColunaAPI(), "TituloCodDesconto");
  EXPECT_EQ(CamposBoleto->IndexOf(""), 25);
}

TEST_F(BankSlipTables, NonEmptyKeysOccurOnceAndEqualTheColumn) {
  std::set<std::string> seen;
  size_t empty = 0;
  for (size_t i = 0; i < CamposBoleto->Count(); ++i) {
    const std::string& key = CamposBoleto->Key(i);
    EXPECT_EQ(key, CamposBoleto->Row(i).NomeColunaDataSet()) << "row " << i + 1;
    if (key.empty()) ++empty;
    else EXPECT_TRUE(seen.insert(key).second) << key;
  }
  EXPECT_EQ(empty, 26u);
}

struct RowCase {
  const char* key;
  const char* column;
  const char* field;
  T type;
};

// Rows of the lists' descriptions: first and last rows, the odd spellings,
// and every type other than text.
const RowCase kBoletoRows[] = {
    {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"VALOR", "VALOR", "TituloValor", T::tpMoney},
    {"CODIGO_PROTESTO", "CODIGO_PROTESTO", "titulocodprotesto", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"hibrido", "hibrido", "hibrido", T::tpBoolean},
};

TEST_F(BankSlipTables, BoletoRowsCarryColumnFieldAndType) {
  for (const RowCase& c : kBoletoRows) {
    const TDeDadosParaJSON* row = CamposBoleto->Find(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->NomeColunaDataSet(), c.column);
    EXPECT_EQ(row->NomeColunaAPI(), c.field) << c.key;
    EXPECT_EQ(row->TipoDoCampoJSON(), c.type) << c.key;
  }
  EXPECT_EQ(CamposBoleto->Row(58).NomeColunaAPI(), "hibrido");
  EXPECT_EQ(CamposBoleto->Row(57).NomeColunaAPI(), "TituloTipoCobranca");
  const TDeDadosParaJSON* print = CamposImpressao->Find("TIPO_IMPRESSAO_PLUGBOLETO");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->NomeColunaAPI(), "TipoImpressao");
  EXPECT_EQ(print->TipoDoCampoJSON(), T::tpInteger);
}

TEST_F(BankSlipTables, OnlyThreeColumnRowsAreNotText) {
  size_t other = 0;
  for (const TMappingList* list : {CamposBoleto, CamposImpressao})
    for (size_t i = 0; i < list->Count(); ++i) {
      T t = list->Row(i).TipoDoCampoJSON();
      EXPECT_NE(t, T::tpNumeric);
      EXPECT_NE(t, T::tpDate);
      EXPECT_NE(t, T::tpDateTime);
      if (t != T::tpString) ++other;
    }
  EXPECT_EQ(other, 3u);
}

TEST_F(BankSlipTables, FieldListsAreKeyedByFieldWithEmptyRows) {
  struct Case {
    const TMappingList* list;
    size_t index;
    const char* key;
    T type;
  } cases[] = {
      {CamposCedente, 0, "CedenteRazaoSocial", T::tpString},
      {CamposCedente, 10, "CedenteEmail", T::tpString},
      {CamposConta, 8, "ContaValidacaoAtiva", T::tpBoolean},
      {CamposConta, 9, "ContaImpressaoAtualizada", T::tpBoolean},
      {CamposConvenio, 8, "Conta", T::tpInteger},
      {CamposConvenio, 9, "ConvenioDensidaDeRemessa", T::tpInteger},
      {CamposConvenio, 14, "ConvenioNossoNumeroBanco", T::tpBoolean},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.list->Key(c.index), c.key);
    EXPECT_EQ(c.list->Row(c.index).TipoDoCampoJSON(), c.type) << c.key;
  }
  for (const TMappingList* list : {CamposCedente, CamposConta, CamposConvenio})
    for (size_t i = 0; i < list->Count(); ++i) {
      EXPECT_TRUE(list->Row(i).NomeColunaDataSet().empty());
      EXPECT_TRUE(list->Row(i).NomeColunaAPI().empty());
    }
}

TEST(BankSlipLifecycle, FinalizeClearsEveryReferenceAndInitializeRebuilds) {
  Initialize();
  TMappingList* first = CamposBoleto;
  Initialize();  // a second build keeps the lists
  EXPECT_EQ(CamposBoleto, first);
  Finalize();
  for (TMappingList* list : {CamposBoleto, CamposImpressao, CamposCedente, CamposConta, CamposConvenio})
    EXPECT_EQ(list, nullptr);
  Finalize();  // nothing left to free
  Initialize();
  EXPECT_EQ(CamposBoleto->Count(), 59u);
  Finalize();
}

TEST(BankSlipRow, SettersStoreTheirValue) {
  TDeDadosParaJSON row("A", "B", T::tpDate);
  row.SetNomeColunaDataSet("C");
  row.SetNomeColunaAPI("D");
  row.SetTipoDoCampoJSON(T::tpDateTime);
  EXPECT_EQ(row.NomeColunaDataSet(), "C");
  EXPECT_EQ(row.NomeColunaAPI(), "D");
  EXPECT_EQ(row.TipoDoCampoJSON(), T::tpDateTime);
}

}  // namespace
