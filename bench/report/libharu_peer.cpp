// The benchmark's speed peer: the export-sales layout drawn with libharu
// (Debian's libhpdf), a PDF writer in C. The same pagination, texts, lines
// and company bands as reportlab_peer.py, at the same positions; the three
// Liberation Sans faces embedded; a first pass that counts the pages for
// "Página n de N"; page streams compressed. Prints "seconds pages cpu-seconds".
//     libharu_peer DATABASE ROWS OUT.pdf
#include <hpdf.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kFonts = "/usr/share/fonts/truetype/liberation/";
constexpr double kMm = 72.0 / 25.4;
constexpr double kPageW = 296.863, kPageH = 210.079;
constexpr double kTop = 6.35, kBottom = 19.05, kLeft = 6.35;
constexpr double kHeaderH = 34.396, kGroupH = 5.292, kDetailH = 2.646, kSummaryH = 9.790, kFooterH = 5.027;
constexpr double kBodyTop = kTop + kHeaderH;
constexpr double kBodyBottom = kPageH - kBottom - kFooterH;
constexpr double kAscent = 0.905;  // Liberation Sans, in ems

constexpr const char* kSelect =
    "select empresa, razao_social_empresa, numero_invoice, data_bl, razao_social_importador, tipo_comissao,"
    " valor_comissao, valor_adiantamento_contrato, numero_contrato_adiantamento, codigo_banco_adiantamento,"
    " observacao_adiantamento, valor_liquido, numero_contrato_aplicacao, codigo_banco_aplicacao,"
    " observacao_aplicacao, valor_nota_moeda, cifra_moeda, peso_liquido, numero_sd, numero_re, data_saida,"
    " nota_saida, valor_taxa_cambio, valor_nota, valor_comissao_geral, valor_adiantamento_geral,"
    " valor_liquido_geral, valor_nota_moeda_geral, peso_liquido_geral, valor_nota_geral, usuario_impressao,"
    " p_data_inicial, p_data_final from venda_exportacao where seq < ? order by seq";

/// A value as sqlite gives it: null, integer, real or text.
struct Cell {
  int type = SQLITE_NULL;
  long long i = 0;
  double d = 0;
  std::string s;
};
using Row = std::vector<Cell>;

std::string Number(const Cell& c, int decimals) {
  if (c.type == SQLITE_NULL) return "";
  const double v = c.type == SQLITE_INTEGER ? static_cast<double>(c.i) : c.type == SQLITE_FLOAT ? c.d : std::atof(c.s.c_str());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
  std::string digits(buf);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point), out;
  for (size_t k = 0; k < whole.size(); ++k) {
    if (k && (whole.size() - k) % 3 == 0) out += '.';
    out += whole[k];
  }
  if (point != std::string::npos) out += ',' + digits.substr(point + 1);
  return (v < 0 && out.find_first_not_of("0.,") != std::string::npos ? "-" : "") + out;
}
std::string Amount(const Cell& c) { return Number(c, 2); }
std::string Weight(const Cell& c) { return Number(c, 3); }
std::string Rate(const Cell& c) { return Number(c, 5); }

std::string Plain(const Cell& c) {
  switch (c.type) {
    case SQLITE_NULL: return "";
    case SQLITE_INTEGER: return std::to_string(c.i);
    case SQLITE_FLOAT: {
      if (c.d == std::floor(c.d) && std::fabs(c.d) < 1e15) return std::to_string(static_cast<long long>(c.d));
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, c.d);
      std::string s(buf, res.ptr);
      for (char& ch : s)
        if (ch == '.') ch = ',';
      return s;
    }
    default: return c.s;
  }
}

std::string Date(const Cell& c) {
  if (c.type == SQLITE_NULL || c.s.size() < 10) return "";
  return c.s.substr(8, 2) + "/" + c.s.substr(5, 2) + "/" + c.s.substr(0, 4);
}

