// The export-sales report computed from the raw tables, row by row, as the
// report's joins, groups and levels define it.
#include "tests/suite_db/report_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace testsupport {
namespace {

using dbe::Value;

std::optional<double> Num(const Value& v) {
  return v.IsNull() ? std::nullopt : std::optional<double>(v.AsFloat());
}
std::string Str(const Value& v) {
  return v.AsString();
}
// The value must hold an ISO date string that FromIso accepts, because its result is dereferenced
// directly; the day number it returns is the form every date takes in the model's maps and
// comparisons.
double Days(const Value& v) {
  return dbe::DateTime::FromIso(v.AsString())->Days();
}

// A sales order as the report needs it; customer comes through Num, so a null customer is empty,
// while percent and type stay as Values so their nulls reach the row.
struct Order {
  std::optional<double> customer;
  std::int64_t currency;
  Value percent;
  Value type;
};
// bl, due, sd and re stay as Values because each may be null: a null bl drops the invoice under
// the bill-of-lading filter, and sd/re are only fallbacks for the container's own numbers.
struct Invoice {
  std::string number;
  std::int64_t order;
  std::int64_t company;
  Value bl;
  Value due, sd, re;
};
// issued is a day number used both for the date filter and for the exchange-rate lookup; left is
// the nullable exit date shown as DATA_SAIDA.
struct Note {
  std::int64_t seq;
  std::int64_t number;
  double issued;
  Value left;
  double total;
  std::string situation;
};
// When cambio is "N" the container's own rate is used; otherwise Compute looks the rate up from
// the index values on the note's issue day.
struct Container {
  std::int64_t id, invoice, pedido;
  Value sd, re;
  std::string situation, cambio;
  Value rate, freight;
};
// unit "P" makes Compute price the line by weight instead of the shipped quantity.
struct Product {
  std::string unit;
  Value ordered, shipped, weight;
  double price;
};
// advance 1 fills the advance columns of a row, 0 the application columns, and any other value
// neither.
struct Movement {
  std::int64_t id, contract;
  int advance;
  double value;
  Value remark;
};
struct Contract {
  std::string number;
  std::int64_t bank;
};

/// ROUND(quantity * price, 2) as a decimal database computes it: quantities
/// have 3 decimals and prices 4, so the product is exact in 1/10^7 units.
double LineValue(double quantity, double price) {
  // Example: quantity 2.5 and price 1.2345 give q = 2500 and p = 12345, so product = 30862500;
  // adding 50000 and dividing by 100000 gives 309, returned as 3.09. Integer division truncates
  // toward zero, so the ±50000 rounds halves away from zero on both signs.
  const long long q = std::llround(quantity * 1000);
  const long long p = std::llround(price * 10000);
  const long long product = q * p;
  const long long cents = (product >= 0 ? product + 50000 : product - 50000) / 100000;
  return static_cast<double>(cents) / 100;
}

/// A sum, difference or product of NUMBERs as the database gives it: the exact
/// decimal result (money has few digits, so 15 significant digits recover it
/// from the binary one), as the double nearest to it.
double DecimalResult(double binary) {
  char buf[32];
  // Example: 0.1 + 0.2 is 0.30000000000000004 in binary; printing 15 significant digits gives
  // "0.3", and strtod returns the double nearest 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", binary);
  return std::strtod(buf, nullptr);
}

// Pads the code into a three-wide field: 5 becomes "( 05) ", 12 becomes "( 12) ", and 123 becomes
// "( 123) " because %3s widens rather than truncates.
std::string Label(std::int64_t code, const std::string& name) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "(%3s) ",
                (code < 10 ? " 0" + std::to_string(code) : " " + std::to_string(code)).c_str());
  return buf + name;
}

std::string KeyPart(const Value& v) {
  // Nulls become "~", so grouping keys and distinct tuples treat all nulls of a field as equal.
  return v.IsNull() ? "~" : dbe::Describe(v);
}

}  // namespace

// Whole-table copies loaded once by the constructor and only read by Compute, which does the joins
// itself; multimaps hold the one-to-many joins, keyed by the joining column.
struct ReportModel::Data {
  std::string user;
  std::map<std::int64_t, std::string> companies;
  std::set<std::int64_t> permitted;
  std::map<std::int64_t, std::string> customers;
  std::map<std::int64_t, std::string> currencies;
  // Keyed by index code and day number, so Compute finds a rate only when a row exists for that
  // exact day.
  std::map<std::pair<std::int64_t, double>, double> index_values;
  std::map<std::int64_t, Order> orders;
  std::map<std::int64_t, Invoice> invoices;
  std::multimap<std::int64_t, Note> notes_by_pedido;
  std::vector<Container> containers;
  std::multimap<std::int64_t, Product> products;
  std::multimap<std::int64_t, double> natures_by_note;
  std::multimap<std::int64_t, Movement> movements;
  std::map<std::int64_t, Contract> contracts;
  std::set<std::int64_t> banks;
};

