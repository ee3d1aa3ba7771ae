// Sample reports shared by the layout, device and viewer tests: a small
// sales report with every band and component kind, and a report of groups
// sized to show keep-together page breaks.
#pragma once

#include <QImage>
#include <QPainter>

#include "tests/report/report_fixture.h"

namespace reporttest {

using rpt::Alignment;
using rpt::Mm;

// Three sale rows for two companies. The second row has a negative value and NULL weight and
// remarks. The third has a NULL date, a zero value and a long remark for the memo. Every row
// carries the same total and the user read by the footer's auto-size text.
inline const char* kSales =
    "CREATE TABLE venda (empresa VARCHAR2(40), invoice VARCHAR2(10), data_bl DATE, valor NUMBER(15,2),"
    " peso NUMBER(15,3), obs VARCHAR2(400), total NUMBER(15,2), usuario VARCHAR2(20));"
    "INSERT INTO venda VALUES ('(01) Alfa Exportadora', 'INV-001', '2026-03-02 00:00:00', 1234.5, 10.125,"
    " 'Primeira entrega', 98765.4, 'ORBEX');"
    "INSERT INTO venda VALUES ('(01) Alfa Exportadora', 'INV-002', '2026-03-05 14:30:00', -250, NULL, NULL,"
    " 98765.4, 'ORBEX');"
    "INSERT INTO venda VALUES ('(02) Beta Comércio', 'INV-003', NULL, 0, 2000.5,"
    " 'Carga dividida em três contêineres, com adiantamento de câmbio liquidado antes do embarque e saldo"
    " a receber na chegada ao porto de destino', 98765.4, 'ORBEX');";

// An 80×28 picture: the left 40 pixels are red and the rest blue.
inline QImage Logo() {
  QImage image(80, 28, QImage::Format_RGB32);
  image.fill(QColor(20, 60, 140));
  QPainter p(&image);
  p.fillRect(0, 0, 40, 28, QColor(200, 40, 40));
  return image;
}

/// A small report with every band and every kind of component.
struct SalesReport {
  // Members are built in declaration order. db must come before query, which calls db.NewQuery,
  // and query before the constructor body passes query.get() to the pipeline. Moving db below
  // query would use it before it exists.
  MemoryDatabase db{kSales};
  std::unique_ptr<dbe::Query> query = db.NewQuery("select * from venda order by empresa, invoice");
  rpt::DBPipeline pipeline{"Relatorio"};
  rpt::Report report{"ppReport1"};