struct Column {
  int col;
  double left, width;
  char align;
  std::string (*format)(const Cell&);
};
const Column kDetail[] = {
    {3, 0.000, 10.054, 'L', Date},      {2, 10.848, 14.552, 'L', Plain},   {4, 26.194, 31.750, 'L', Plain},
    {5, 58.738, 12.965, 'L', Plain},    {6, 72.231, 8.202, 'R', Amount},   {7, 80.963, 12.172, 'R', Amount},
    {8, 93.663, 11.113, 'L', Plain},    {9, 105.569, 5.555, 'R', Plain},   {10, 111.390, 14.552, 'L', Plain},
    {11, 126.471, 13.229, 'R', Amount}, {12, 140.494, 11.113, 'L', Plain}, {13, 152.400, 5.556, 'R', Plain},
    {14, 158.486, 14.023, 'L', Plain},  {15, 172.773, 13.229, 'R', Amount}, {16, 186.532, 5.821, 'L', Plain},
    {17, 192.617, 13.934, 'R', Weight}, {18, 207.434, 13.581, 'L', Plain}, {19, 221.721, 18.255, 'L', Plain},
    {20, 240.771, 10.937, 'L', Plain},  {21, 252.413, 9.789, 'R', Plain},  {22, 262.732, 7.938, 'R', Rate},
    {23, 271.198, 13.228, 'R', Amount},
};
struct Title {
  const char* caption;
  double left, width;
  char align;
};
const Title kTitles[] = {
    {"Data BL", 0.000, 10.054, 'L'},        {"Invoice", 10.848, 7.231, 'L'},
    {"Importador", 26.194, 31.750, 'L'},    {"Tip.Comissão", 58.738, 12.171, 'L'},
    {"Comissão", 71.438, 8.997, 'R'},       {"Adiantam.", 80.963, 12.171, 'R'},
    {"Con.Câmb.", 93.663, 11.113, 'L'},     {"Banco", 105.569, 5.555, 'R'},
    {"Observações", 111.390, 14.552, 'L'},  {"Valor Líquido", 126.736, 13.229, 'R'},
    {"Con.Câmb.", 140.494, 11.113, 'L'},    {"Banco", 152.400, 5.555, 'R'},
    {"Observações", 158.486, 14.023, 'L'},  {"Valor", 172.773, 13.229, 'R'},
    {"Moeda", 186.532, 5.821, 'L'},         {"Peso Líquido", 192.617, 13.934, 'R'},
    {"SD", 207.434, 13.581, 'L'},           {"RE", 221.721, 18.255, 'L'},
    {"Data Saida", 240.771, 10.937, 'L'},   {"Nota Fiscal", 252.413, 9.789, 'R'},
    {"Câmbio", 262.732, 7.938, 'R'},        {"Valor (R$)", 271.198, 13.228, 'R'},
};
const Column kTotals[] = {{24, 68.792, 11.642, 'R', Amount},  {25, 80.963, 12.171, 'R', Amount},
                          {26, 120.386, 19.315, 'R', Amount}, {27, 166.688, 19.315, 'R', Amount},
                          {28, 187.325, 19.314, 'R', Weight}, {29, 266.172, 18.255, 'R', Amount}};

/// Rows of the statement, read one at a time.
class Rows {
 public:
  Rows(sqlite3* db, long long limit) {
    sqlite3_prepare_v2(db, kSelect, -1, &stmt_, nullptr);
    sqlite3_bind_int64(stmt_, 1, limit);
  }
  ~Rows() { sqlite3_finalize(stmt_); }
  std::optional<Row> Next() {
    if (sqlite3_step(stmt_) != SQLITE_ROW) return std::nullopt;
    Row row(static_cast<size_t>(sqlite3_column_count(stmt_)));
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      Cell& cell = row[static_cast<size_t>(c)];
      cell.type = sqlite3_column_type(stmt_, c);
      if (cell.type == SQLITE_INTEGER) cell.i = sqlite3_column_int64(stmt_, c);
      else if (cell.type == SQLITE_FLOAT) cell.d = sqlite3_column_double(stmt_, c);
      else if (cell.type != SQLITE_NULL) cell.s = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
      if (cell.type == SQLITE_FLOAT || cell.type == SQLITE_INTEGER) cell.s.clear();
    }
    return row;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

/// Paginates as the report engine does: invoices kept together, company bands, summary at the end.
class Layout {
 public:
  Layout(HPDF_Doc pdf, int page_count) : pdf_(pdf), page_count_(page_count) {
    if (!pdf_) return;
    regular_ = HPDF_GetFont(pdf_, HPDF_LoadTTFontFromFile(pdf_, (std::string(kFonts) + "LiberationSans-Regular.ttf").c_str(), HPDF_TRUE), "UTF-8");
    bold_ = HPDF_GetFont(pdf_, HPDF_LoadTTFontFromFile(pdf_, (std::string(kFonts) + "LiberationSans-Bold.ttf").c_str(), HPDF_TRUE), "UTF-8");
    italic_ = HPDF_GetFont(pdf_, HPDF_LoadTTFontFromFile(pdf_, (std::string(kFonts) + "LiberationSans-Italic.ttf").c_str(), HPDF_TRUE), "UTF-8");
  }

