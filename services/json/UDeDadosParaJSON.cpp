// The bank-slip mapping tables: their rows and their building and release.
#include "services/json/UDeDadosParaJSON.h"

namespace services::json {

// The five tables are plain owning pointers. Initialize allocates them and Finalize deletes them
// and sets them back to nullptr, so code reading them outside that span finds nullptr.
TMappingList* CamposBoleto = nullptr;
TMappingList* CamposImpressao = nullptr;
TMappingList* CamposCedente = nullptr;
TMappingList* CamposConta = nullptr;
TMappingList* CamposConvenio = nullptr;

namespace {

using T = TJSONTipoCampo;

// A row keyed by its data-set column. An empty column still yields an entry with an empty key, so
// CamposBoleto holds many entries under "". Because IndexOf returns the first match, Find("")
// reaches only the first of them, the TituloCodDesconto row.
struct ColumnRow {
  const char* column;  // also the key
  const char* field;
  TJSONTipoCampo type;
};

// BuildByField keeps only the type in the row object and leaves both names empty. The field name
// can therefore be read only through the list key.
struct FieldRow {
  const char* field;  // the key; the row object keeps column and field empty
  TJSONTipoCampo type;
};

// clang-format off
const ColumnRow kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
    {"hibrido", "hibrido", T::tpBoolean},
};

// The single row maps column TIPO_IMPRESSAO_PLUGBOLETO to the integer field TipoImpressao. It is
// kept as a list of its own.
const ColumnRow kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

const FieldRow kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},
    {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},
    {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},
    {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},
    {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString},
    {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

const FieldRow kConta[] = {
    {"ContaCodigoBanco", T::tpString},
    {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},
    {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},
    {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString},
    {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},
    {"ContaImpressaoAtualizada", T::tpBoolean},
};

const FieldRow kConvenio[] = {
    {"ConvenioNumero", T::tpString},
    {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},
    {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};
// clang-format on

template <size_t N>
TMappingList* BuildByColumn(const ColumnRow (&rows)[N]) {
  // The unique_ptr frees the partly built list if an Add or a row allocation throws. release()
  // then hands ownership to the caller, which stores the list in a module-wide pointer.
  auto list = std::make_unique<TMappingList>();
  for (const ColumnRow& r : rows) list->Add(r.column, std::make_unique<TDeDadosParaJSON>(r.column, r.field, r.type));
  return list.release();
}

template <size_t N>
TMappingList* BuildByField(const FieldRow (&rows)[N]) {
  auto list = std::make_unique<TMappingList>();
  // Every row here is keyed by its field name and built with empty column and field strings.
  for (const FieldRow& r : rows) list->Add(r.field, std::make_unique<TDeDadosParaJSON>("", "", r.type));
  return list.release();
}

// The pointer is taken by reference so that the module-wide variable is nulled before its list is
// deleted. A second Free on the same variable deletes nullptr, which does nothing, so a repeated
// Finalize has no further effect.
void Free(TMappingList*& list) {
  TMappingList* doomed = list;
  list = nullptr;  // the module-wide reference goes first
  delete doomed;
}

}  // namespace

// The loop frees the rows in first-to-last order. The vector then destroys the already emptied
// entries.
TMappingList::~TMappingList() {
  // Row destructors cannot fail; the order is still first to last.
  for (auto& entry : entries_) entry.second.reset();
}

void TMappingList::Add(std::string key, std::unique_ptr<TDeDadosParaJSON> row) {
  entries_.emplace_back(std::move(key), std::move(row));
}

// This is a linear scan from the front, so each lookup costs one comparison per entry. With
// duplicate keys the first entry wins, and the size_t position is narrowed to int.
int TMappingList::IndexOf(const std::string& key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first == key) return static_cast<int>(i);
  return -1;
}

// For example, CamposBoleto->Find("VALOR") gives the row whose field is TituloValor with type
// tpMoney. A key that is not present gives nullptr.
const TDeDadosParaJSON* TMappingList::Find(const std::string& key) const {
  int i = IndexOf(key);
  return i < 0 ? nullptr : entries_[i].second.get();
}

void Initialize() {
  // Only CamposBoleto is checked, so a second call returns at once. After Finalize it is nullptr
  // again, and the next Initialize rebuilds all five lists.
  if (CamposBoleto) return;
  CamposBoleto = BuildByColumn(kBoleto);
  CamposImpressao = BuildByColumn(kImpressao);
  CamposCedente = BuildByField(kCedente);
  CamposConta = BuildByField(kConta);
  CamposConvenio = BuildByField(kConvenio);
}

// Each Free nulls its pointer before deleting the list, in the order stated in the header.
void Finalize() {
  Free(CamposBoleto);
  Free(CamposImpressao);
  Free(CamposCedente);
  Free(CamposConta);
  Free(CamposConvenio);
}

}  // namespace services::json