  SalesReport() {
    pipeline.SetDataSet(query.get());
    report.SetDataPipeline(&pipeline);
    report.SetPaperSize(Mm(210.079), Mm(296.863));
    report.SetMargins(Mm(6.35), Mm(19.05), Mm(6.35), Mm(6.35));
    // Fixes the time the date system variable prints, so the dump does not depend on when the test
    // runs.
    report.SetPrintDateTime(dbe::DateTime::FromParts(2026, 12, 15, 9, 5, 30));

    auto& header = report.HeaderBand();
    header.SetHeight(Mm(30.0));
    auto* logo = header.Add<rpt::Image>("ppImage1");
    logo->SetBounds(Mm(0.265), Mm(0.529), Mm(40.746), Mm(14.288));
    logo->SetStretch(true);
    logo->SetCenter(true);
    logo->SetMaintainAspectRatio(false);
    logo->SetPicture(Logo());
    // The bytes are not an image, so loading fails. The layout test expects nothing printed where
    // this image stands and only the logo among the image items.
    auto* broken = header.Add<rpt::Image>("ppImage2");
    broken->SetBounds(Mm(50.0), Mm(0.529), Mm(20.0), Mm(14.288));
    broken->LoadFromBytes({'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
    // Right-aligned and not fixed size. The layout test expects the printed right edge at 6.35 +
    // 114.0 + 83.079 = 203.429 mm, while the designed left and width stay 114.0 and 83.079.
    AddLabel(header, "ppLabel19", "Financeiro de Vendas Exportação",
             {Mm(114.0), Mm(8.996), Mm(83.079), Mm(5.821)}, {14, true, false, Alignment::Right}, false);
    AddLine(header, "ppLine1", {Mm(0.0), Mm(15.61), Mm(197.0), Mm(1.058)}, false);
    AddLabel(header, "ppLabel1", "Empresa:", {Mm(1.059), Mm(17.992), Mm(23.548), Mm(2.963)},
             {7, false, true, Alignment::Right}, true);
    AddDBText(header, "ppDBText1", "EMPRESA", {Mm(25.4), Mm(17.992), Mm(97.896), Mm(2.963)},
              {7, false, true});
    auto* when = header.Add<rpt::SystemVariable>("ppSystemVariable1");
    when->SetBounds(Mm(150.0), Mm(17.992), Mm(19.05), Mm(3.175));
    when->GetFont().size = rpt::Points(7);
    when->SetDisplayFormat("dd/mm/yyyy h:nn");
    // band_width is true here, so the line is marked to take the band's width, unlike ppLine1
    // above.
    AddLine(header, "ppLine2", {Mm(0.0), Mm(25.0), Mm(10.0), Mm(0.265)}, true);

    // A new group starts whenever EMPRESA changes. The query orders by empresa first, so each
    // company's rows arrive together.
    auto& company = report.AddGroup("ppGroup1");
    company.SetBreakName("EMPRESA");
    company.SetKeepTogether(true);
    company.HeaderBand().SetHeight(Mm(5.292));
    auto* band = company.HeaderBand().Add<rpt::Shape>("ppShape1");
    band->SetBounds(Mm(0.0), Mm(0.0), Mm(197.379), Mm(5.292));
    band->SetFill(rpt::kSilver);
    band->SetNoOutline();
    AddLabel(company.HeaderBand(), "ppLabel23", "Empresa:", {Mm(2.117), Mm(1.058), Mm(10.936), Mm(2.964)},
             {7}, false);
    AddDBText(company.HeaderBand(), "ppDBText21", "EMPRESA", {Mm(13.758), Mm(1.058), Mm(97.896), Mm(2.964)},
              {7});
    company.FooterBand().SetHeight(Mm(4.0));
    auto* framed = company.FooterBand().Add<rpt::Shape>("ppShape2");
    framed->SetBounds(Mm(150.0), Mm(0.5), Mm(47.0), Mm(3.0));
    framed->SetOutline(rpt::kBlack, rpt::Points(0.5));
    AddLabel(company.FooterBand(), "ppLabel40", "fim da empresa", {Mm(151.0), Mm(0.8), Mm(30.0), Mm(2.4)},
             {5}, true);

    auto& detail = report.DetailBand();
    detail.SetHeight(Mm(3.5));
    const TextStyle five{5};
    const TextStyle five_right{5, false, false, Alignment::Right};
    AddDBText(detail, "ppDBText4", "INVOICE", {Mm(0.0), Mm(0.0), Mm(14.552), Mm(2.646)}, five);
    // ppDBText6 and ppDBText7 read the same DATA_BL field, one with the default format and one
    // with "dd/mm/yyyy h:nn".
    AddDBText(detail, "ppDBText6", "DATA_BL", {Mm(15.0), Mm(0.0), Mm(20.0), Mm(2.646)}, five);
    AddDBText(detail, "ppDBText7", "DATA_BL", {Mm(36.0), Mm(0.0), Mm(18.0), Mm(2.646)}, five,
              "dd/mm/yyyy h:nn");
    AddDBText(detail, "ppDBText16", "VALOR", {Mm(55.0), Mm(0.0), Mm(13.229), Mm(2.646)}, five_right,
              "#,0.00;-#,0.00");
    AddDBText(detail, "ppDBText20", "PESO", {Mm(69.0), Mm(0.0), Mm(13.934), Mm(2.646)}, five_right,
              "#,0.000;-#,0.000");
    AddDBText(detail, "ppDBText9", "VALOR", {Mm(84.0), Mm(0.0), Mm(12.0), Mm(2.646)}, five_right,
              "dd/mm/yyyy");
    // The memo is as tall as a single line of the band; longer remarks are laid out by the memo
    // component within the 50 mm width.
    AddDBMemo(detail, "ppDBMemo1", "OBS", {Mm(100.0), Mm(0.0), Mm(50.0), Mm(2.646)}, five);
    AddDBText(detail, "ppDBText30", "EMPRESA", {Mm(155.0), Mm(0.0), Mm(10.0), Mm(2.646)}, five_right);

    auto& summary = report.SummaryBand();
    summary.SetHeight(Mm(9.79));
    AddLine(summary, "ppLine4", {Mm(0.0), Mm(1.323), Mm(10.0), Mm(0.265)}, true);
    AddLabel(summary, "ppLabel14", "Total Geral", {Mm(0.0), Mm(2.38), Mm(9.79), Mm(1.905)},
             {5, true, false, Alignment::Right}, true);
    AddDBText(summary, "ppDBText33", "TOTAL", {Mm(50.0), Mm(2.117), Mm(18.255), Mm(2.646)},
              {5, true, false, Alignment::Right}, "#,0.00;-#,0.00");

    auto& footer = report.FooterBand();
    footer.SetHeight(Mm(5.027));
    AddLine(footer, "ppLine6", {Mm(0.0), Mm(0.0), Mm(10.0), Mm(0.265)}, true);
    AddLabel(footer, "ppLabel28", "TALVORA Software", {Mm(0.0), Mm(0.529), Mm(23.019), Mm(3.175)}, {7},
             false);
    AddLabel(footer, "ppLabel20", "Usuário:", {Mm(80.0), Mm(0.529), Mm(9.349), Mm(2.963)},
             {7, false, false, Alignment::Right}, false);
    // Stored only 0.529 mm wide. With auto size on, the layout test expects the printed box to be
    // wider, while the designed width stays unchanged.
    AddDBText(footer, "ppDBText19", "USUARIO", {Mm(90.0), Mm(0.529), Mm(0.529), Mm(3.175)}, {7})
        ->SetAutoSize(true);
    auto* page = footer.Add<rpt::SystemVariable>("ppSystemVariable6");
    page->SetBounds(Mm(187.5), Mm(0.528), Mm(9.525), Mm(3.175));
    page->GetFont().size = rpt::Points(7);
    page->SetAlignment(Alignment::Right);
    // PageNoDesc prints page n of the total; the group tests look for "Página 3 de 3".
    page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  }
};

/// Companies of 4, 6, 5 and 20 invoices; the page body holds 14 detail lines.
struct GroupReport {
  // The recursive CTE counts i from 1 to 35. Rows 1–4 go to A, 5–10 to B, 11–15 to C and 16–35 to
  // D, so the groups hold 4, 6, 5 and 20 lines. substr('00' || i, -3) keeps the last three digits:
  // 7 gives INV-007 and 35 gives "0035", then INV-035.
  MemoryDatabase db{
      "CREATE TABLE linha (empresa VARCHAR2(10), invoice VARCHAR2(10));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 35)"
      " INSERT INTO linha SELECT CASE WHEN i <= 4 THEN 'A' WHEN i <= 10 THEN 'B' WHEN i <= 15 THEN 'C' ELSE "
      "'D' END,"
      " 'INV-' || substr('00' || i, -3) FROM n;"};
  // The zero padding makes text order match number order (INV-009 before INV-010), so each group's
  // lines come out in sequence.
  std::unique_ptr<dbe::Query> query = db.NewQuery("select * from linha order by empresa, invoice");
  rpt::DBPipeline pipeline{"Linhas"};
  rpt::Report report{"grupos"};

  GroupReport() {
    pipeline.SetDataSet(query.get());
    report.SetDataPipeline(&pipeline);
    // The body height: 100 − 5 − 5 margins − 10 header − 8 footer = 72 mm. At 5 mm per detail
    // line, 72 / 5 gives 14 whole lines, as the struct comment says.
    report.SetPaperSize(Mm(120.0), Mm(100.0));
    report.SetMargins(Mm(5.0), Mm(5.0), Mm(5.0), Mm(5.0));
    report.HeaderBand().SetHeight(Mm(10.0));
    AddLabel(report.HeaderBand(), "titulo", "Linhas por empresa", {Mm(0.0), Mm(2.0), Mm(50.0), Mm(4.0)},
             {10, true}, false);
    auto& group = report.AddGroup("empresa");
    group.SetBreakName("EMPRESA");
    // Keep-together is on by default; tests that need a split turn it off through Groups()[0].
    group.SetKeepTogether(true);
    group.HeaderBand().SetHeight(Mm(6.0));
    AddDBText(group.HeaderBand(), "empresa", "EMPRESA", {Mm(0.0), Mm(1.0), Mm(30.0), Mm(4.0)}, {9, true});
    report.DetailBand().SetHeight(Mm(5.0));
    AddDBText(report.DetailBand(), "invoice", "INVOICE", {Mm(5.0), Mm(0.5), Mm(30.0), Mm(4.0)}, {8});
    report.FooterBand().SetHeight(Mm(8.0));
    auto* page = report.FooterBand().Add<rpt::SystemVariable>("pagina");
    page->SetBounds(Mm(80.0), Mm(2.0), Mm(30.0), Mm(4.0));
    page->SetAlignment(Alignment::Right);
    page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  }
};

}  // namespace reporttest
