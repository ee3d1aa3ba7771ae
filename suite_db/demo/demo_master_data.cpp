// The demo's master data: billing companies with their logos, users and the
// companies each may see, importers, and the currencies' daily values.
#include <cmath>
#include <stdexcept>

#include "suite_db/demo/bitmap.h"
#include "suite_db/demo/demo_world.h"
#include "suite_db/resources.h"
#include "suite_db/schema.h"
#include "suite_db/tsv_file.h"

namespace suitedb::demo {
namespace {

const std::string& Field(const TsvTable& t, const std::vector<TsvField>& row, const char* name) {
  static const std::string empty;
  const int c = t.Column(name);
  if (c < 0) throw std::runtime_error(std::string("demo data file lacks the column ") + name);
  return row[static_cast<size_t>(c)] ? *row[static_cast<size_t>(c)] : empty;
}

dbe::Value TextOrNull(const std::string& s) {
  return s.empty() ? dbe::Value() : dbe::Value(s);
}

void WriteCompanies(World& w) {
  const TsvTable t = ParseTsv(Resource("data/demo/orbex_fis.empresa.tsv"), "orbex_fis.empresa.tsv");
  TableWriter writer(w.target, "ORBEX_FIS.EMPRESA",
                     {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "CIDADE", "UF", "LOGOTIPO"});
  for (const auto& row : t.rows) {
    const std::int64_t code = std::stoll(Field(t, row, "CODIGO_EMPRESA"));
    dbe::Value logo;
    // LOGOTIPO holds "background foreground" colours; empty: the company has no logo.
    if (const std::string& colours = Field(t, row, "LOGOTIPO"); !colours.empty()) {
      const auto space = colours.find(' ');
      logo = MakeLogoBitmap(120, 48, ParseColour(colours.substr(0, space)),
                            ParseColour(colours.substr(space + 1)), static_cast<int>(code));
    }
    writer.Insert({dbe::Value(code), dbe::Value(Field(t, row, "RAZAO_SOCIAL")),
                   TextOrNull(Field(t, row, "NOME_FANTASIA")), TextOrNull(Field(t, row, "CNPJ")),
                   TextOrNull(Field(t, row, "CIDADE")), TextOrNull(Field(t, row, "UF")), logo});
    w.companies.push_back(code);
    w.company_weights.push_back(std::stod(Field(t, row, "PESO_FATURAMENTO")));
  }
  w.Count("ORBEX_FIS.EMPRESA", writer.RowsWritten());
}

void WriteCustomers(World& w) {
  const TsvTable t = ParseTsv(Resource("data/demo/importador.tsv"), "importador.tsv");
  TableWriter writer(w.target, "ORBEX_FIN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "CIDADE", "PAIS"});
  std::int64_t code = 10001;
  for (const auto& row : t.rows) {
    writer.Insert({dbe::Value(code), dbe::Value(Field(t, row, "RAZAO_SOCIAL")),
                   TextOrNull(Field(t, row, "CIDADE")), TextOrNull(Field(t, row, "PAIS"))});
    w.customers.push_back(code++);
  }
  w.Count("ORBEX_FIN.CLIENTE", writer.RowsWritten());
}

void ReadReference(World& w) {
  const TsvTable natures =
      ParseTsv(Resource("data/reference/orbex_mat.natureza_operacao.tsv"), "natureza_operacao.tsv");
  for (const auto& row : natures.rows) {
    Nature n;
    n.code = std::stod(Field(natures, row, "CODIGO_NATUREZA_OPERACAO"));
    n.tipo = Field(natures, row, "TIPO_NATUREZA");
    n.export_out = Field(natures, row, "OPERACAO") == "S" && n.tipo == "EI";
    n.has_account = !Field(natures, row, "CONTA_CONTABIL").empty();
    w.natures.push_back(n);
  }
  const TsvTable products = ParseTsv(Resource("data/reference/orbex_mat.produto.tsv"), "produto.tsv");
  for (const auto& row : products.rows) {
    w.products.push_back(
        {std::stoll(Field(products, row, "CODIGO_PRODUTO")), Field(products, row, "TIPO_UNIDADE") == "P"});
  }
  const TsvTable banks = ParseTsv(Resource("data/reference/orbex_fin.banco.tsv"), "banco.tsv");
  for (const auto& row : banks.rows) w.banks.push_back(std::stoll(Field(banks, row, "CODIGO_BANCO")));
}

void WriteIndexValues(World& w) {
  const TsvTable t = ParseTsv(Resource("data/demo/cotacao.tsv"), "cotacao.tsv");
  TableWriter writer(w.target, "ORBEX_FIN.INDICE_VALOR", {"CODIGO_INDICE", "DATA_VALOR", "VALOR"});
  for (const auto& row : t.rows) {
    Currency c;
    c.code = std::stoll(Field(t, row, "CODIGO_INDICE"));
    c.order_weight = std::stod(Field(t, row, "PESO_PEDIDOS"));
    const double step = std::stod(Field(t, row, "VARIACAO_DIARIA"));
    double value = std::stod(Field(t, row, "VALOR_INICIAL"));
    // Small values (the yen) keep more significant digits.
    const int decimals = value < 0.1 ? 6 : 4;
    for (int d = 0; d < w.value_days; ++d) {
      const double v = RoundTo(value, decimals);
      c.daily.push_back(v);
      writer.Insert({dbe::Value(c.code), dbe::Value(AddDays(w.first_value_day, d)), dbe::Value(v)});
      value *= 1.0 + w.random.Uniform(-step, step);
    }
    w.currencies.push_back(std::move(c));
  }
  w.Count("ORBEX_FIN.INDICE_VALOR", writer.RowsWritten());
}

}  // namespace

double World::IndexValue(std::int64_t currency, dbe::DateTime day) const {
  const auto offset = static_cast<long long>(std::floor(day.Days() - first_value_day.Days() + 1e-9));
  const Currency& c = CurrencyByCode(currency);
  return c.daily.at(static_cast<size_t>(offset));
}

const Currency& World::CurrencyByCode(std::int64_t code) const {
  for (const Currency& c : currencies) {
    if (c.code == code) return c;
  }
  throw std::out_of_range("no daily values for currency " + std::to_string(code));
}

void WriteMasterData(World& w) {
  WriteCompanies(w);
  LoadDataFile(w.target, "data/demo/orbex.usuario.tsv");
  LoadDataFile(w.target, "data/demo/orbex.usuario_empresa.tsv");
  WriteCustomers(w);
  ReadReference(w);
  WriteIndexValues(w);
}

}  // namespace suitedb::demo