  int Run(Rows& source) {
    std::deque<Row> ahead;
    bool done = false;
    auto peek = [&](size_t k) -> const Row* {
      while (ahead.size() <= k && !done) {
        if (auto r = source.Next()) ahead.push_back(std::move(*r));
        else done = true;
      }
      return ahead.size() > k ? &ahead[k] : nullptr;
    };
    std::optional<Row> last;
    NewPage(peek(0));
    while (peek(0)) {
      const Row row = ahead.front();
      if (!last || row[0].s != (*last)[0].s) {
        const double top = Band(kGroupH, &row, last ? &*last : nullptr);
        if (page_) {
          HPDF_Page_SetRGBFill(page_, 0.75f, 0.75f, 0.75f);
          HPDF_Page_Rectangle(page_, static_cast<float>(kLeft * kMm), static_cast<float>((kPageH - top - kGroupH) * kMm),
                              static_cast<float>(284.692 * kMm), static_cast<float>(kGroupH * kMm));
          HPDF_Page_Fill(page_);
          HPDF_Page_SetRGBFill(page_, 0, 0, 0);
          Text("Empresa:", 2.117, top + 1.058, 10.936, 7, 'L', regular_);
          Text(row[0].s, 13.758, top + 1.058, 97.896, 7, 'L', regular_);
        }
      }
      if (!last || Plain(row[2]) != Plain((*last)[2])) {
        size_t k = 1;
        while (peek(k) && Plain(ahead[k][2]) == Plain(row[2])) ++k;
        if (y_ + static_cast<double>(k) * kDetailH > kBodyBottom && y_ > kBodyTop) {
          FinishPage(last ? &*last : nullptr);
          NewPage(&row);
        }
      }
      const double top = Band(kDetailH, &row, last ? &*last : nullptr);
      if (page_)
        for (const Column& c : kDetail) Text(c.format(row[static_cast<size_t>(c.col)]), c.left, top, c.width, 5, c.align, regular_);
      last = std::move(ahead.front());
      ahead.pop_front();
    }
    const Row* l = last ? &*last : nullptr;
    const double top = Band(kSummaryH, l, l);
    if (page_ && l) {
      Line(top + 1.323);
      Text("Total Geral", 0.0, top + 2.380, 9.790, 5, 'R', bold_);
      for (const Column& c : kTotals) Text(c.format((*l)[static_cast<size_t>(c.col)]), c.left, top + 2.117, c.width, 5, 'R', bold_);
      Line(top + 5.292);
    }
    FinishPage(l);
    return page_no_;
  }

 private:
  void Text(const std::string& s, double left, double top, double width, double size, char align, HPDF_Font font) {
    if (s.empty()) return;
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font, static_cast<float>(size));
    double x = (kLeft + left) * kMm;
    const double base = (kPageH - top - kAscent * size / kMm) * kMm;
    if (align != 'L') {
      const double w = HPDF_Page_TextWidth(page_, s.c_str());
      x = align == 'R' ? x + width * kMm - w : x + width * kMm / 2 - w / 2;
    }
    HPDF_Page_TextOut(page_, static_cast<float>(x), static_cast<float>(base), s.c_str());
    HPDF_Page_EndText(page_);
  }

  void Line(double top, double width = 284.163) {
    HPDF_Page_SetLineWidth(page_, 0.75f);
    const double y = (kPageH - top - 0.75 / kMm / 2) * kMm;
    HPDF_Page_MoveTo(page_, static_cast<float>(kLeft * kMm), static_cast<float>(y));
    HPDF_Page_LineTo(page_, static_cast<float>((kLeft + width) * kMm), static_cast<float>(y));
    HPDF_Page_Stroke(page_);
  }