// Reads every table in full; map-keyed tables keep the last row seen for a repeated key, while
// multimaps keep all rows.
ReportModel::ReportModel(SuiteSession& s, const std::string& user) : data_(std::make_unique<Data>()) {
  Data& d = *data_;
  d.user = user;
  for (auto& r : s.NativeRows("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORBEX_FIS__EMPRESA"))
    d.companies[r[0].AsInteger()] = Str(r[1]);
  // permitted holds the companies linked to this user; Compute drops invoices billed by any other
  // company.
  for (auto& r :
       s.NativeRows("SELECT CODIGO_EMPRESA FROM ORBEX__USUARIO_EMPRESA WHERE NOME_USUARIO = '" + user + "'"))
    d.permitted.insert(r[0].AsInteger());
  for (auto& r : s.NativeRows("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM ORBEX_FIN__CLIENTE"))
    d.customers[r[0].AsInteger()] = Str(r[1]);
  for (auto& r : s.NativeRows("SELECT CODIGO_INDICE, CIFRA FROM ORBEX_FIN__INDICE"))
    d.currencies[r[0].AsInteger()] = Str(r[1]);
  for (auto& r : s.NativeRows("SELECT CODIGO_INDICE, DATA_VALOR, VALOR FROM ORBEX_FIN__INDICE_VALOR"))
    d.index_values[{r[0].AsInteger(), Days(r[1])}] = r[2].AsFloat();
  for (auto& r : s.NativeRows("SELECT ID_ORDEM_VENDA, CODIGO_CLIENTE, CODIGO_MOEDA, PERCENTUAL_COMISSAO, "
                              "TIPO_COMISSAO FROM ORBEX_VEN__ORDEM_VENDA"))
    d.orders[r[0].AsInteger()] = {Num(r[1]), r[2].AsInteger(), r[3], r[4]};
  for (auto& r :
       s.NativeRows("SELECT ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA_FATURAMENTO, DATA_BL, "
                    "NUMERO_DECLARACAO_EXP, NUMERO_SD, NUMERO_RE FROM ORBEX_VEN__INVOICE"))
    d.invoices[r[0].AsInteger()] = {Str(r[1]), r[2].AsInteger(), r[3].AsInteger(), r[4], r[5], r[6], r[7]};
  for (auto& r :
       s.NativeRows("SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, DATA_EMISSAO, DATA_SAIDA, "
                    "VALOR_TOTAL, SITUACAO FROM ORBEX_MAT__NOTA_SAIDA"))
    d.notes_by_pedido.emplace(r[1].AsInteger(), Note{r[0].AsInteger(), r[2].AsInteger(), Days(r[3]), r[4],
                                                     r[5].AsFloat(), Str(r[6])});
  for (auto& r :
       s.NativeRows("SELECT ID_CONTAINER, ID_INVOICE, SEQUENCIAL_PEDIDO, NUMERO_SD, NUMERO_RE, SITUACAO, "
                    "CAMBIO, VALOR_TAXA_CAMBIO, FRETE_COMPANHIA FROM ORBEX_VEN__CONTAINER"))
    d.containers.push_back(
        {r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger(), r[3], r[4], Str(r[5]), Str(r[6]), r[7], r[8]});
  for (auto& r : s.NativeRows(
           "SELECT ID_CONTAINER, TIPO_UNIDADE, QUANTIDADE, QUANTIDADE_EXPEDIDO, PESO_EXPEDIDO, VALOR "
           "FROM ORBEX_VEN__CONTAINER_PRODUTO"))
    d.products.emplace(r[0].AsInteger(), Product{Str(r[1]), r[2], r[3], r[4], r[5].AsFloat()});
  for (auto& r : s.NativeRows(
           "SELECT SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO FROM ORBEX_FIS__TRIBUTACAO_SAIDA"))
    d.natures_by_note.emplace(r[0].AsInteger(), r[1].AsFloat());
  for (auto& r : s.NativeRows(
           "SELECT ID_INVOICE, ID_MOVIMENTO_CONTRATO_CAMBIO, ID_CONTRATO_CAMBIO, ADIANTAMENTO, VALOR, "
           "OBSERVACAO FROM ORBEX_FIN__MOVIMENTO_CONTRATO_CAMBIO"))
    d.movements.emplace(r[0].AsInteger(), Movement{r[1].AsInteger(), r[2].AsInteger(),
                                                   static_cast<int>(r[3].AsInteger()), r[4].AsFloat(), r[5]});
  for (auto& r : s.NativeRows(
           "SELECT ID_CONTRATO_CAMBIO, NUMERO_CONTRATO, CODIGO_BANCO FROM ORBEX_FIN__CONTRATO_CAMBIO"))
    d.contracts[r[0].AsInteger()] = {Str(r[1]), r[2].AsInteger()};
  for (auto& r : s.NativeRows("SELECT CODIGO_BANCO FROM ORBEX_FIN__BANCO")) d.banks.insert(r[0].AsInteger());
}

