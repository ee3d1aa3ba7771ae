// The demo's export business: for every invoice a sales order, one to three
// outgoing notes with their tax lines, containers with the products they
// carry, and zero to four exchange-contract movements.
#include <cstdio>
#include <memory>

#include "suite_db/demo/demo_world.h"

namespace suitedb::demo {
namespace {

dbe::Value Null() {
  return dbe::Value();
}
dbe::Value Num(double v) {
  return dbe::Value(v);
}
dbe::Value Int(std::int64_t v) {
  return dbe::Value(v);
}
dbe::Value Text(std::string v) {
  return dbe::Value(std::move(v));
}

std::string Format(const char* pattern, long long a, long long b = 0, long long c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

struct Writers {
  explicit Writers(Target& t)
      : orders(t, "ORBEX_VEN.ORDEM_VENDA",
               {"ID_ORDEM_VENDA", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_MOEDA",
                "DATA_PEDIDO", "PERCENTUAL_COMISSAO", "TIPO_COMISSAO"}),
        invoices(t, "ORBEX_VEN.INVOICE",
                 {"ID_INVOICE", "NUMERO_INVOICE", "ID_ORDEM_VENDA", "CODIGO_EMPRESA_FATURAMENTO",
                  "DATA_INVOICE", "DATA_BL", "NUMERO_DECLARACAO_EXP", "NUMERO_SD", "NUMERO_RE"}),
        notes(t, "ORBEX_MAT.NOTA_SAIDA",
              {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "NOTA_SAIDA", "SERIE", "SEQUENCIAL_PEDIDO",
               "DATA_EMISSAO", "DATA_SAIDA", "VALOR_TOTAL", "SITUACAO"}),
        containers(t, "ORBEX_VEN.CONTAINER",
                   {"ID_CONTAINER", "ID_INVOICE", "SEQUENCIAL_PEDIDO", "NUMERO_CONTAINER", "NUMERO_SD",
                    "NUMERO_RE", "SITUACAO", "CAMBIO", "VALOR_TAXA_CAMBIO", "FRETE_COMPANHIA"}),
        products(t, "ORBEX_VEN.CONTAINER_PRODUTO",
                 {"ID_CONTAINER_PRODUTO", "ID_CONTAINER", "CODIGO_PRODUTO", "TIPO_UNIDADE", "QUANTIDADE",
                  "QUANTIDADE_EXPEDIDO", "PESO_EXPEDIDO", "VALOR"}),
        taxes(t, "ORBEX_FIS.TRIBUTACAO_SAIDA",
              {"ID_TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_NATUREZA_OPERACAO", "VALOR_BASE"}),
        contracts(t, "ORBEX_FIN.CONTRATO_CAMBIO",
                  {"ID_CONTRATO_CAMBIO", "NUMERO_CONTRATO", "CODIGO_EMPRESA", "CODIGO_BANCO", "CODIGO_MOEDA",
                   "DATA_CONTRATO", "VALOR", "TAXA"}),
        movements(t, "ORBEX_FIN.MOVIMENTO_CONTRATO_CAMBIO",
                  {"ID_MOVIMENTO_CONTRATO_CAMBIO", "ID_CONTRATO_CAMBIO", "ID_INVOICE", "ADIANTAMENTO",
                   "DATA_MOVIMENTO", "VALOR", "OBSERVACAO"}) {}
  TableWriter orders, invoices, notes, containers, products, taxes, contracts, movements;
};

/// An open exchange contract of a company in a currency, used for a few movements.
struct OpenContract {
  std::int64_t id = 0;
  int uses_left = 0;
};

class SalesWriter {
 public:
  explicit SalesWriter(World& w) : w_(w), out_(w.target) {
    for (const Nature& n : w.natures) {
      // The export natures; one without an account now and then, so some postings fail.
      if (n.export_out)
        primary_weights_.push_back(n.has_account ? 1.0 : 0.04);
      else if (n.tipo == "EI")
        primary_weights_.push_back(0.02);
      else
        primary_weights_.push_back(0);
      secondary_weights_.push_back(n.tipo == "OU" || n.tipo == "VN" ? 1.0 : 0.0);
    }
    for (const Currency& c : w.currencies) currency_weights_.push_back(c.order_weight);
    next_note_number_.assign(w.companies.size(), 1000);
    next_invoice_number_.assign(w.companies.size(), 1);
  }

  void Run() {
    for (long long i = 0; i < w_.invoices; ++i) Invoice(i);
    w_.Count("ORBEX_VEN.ORDEM_VENDA", out_.orders.RowsWritten());
    w_.Count("ORBEX_VEN.INVOICE", out_.invoices.RowsWritten());
    w_.Count("ORBEX_MAT.NOTA_SAIDA", out_.notes.RowsWritten());
    w_.Count("ORBEX_VEN.CONTAINER", out_.containers.RowsWritten());
    w_.Count("ORBEX_VEN.CONTAINER_PRODUTO", out_.products.RowsWritten());
    w_.Count("ORBEX_FIS.TRIBUTACAO_SAIDA", out_.taxes.RowsWritten());
    w_.Count("ORBEX_FIN.CONTRATO_CAMBIO", out_.contracts.RowsWritten());
    w_.Count("ORBEX_FIN.MOVIMENTO_CONTRATO_CAMBIO", out_.movements.RowsWritten());
  }

 private:
  Random& R() { return w_.random; }

  std::string DocumentYear(dbe::DateTime day) { return Format("%02lld", day.Decode().year % 100); }

  void Invoice(long long i) {
    const std::int64_t id = i + 1;
    // Invoice dates grow with the identifier, as in a real sequence.
    const dbe::DateTime day = AddDays(w_.first_day, static_cast<int>(i * w_.days / w_.invoices));
    const size_t company_index = R().Weighted(w_.company_weights);
    const std::int64_t company = w_.companies[company_index];
    const std::int64_t currency = w_.currencies[R().Weighted(currency_weights_)].code;
    const std::string yy = DocumentYear(day);

    // The sales order: customer (sometimes none, sometimes one that no longer exists) and commission.
    dbe::Value customer;
    if (R().Chance(0.03))
      customer = Null();
    else if (R().Chance(0.03))
      customer = Int(99000 + R().Between(1, 99));
    else
      customer = Int(
          w_.customers[static_cast<size_t>(R().Between(0, static_cast<long long>(w_.customers.size()) - 1))]);
    static const char* kTypes[] = {"G", "R", "S", "P", ""};
    const std::string type = kTypes[R().Weighted({20, 20, 15, 15, 30})];
    static const double kPercents[] = {1, 1.5, 2, 2.5, 3, 4, 5};
    dbe::Value percent;
    if (type == "S" || type.empty())
      percent = R().Chance(0.5) ? Null() : Num(0);
    else
      percent = Num(kPercents[R().Between(0, 6)]);
    out_.orders.Insert({Int(id), Text("PV" + Format("%02lld", company) + "/" + std::to_string(id)),
                        Int(company), customer, Int(currency),
                        dbe::Value(AddDays(day, -static_cast<int>(R().Between(10, 45)))), percent,
                        type.empty() ? Null() : Text(type)});

    // The invoice's documents.
    const long long number = next_invoice_number_[company_index]++;
    const dbe::Value bl =
        R().Chance(0.03) ? Null() : dbe::Value(AddDays(day, static_cast<int>(R().Between(3, 20))));
    dbe::Value due;
    if (!R().Chance(0.15)) {
      // Drawn one by one: the order in which a call's arguments are evaluated is unspecified.
      const long long due_number = R().Between(1, 999999999);
      const long long due_digit = R().Between(0, 9);
      due = Text(yy + "BR" + Format("%09lld%lld", due_number, due_digit));
    }
    const bool has_sd = R().Chance(0.9);
    const long long sd = R().Between(1, 9999999);
    out_.invoices.Insert(
        {Int(id), Text("EX" + Format("%02lld", company) + yy + "/" + Format("%05lld", number)), Int(id),
         Int(company), dbe::Value(day), bl, due, has_sd ? Text(yy + "/" + Format("%07lld", sd)) : Null(),
         has_sd ? Text(yy + "/" + Format("%07lld-%03lld", sd, R().Between(1, 20))) : Null()});

    // Notes, each with its containers and their products.
    double invoice_value = 0;
    const int note_count = static_cast<int>(R().Weighted({80, 17, 3})) + 1;
    for (int n = 0; n < note_count; ++n) invoice_value += Note(id, company, company_index, currency, day, yy);

    Movements(id, company, currency, day, invoice_value);
  }

  /// Writes one note with its containers and tax lines; returns its value in the order's currency.
  double Note(std::int64_t invoice, std::int64_t company, size_t company_index, std::int64_t currency,
              dbe::DateTime invoice_day, const std::string& yy) {
    const std::int64_t seq = ++last_note_;
    const std::int64_t pedido = 500000 + seq;
    const dbe::DateTime issued = AddDays(invoice_day, -static_cast<int>(R().Between(0, 4)));
    const double rate_of_day = w_.IndexValue(currency, issued);

    double value = 0;
    const int container_count = static_cast<int>(R().Between(1, 3));
    for (int c = 0; c < container_count; ++c) value += Container(invoice, pedido, rate_of_day, yy);

    const std::string situation = std::string(1, "NCR"[R().Weighted({95, 3, 2})]);
    const double total = RoundTo(value * rate_of_day, 2);
    const dbe::Value left =
        R().Chance(0.02) ? Null() : dbe::Value(AddDays(issued, static_cast<int>(R().Between(0, 3))));
    out_.notes.Insert({Int(seq), Int(company), Int(next_note_number_[company_index]++), Text("1"),
                       Int(pedido), dbe::Value(issued), left, Num(total), Text(situation)});

    // Tax lines: the export nature, and now and then a second line of another nature.
    const double second = R().Chance(0.15) ? RoundTo(total * R().Uniform(0.01, 0.05), 2) : 0;
    out_.taxes.Insert({Int(++last_tax_), Int(seq), Num(w_.natures[R().Weighted(primary_weights_)].code),
                       Num(RoundTo(total - second, 2))});
    if (second > 0) {
      out_.taxes.Insert(
          {Int(++last_tax_), Int(seq), Num(w_.natures[R().Weighted(secondary_weights_)].code), Num(second)});
    }
    return value;
  }

  /// Writes one container and its products; returns the value it carries (0 when cancelled or returned).
  double Container(std::int64_t invoice, std::int64_t pedido, double rate_of_day, const std::string& yy) {
    const std::int64_t id = ++last_container_;
    static const char* kOwners[] = {"MSCU", "MAEU", "HLXU", "CMAU", "ONEU", "HASU"};
    const std::string situation = std::string(1, "ACD"[R().Weighted({94, 4, 2})]);
    const bool own_rate = R().Chance(0.10);
    const bool own_documents = R().Chance(0.12);
    const long long sd = R().Between(1, 9999999);
    const char* owner = kOwners[R().Between(0, 5)];
    const std::string container_number = owner + Format("%07lld", R().Between(0, 9999999));
    out_.containers.Insert(
        {Int(id), Int(invoice), Int(pedido), Text(container_number),
         own_documents ? Text(yy + "/" + Format("%07lld", sd)) : Null(),
         own_documents ? Text(yy + "/" + Format("%07lld-%03lld", sd, R().Between(1, 20))) : Null(),
         Text(situation), Text(own_rate ? "N" : "S"),
         own_rate ? Num(RoundTo(rate_of_day * R().Uniform(0.98, 1.02), 4)) : Null(),
         R().Chance(0.25) ? Num(RoundTo(R().Uniform(600, 4800), 2)) : Null()});

    double value = 0;
    const int lines = static_cast<int>(R().Between(1, 4));
    for (int l = 0; l < lines; ++l) {
      const Product& p =
          w_.products[static_cast<size_t>(R().Between(0, static_cast<long long>(w_.products.size()) - 1))];
      dbe::Value ordered, shipped, weight;
      double price = 0, quantity = 0;
      if (p.by_weight) {
        const double kg = RoundTo(R().Uniform(4000, 26000), 3);
        price = RoundTo(R().Uniform(2.2, 9.8), 4);
        ordered = Num(RoundTo(kg * R().Uniform(1.0, 1.04), 3));
        shipped = Num(static_cast<double>(static_cast<long long>(kg / 20)));
        // Not weighed yet now and then: the ordered quantity stands in.
        weight = R().Chance(0.03) ? Null() : Num(kg);
        quantity = weight.IsNull() ? *ordered.IfFloat() : kg;
      } else {
        const long long units = R().Between(50, 1500);
        price = RoundTo(R().Uniform(12, 140), 4);
        ordered = Num(static_cast<double>(units + R().Between(0, 50)));
        weight = Num(RoundTo(static_cast<double>(units) * R().Uniform(1, 60), 3));
        shipped = R().Chance(0.03) ? Null() : Num(static_cast<double>(units));
        quantity = shipped.IsNull() ? *ordered.IfFloat() : static_cast<double>(units);
      }
      out_.products.Insert({Int(++last_product_), Int(id), Int(p.code), Text(p.by_weight ? "P" : "U"),
                            ordered, shipped, weight, Num(price)});
      value += RoundTo(quantity * price, 2);
    }
    return situation == "A" ? value : 0;
  }

  void Movements(std::int64_t invoice, std::int64_t company, std::int64_t currency, dbe::DateTime day,
                 double value) {
    const int count = static_cast<int>(R().Weighted({40, 35, 15, 7, 3}));
    for (int m = 0; m < count; ++m) {
      const bool advance = R().Chance(0.55);
      const dbe::DateTime when = AddDays(day, static_cast<int>(R().Between(-60, 30)));
      const std::int64_t contract = Contract(company, currency, when);
      const double amount = RoundTo(value * R().Uniform(0.1, 0.6) / count, 2);
      dbe::Value remark;
      if (R().Chance(0.7)) {
        remark =
            Text(advance ? "Adiantamento sobre contrato de câmbio (ACC) " + Format("%lld/%lld", m + 1, count)
                         : "Aplicação de contrato de câmbio na invoice");
      }
      out_.movements.Insert({Int(++last_movement_), Int(contract), Int(invoice), Int(advance ? 1 : 0),
                             dbe::Value(when), Num(amount), remark});
    }
  }

  std::int64_t Contract(std::int64_t company, std::int64_t currency, dbe::DateTime when) {
    OpenContract& open = contracts_[{company, currency}];
    if (open.uses_left <= 0) {
      open.id = ++last_contract_;
      open.uses_left = static_cast<int>(R().Between(3, 12));
      const std::int64_t bank =
          w_.banks[static_cast<size_t>(R().Between(0, static_cast<long long>(w_.banks.size()) - 1))];
      const dbe::DateTime signed_on = AddDays(when, -static_cast<int>(R().Between(0, 20)));
      out_.contracts.Insert({Int(open.id), Text(Format("%09lld", 200000000 + open.id * 37 % 100000000)),
                             Int(company), Int(bank), Int(currency), dbe::Value(signed_on),
                             Num(RoundTo(R().Uniform(100000, 1000000), 2)),
                             Num(RoundTo(w_.IndexValue(currency, signed_on), 4))});
    }
    --open.uses_left;
    return open.id;
  }

  World& w_;
  Writers out_;
  std::vector<double> primary_weights_, secondary_weights_, currency_weights_;
  std::vector<long long> next_note_number_, next_invoice_number_;
  std::map<std::pair<std::int64_t, std::int64_t>, OpenContract> contracts_;
  std::int64_t last_note_ = 0, last_tax_ = 0, last_container_ = 0, last_product_ = 0, last_contract_ = 0,
               last_movement_ = 0;
};

}  // namespace

void WriteSales(World& world) {
  SalesWriter(world).Run();
}

}  // namespace suitedb::demo
