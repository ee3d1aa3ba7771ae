// UDeDadosParaJSON: the bank-slip mapping tables. Five module-wide lists map
// the columns of the suite's bank-slip data to the JSON fields of a bank-slip
// registration service; built once at load, freed at unload.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services::json {

/// The JSON type of a field.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

/// One mapping row: data-set column, JSON field of the service, JSON type.
class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
      : nome_coluna_data_set_(std::move(ANomeColunaDataSet)), nome_coluna_api_(std::move(ANomeColunaAPI)),
        tipo_do_campo_json_(ATipoDoCampoJSon) {}

  const std::string& NomeColunaDataSet() const { return nome_coluna_data_set_; }
  void SetNomeColunaDataSet(std::string v) { nome_coluna_data_set_ = std::move(v); }
  const std::string& NomeColunaAPI() const { return nome_coluna_api_; }
  void SetNomeColunaAPI(std::string v) { nome_coluna_api_ = std::move(v); }
  TJSONTipoCampo TipoDoCampoJSON() const { return tipo_do_campo_json_; }
  void SetTipoDoCampoJSON(TJSONTipoCampo v) { tipo_do_campo_json_ = v; }

 private:
  std::string nome_coluna_data_set_;
  std::string nome_coluna_api_;
  TJSONTipoCampo tipo_do_campo_json_;
};

/// A list of text keys, each with one owned row: insertion order, unsorted,
/// duplicate and empty keys allowed.
class TMappingList {
 public:
  ~TMappingList();  // frees the rows from the first to the last
  void Add(std::string key, std::unique_ptr<TDeDadosParaJSON> row);
  size_t Count() const { return entries_.size(); }
  const std::string& Key(size_t i) const { return entries_.at(i).first; }
  const TDeDadosParaJSON& Row(size_t i) const { return *entries_.at(i).second; }
  /// The position of the first entry with that key, or -1.
  int IndexOf(const std::string& key) const;
  /// The row of the first entry with that key, or nullptr.
  const TDeDadosParaJSON* Find(const std::string& key) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> entries_;
};

/// The five lists; empty (nullptr) before Initialize and after Finalize.
extern TMappingList* CamposBoleto;
extern TMappingList* CamposImpressao;
extern TMappingList* CamposCedente;
extern TMappingList* CamposConta;
extern TMappingList* CamposConvenio;

/// Builds the five lists (once: a second call does nothing).
void Initialize();
/// Frees the lists in the order CamposBoleto, CamposImpressao, CamposCedente,
/// CamposConta, CamposConvenio, clearing each reference before its list dies.
void Finalize();

}  // namespace services::json