ReportModel::~ReportModel() = default;

// The report's column order; Compute also uses it to build the tuple for the distinct, so a column
// added here takes part in deduplication.
std::vector<std::string> ReportColumns(bool every_movement) {
  std::vector<std::string> c = {"CODIGO_EMPRESA",
                                "EMPRESA",
                                "RAZAO_SOCIAL",
                                "ID_INVOICE",
                                "NUMERO_INVOICE",
                                "DATA_BL",
                                "NUMERO_DECLARACAO_EXP",
                                "RAZAO_SOCIAL_IMPORTADOR",
                                "CIFRA_MOEDA",
                                "NUMERO_SD",
                                "NUMERO_RE",
                                "NOTA_SAIDA",
                                "DATA_SAIDA",
                                "VALOR_NOTA_MOEDA",
                                "VALOR_TAXA_CAMBIO",
                                "FRETE_COMPANHIA",
                                "VALOR_NOTA",
                                "PERCENTUAL_COMISSAO",
                                "PESO_LIQUIDO",
                                "TIPO_COMISSAO"};
  // This column and NUMERO_CONTRATO_APLICACAO are listed only with every_movement, so without it
  // rows that differ only in these two collapse in the distinct.
  if (every_movement) c.push_back("ID_MOVIMENTO_CONTRATO_CAMBIO");
  for (const char* n : {"ADIANTAMENTO", "VALOR_ADIANTAMENTO_CONTRATO", "NUMERO_CONTRATO_ADIANTAMENTO",
                        "CODIGO_BANCO_ADIANTAMENTO", "OBSERVACAO_ADIANTAMENTO"})
    c.push_back(n);
  if (every_movement) c.push_back("NUMERO_CONTRATO_APLICACAO");
  for (const char* n :
       {"CODIGO_BANCO_APLICACAO", "OBSERVACAO_APLICACAO", "VALOR_ADIANTAMENTO", "RAZAO_SOCIAL_EMPRESA",
        "VALOR_LIQUIDO", "VALOR_COMISSAO", "P_DATA_INICIAL", "P_DATA_FINAL", "USUARIO_IMPRESSAO"})
    c.push_back(n);
  return c;
}