  void NewPage(const Row* row) {
    ++page_no_;
    y_ = kBodyTop;
    if (!pdf_) return;
    page_ = HPDF_AddPage(pdf_);
    HPDF_Page_SetWidth(page_, static_cast<float>(kPageW * kMm));
    HPDF_Page_SetHeight(page_, static_cast<float>(kPageH * kMm));
    Text("Financeiro de Vendas Exportação", 200.555, kTop + 8.996, 83.079, 14, 'R', bold_);
    Line(kTop + 15.610, 283.898);
    Text("Empresa:", 1.059, kTop + 17.992, 23.548, 7, 'R', italic_);
    Text("Natureza Operação:", 1.059, kTop + 21.696, 23.548, 7, 'R', italic_);
    Text("Período:", 1.059, kTop + 25.400, 23.548, 7, 'R', italic_);
    Text(row ? (*row)[1].s : "", 25.4, kTop + 17.992, 97.896, 7, 'L', italic_);
    Text("0 - < Todas >", 25.4, kTop + 21.697, 97.897, 7, 'L', italic_);
    Text(row ? Date((*row)[31]) : "", 25.4, kTop + 25.4, 12.7, 7, 'L', italic_);
    Text("a", 38.365, kTop + 25.4, 3.175, 7, 'C', italic_);
    Text(row ? Date((*row)[32]) : "", 41.804, kTop + 25.4, 12.7, 7, 'L', italic_);
    Text("Relativo a Data:", 56.356, kTop + 25.4, 17.815, 7, 'L', italic_);
    Text("Faturamento da Nota de Exportação", 74.877, kTop + 25.4, 48.419, 7, 'L', italic_);
    Line(kTop + 30.427);
    for (const Title& t : kTitles) Text(t.caption, t.left, kTop + 31.221, t.width, 5, t.align, bold_);
    Line(kTop + 34.131);
  }

  void FinishPage(const Row* row) {
    if (!pdf_) return;
    const double top = kPageH - kBottom - kFooterH;
    Line(top);
    Text("TALVORA Software", 0.0, top + 0.529, 23.019, 7, 'L', regular_);
    Text("Usuário:", 112.624, top + 0.529, 9.349, 7, 'R', regular_);
    Text(row ? (*row)[30].s : "", 122.502, top + 0.529, 30.0, 7, 'L', regular_);
    Text("Emissão:", 220.663, top + 0.529, 10.407, 7, 'L', regular_);
    Text("15/12/2026 10:00", 232.040, top + 0.529, 19.050, 7, 'L', regular_);
    Text("Página " + std::to_string(page_no_) + " de " + std::to_string(page_count_), 274.373, top + 0.528, 9.525, 7, 'R', regular_);
  }

  double Band(double height, const Row* row, const Row* last) {
    if (y_ + height > kBodyBottom && y_ > kBodyTop) {
      FinishPage(last);
      NewPage(row);
    }
    const double top = y_;
    y_ += height;
    return top;
  }

  HPDF_Doc pdf_;
  int page_count_;
  HPDF_Page page_ = nullptr;
  HPDF_Font regular_ = nullptr, bold_ = nullptr, italic_ = nullptr;
  int page_no_ = 0;
  double y_ = 0;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void OnError(HPDF_STATUS error, HPDF_STATUS detail, void*) {
  std::fprintf(stderr, "libharu error %04X (%u)\n", static_cast<unsigned>(error), static_cast<unsigned>(detail));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: libharu_peer DATABASE ROWS OUT.pdf\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  const long long limit = std::atoll(argv[2]);
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = CpuSeconds();
  int pages = 0;
  {
    Rows rows(db, limit);
    pages = Layout(nullptr, 0).Run(rows);  // first pass: the page count
  }
  HPDF_Doc pdf = HPDF_New(OnError, nullptr);
  HPDF_UseUTFEncodings(pdf);
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  {
    Rows rows(db, limit);
    Layout(pdf, pages).Run(rows);
  }
  HPDF_SaveToFile(pdf, argv[3]);
  HPDF_Free(pdf);
  sqlite3_close(db);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.6f %d %.6f\n", took.count(), pages, CpuSeconds() - cpu_start);
  return 0;
}