// Joins container to invoice, order, products, notes and movements, groups the joined rows by key,
// sums line values and weights per group, and then derives the totals and parameter columns for
// each group.
ExpectedReport ReportModel::Compute(const ReportFilters& f) const {
  const Data& d = *data_;
  // f.nature must parse as a number (stod throws otherwise); 0 turns the nature filter off.
  const double nature = std::stod(f.nature);
  // weight stays empty until some product has a weight, so PESO_LIQUIDO is null for a group with
  // none.
  struct Group {
    ReportRow row;
    double value = 0;
    std::optional<double> weight;
  };
  // Ordered by key string, which fixes the order of out.rows.
  std::map<std::string, Group> groups;

  for (const Container& c : d.containers) {
    if (c.situation == "C" || c.situation == "D") continue;
    // A container whose invoice, or an invoice whose order, is absent makes at() throw rather than
    // being skipped.
    const Invoice& inv = d.invoices.at(c.invoice);
    const Order& o = d.orders.at(inv.order);
    // An order in an unknown currency is left out, as an inner join would.
    if (!d.currencies.count(o.currency)) continue;
    // Company 0 means every company.
    if (f.company != 0 && inv.company != static_cast<std::int64_t>(f.company)) continue;
    if (!d.permitted.count(inv.company)) continue;
    auto [pb, pe] = d.products.equal_range(c.id);
    // A container with no product lines yields no rows.
    if (pb == pe) continue;
    auto [nb, ne] = d.notes_by_pedido.equal_range(c.pedido);
    for (auto n_it = nb; n_it != ne; ++n_it) {
      const Note& n = n_it->second;
      if (n.situation == "C" || n.situation == "R") continue;
      if (nature != 0) {
        bool found = false;
        auto [tb, te] = d.natures_by_note.equal_range(n.seq);
        // Compares integer parts, so a stored code 5101.5 matches nature 5101; a match on any of
        // the note's tax rows is enough.
        for (auto t = tb; t != te; ++t) found = found || std::trunc(t->second) == nature;
        if (!found) continue;
      }
      // With the bill-of-lading option, a null BL becomes -1e9 so it lies before the start date
      // and the row is dropped; otherwise the note's issue day is filtered.
      const double day = f.by_bill_of_lading ? (inv.bl.IsNull() ? -1e9 : Days(inv.bl)) : n.issued;
      // Both ends of the range are inclusive.
      if (day < f.from.Days() || day > f.to.Days()) continue;

      // at() throws if the currency has no index value on the note's issue day.
      const Value rate = c.cambio == "N" ? c.rate : Value(d.index_values.at({o.currency, n.issued}));
      std::vector<const Movement*> movs;
      auto [mb, me] = d.movements.equal_range(c.invoice);
      for (auto m = mb; m != me; ++m) movs.push_back(&m->second);
      // A null placeholder keeps an invoice without movements in the report as a single row, as an
      // outer join would.
      if (movs.empty()) movs.push_back(nullptr);
      for (const Movement* m : movs) {
        const Value sd = c.sd.IsNull() ? inv.sd : c.sd;
        const Value re = c.re.IsNull() ? inv.re : c.re;
        const Value importer = o.customer && d.customers.count(static_cast<std::int64_t>(*o.customer))
                                   ? Value(d.customers.at(static_cast<std::int64_t>(*o.customer)))
                                   : Value();
        const Contract* contract = m ? &d.contracts.at(m->contract) : nullptr;
        const Value bank = contract && d.banks.count(contract->bank) ? Value(contract->bank) : Value();
        // Rows with equal keys form one group; two containers of one invoice sharing a note and
        // these values therefore merge, and both containers' products add into the same sum.
        const std::string key =
            std::to_string(inv.company) + "|" + std::to_string(c.invoice) + "|" + KeyPart(importer) + "|" +
            KeyPart(sd) + "|" + KeyPart(re) + "|" + std::to_string(n.number) + "|" + KeyPart(n.left) + "|" +
            KeyPart(rate) + "|" + KeyPart(c.freight) + "|" + KeyPart(Value(n.total)) + "|" +
            KeyPart(o.percent) + "|" + KeyPart(o.type) + "|" + (m ? std::to_string(m->id) : "~");
        Group& g = groups[key];
        // Only the first joined row of a group sets the columns; later ones just add products.
        if (g.row.empty()) {
          ReportRow& r = g.row;
          r["CODIGO_EMPRESA"] = Value(inv.company);
          r["RAZAO_SOCIAL"] = Value(d.companies.at(inv.company));
          r["EMPRESA"] = Value(Label(inv.company, d.companies.at(inv.company)));
          r["ID_INVOICE"] = Value(c.invoice);
          r["NUMERO_INVOICE"] = Value(inv.number);
          r["DATA_BL"] = inv.bl.IsNull() ? Value() : Value(dbe::DateTime(Days(inv.bl)));
          r["NUMERO_DECLARACAO_EXP"] = inv.due;
          r["RAZAO_SOCIAL_IMPORTADOR"] = importer;
          r["CIFRA_MOEDA"] = Value(d.currencies.at(o.currency));
          r["NUMERO_SD"] = sd;
          r["NUMERO_RE"] = re;
          r["NOTA_SAIDA"] = Value(n.number);
          if (n.left.IsNull()) {
            r["DATA_SAIDA"] = Value();
          } else {
            const auto p = dbe::DateTime(Days(n.left)).Decode();
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
            r["DATA_SAIDA"] = Value(buf);
          }
          r["VALOR_TAXA_CAMBIO"] = rate;
          // Null freight and null percent become 0 so the commission arithmetic below has numbers.
          r["FRETE_COMPANHIA"] = Value(c.freight.IsNull() ? 0.0 : c.freight.AsFloat());
          r["VALOR_NOTA"] = Value(n.total);
          r["PERCENTUAL_COMISSAO"] = Value(o.percent.IsNull() ? 0.0 : o.percent.AsFloat());
          static const std::map<std::string, std::string> kTypes = {{"G", "Conta Gráfica"},
                                                                    {"R", "Remeter"},
                                                                    {"S", "Sem Comissão"},
                                                                    {"P", "Pago Território Nacional"}};
          // A type code missing from kTypes makes at() throw.
          r["TIPO_COMISSAO"] = o.type.IsNull() ? Value() : Value(kTypes.at(o.type.AsString()));
          r["ID_MOVIMENTO_CONTRATO_CAMBIO"] = m ? Value(m->id) : Value();
          r["ADIANTAMENTO"] = m ? Value(static_cast<std::int64_t>(m->advance)) : Value();
          const bool adv = m && m->advance == 1, app = m && m->advance == 0;
          r["VALOR_ADIANTAMENTO_CONTRATO"] = adv ? Value(m->value) : Value();
          // contract is non-null here, since adv implies a movement.
          r["NUMERO_CONTRATO_ADIANTAMENTO"] = adv ? Value(contract->number) : Value();
          r["CODIGO_BANCO_ADIANTAMENTO"] = adv ? bank : Value();
          r["OBSERVACAO_ADIANTAMENTO"] = adv ? m->remark : Value();
          r["NUMERO_CONTRATO_APLICACAO"] = app ? Value(contract->number) : Value();
          r["CODIGO_BANCO_APLICACAO"] = app ? bank : Value();
          r["OBSERVACAO_APLICACAO"] = app ? m->remark : Value();
        }
        // Runs once per movement too, so each movement's group gets the full product sum of the
        // container.
        for (auto p = pb; p != pe; ++p) {
          const Product& prod = p->second;
          // Shipped quantity, or weight for unit "P", falls back to the ordered quantity; a line
          // with all three null adds nothing.
          const Value& chosen = prod.unit == "P" ? prod.weight : prod.shipped;
          const Value& quantity = chosen.IsNull() ? prod.ordered : chosen;
          // Rounding after each addition keeps the running sum equal to the decimal sum.
          if (!quantity.IsNull()) g.value = DecimalResult(g.value + LineValue(quantity.AsFloat(), prod.price));
          // Weight sums every line that has one, whatever its unit.
          if (!prod.weight.IsNull()) g.weight = DecimalResult(g.weight.value_or(0) + prod.weight.AsFloat());
        }
      }
    }
  }

  ExpectedReport out;
  std::set<std::vector<std::string>> seen;  // the distinct of the unchecked option
  const std::vector<std::string> columns = ReportColumns(f.every_movement);
  for (auto& [key, g] : groups) {
    ReportRow r = g.row;
    const std::int64_t invoice = r["ID_INVOICE"].AsInteger();
    double advances = 0;
    auto [mb, me] = d.movements.equal_range(invoice);
    // Sums every advance movement of the invoice, not just the group's own, so all groups of an
    // invoice share this value.
    for (auto m = mb; m != me; ++m) advances = DecimalResult(advances + (m->second.advance == 1 ? m->second.value : 0));
    r["VALOR_NOTA_MOEDA"] = Value(g.value);
    r["PESO_LIQUIDO"] = g.weight ? Value(*g.weight) : Value();
    r["VALOR_ADIANTAMENTO"] = Value(advances);
    // One operation at a time, as the statement has them.
    const double base = DecimalResult(DecimalResult(g.value - r["FRETE_COMPANHIA"].AsFloat()) - advances);
    // Example: value 1000, freight 50 and advances 200 give base 750; at 5 percent the commission
    // is 750 × 0.05 = 37.5, and VALOR_LIQUIDO is (1000 − 200) − 37.5 = 762.5, with freight not
    // subtracted.
    const double commission = DecimalResult(base * (r["PERCENTUAL_COMISSAO"].AsFloat() / 100));
    r["VALOR_COMISSAO"] = Value(commission);
    r["VALOR_LIQUIDO"] = Value(DecimalResult(DecimalResult(g.value - advances) - commission));
    r["RAZAO_SOCIAL_EMPRESA"] = f.company == 0
                                    ? Value("< Todas >")
                                    : Value(Label(static_cast<std::int64_t>(f.company),
                                                  d.companies.at(static_cast<std::int64_t>(f.company))));
    r["P_DATA_INICIAL"] = Value(f.from);
    r["P_DATA_FINAL"] = Value(f.to);
    r["USUARIO_IMPRESSAO"] = Value(d.user);
    // Every group's row is kept here, including those the distinct drops from out.rows.
    out.rows_by_invoice[invoice].push_back(r);
    std::vector<std::string> tuple;
    for (const auto& c : columns) tuple.push_back(KeyPart(r[c]));
    // With every_movement all rows are kept; otherwise only the first row of each distinct tuple,
    // in key order.
    if (f.every_movement || seen.insert(tuple).second) out.rows.push_back(r);
  }
  return out;
}

}  // namespace testsupport
