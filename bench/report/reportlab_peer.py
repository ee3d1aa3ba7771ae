"""The benchmark's peer: the export-sales layout drawn with ReportLab.

Reads the same rows from the same SQLite file and draws the same texts, lines
and company bands at the same positions (Liberation Sans embedded as subsets,
as the report engine does), with a first pass that counts the pages for
"Página n de N". Prints "seconds pages cpu-seconds". Run with Debian's /usr/bin/python3:
    reportlab_peer.py DATABASE ROWS OUT.pdf
"""
import sqlite3
import sys
import time

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONTS = "/usr/share/fonts/truetype/liberation/"
MM = 72.0 / 25.4
PAGE_W, PAGE_H = 296.863, 210.079
TOP, BOTTOM, LEFT = 6.35, 19.05, 6.35
HEADER_H, GROUP_H, DETAIL_H, SUMMARY_H, FOOTER_H = 34.396, 5.292, 2.646, 9.790, 5.027
BODY_TOP = TOP + HEADER_H
BODY_BOTTOM = PAGE_H - BOTTOM - FOOTER_H
ASCENT = 0.905  # Liberation Sans, in ems

SELECT = (
    "select empresa, razao_social_empresa, numero_invoice, data_bl, razao_social_importador, tipo_comissao,"
    " valor_comissao, valor_adiantamento_contrato, numero_contrato_adiantamento, codigo_banco_adiantamento,"
    " observacao_adiantamento, valor_liquido, numero_contrato_aplicacao, codigo_banco_aplicacao,"
    " observacao_aplicacao, valor_nota_moeda, cifra_moeda, peso_liquido, numero_sd, numero_re, data_saida,"
    " nota_saida, valor_taxa_cambio, valor_nota, valor_comissao_geral, valor_adiantamento_geral,"
    " valor_liquido_geral, valor_nota_moeda_geral, peso_liquido_geral, valor_nota_geral, usuario_impressao,"
    " p_data_inicial, p_data_final from venda_exportacao where seq < ? order by seq")


def number(picture_decimals):
    def fmt(v):
        if v is None:
            return ""
        s = f"{v:,.{picture_decimals}f}"
        return s.replace(",", "\x00").replace(".", ",").replace("\x00", ".")
    return fmt


def plain(v):
    if v is None:
        return ""
    if isinstance(v, float):
        return (str(int(v)) if v == int(v) else repr(v).replace(".", ","))
    return str(v)


def date(v):
    return "" if v is None else f"{v[8:10]}/{v[5:7]}/{v[0:4]}"


AMOUNT, WEIGHT, RATE = number(2), number(3), number(5)

# (column index, left, width, align, formatter) of the detail line, 5 pt.
DETAIL = [
    (3, 0.000, 10.054, "L", date), (2, 10.848, 14.552, "L", plain), (4, 26.194, 31.750, "L", plain),
    (5, 58.738, 12.965, "L", plain), (6, 72.231, 8.202, "R", AMOUNT), (7, 80.963, 12.172, "R", AMOUNT),
    (8, 93.663, 11.113, "L", plain), (9, 105.569, 5.555, "R", plain), (10, 111.390, 14.552, "L", plain),
    (11, 126.471, 13.229, "R", AMOUNT), (12, 140.494, 11.113, "L", plain), (13, 152.400, 5.556, "R", plain),
    (14, 158.486, 14.023, "L", plain), (15, 172.773, 13.229, "R", AMOUNT), (16, 186.532, 5.821, "L", plain),
    (17, 192.617, 13.934, "R", WEIGHT), (18, 207.434, 13.581, "L", plain), (19, 221.721, 18.255, "L", plain),
    (20, 240.771, 10.937, "L", plain), (21, 252.413, 9.789, "R", plain), (22, 262.732, 7.938, "R", RATE),
    (23, 271.198, 13.228, "R", AMOUNT),
]
TITLES = [
    ("Data BL", 0.000, 10.054, "L"), ("Invoice", 10.848, 7.231, "L"), ("Importador", 26.194, 31.750, "L"),
    ("Tip.Comissão", 58.738, 12.171, "L"), ("Comissão", 71.438, 8.997, "R"), ("Adiantam.", 80.963, 12.171, "R"),
    ("Con.Câmb.", 93.663, 11.113, "L"), ("Banco", 105.569, 5.555, "R"), ("Observações", 111.390, 14.552, "L"),
    ("Valor Líquido", 126.736, 13.229, "R"), ("Con.Câmb.", 140.494, 11.113, "L"), ("Banco", 152.400, 5.555, "R"),
    ("Observações", 158.486, 14.023, "L"), ("Valor", 172.773, 13.229, "R"), ("Moeda", 186.532, 5.821, "L"),
    ("Peso Líquido", 192.617, 13.934, "R"), ("SD", 207.434, 13.581, "L"), ("RE", 221.721, 18.255, "L"),
    ("Data Saida", 240.771, 10.937, "L"), ("Nota Fiscal", 252.413, 9.789, "R"), ("Câmbio", 262.732, 7.938, "R"),
    ("Valor (R$)", 271.198, 13.228, "R"),
]
TOTALS = [(24, 68.792, 11.642, AMOUNT), (25, 80.963, 12.171, AMOUNT), (26, 120.386, 19.315, AMOUNT),
          (27, 166.688, 19.315, AMOUNT), (28, 187.325, 19.314, WEIGHT), (29, 266.172, 18.255, AMOUNT)]


def rows(db, limit):
    cur = sqlite3.connect(db).execute(SELECT, (limit,))
    while True:
        batch = cur.fetchmany(500)
        if not batch:
            return
        yield from batch


class Layout:
    """Paginates as the report engine does: invoices kept together, company bands, summary at the end."""

    def __init__(self, c, page_count):
        self.c, self.page_count, self.page, self.y = c, page_count, 0, 0.0
        self.first = None

    def text(self, s, left, top, width, size, align, font="LiberationSans"):
        if not s:
            return
        c = self.c
        c.setFont(font, size)
        x = (LEFT + left) * MM
        base = (PAGE_H - top - ASCENT * size / MM) * MM
        if align == "R":
            c.drawRightString(x + width * MM, base, s)
        elif align == "C":
            c.drawCentredString(x + width * MM / 2, base, s)
        else:
            c.drawString(x, base, s)

    def line(self, top, width=284.163):
        self.c.setLineWidth(0.75)
        y = (PAGE_H - top - 0.75 / MM / 2) * MM
        self.c.line(LEFT * MM, y, (LEFT + width) * MM, y)

    def new_page(self, row):
        if self.page and self.c:
            self.c.showPage()
        self.page += 1
        self.y = BODY_TOP
        if not self.c:
            return
        t = self.text
        t("Financeiro de Vendas Exportação", 200.555, TOP + 8.996, 83.079, 14, "R", "LiberationSans-Bold")
        self.line(TOP + 15.610, 283.898)
        for caption, left, top in (("Empresa:", 1.059, 17.992), ("Natureza Operação:", 1.059, 21.696),
                                   ("Período:", 1.059, 25.400)):
            t(caption, left, TOP + top, 23.548, 7, "R", "LiberationSans-Italic")
        t(row[1] if row else "", 25.4, TOP + 17.992, 97.896, 7, "L", "LiberationSans-Italic")
        t("0 - < Todas >", 25.4, TOP + 21.697, 97.897, 7, "L", "LiberationSans-Italic")
        t(date(row[31]) if row else "", 25.4, TOP + 25.4, 12.7, 7, "L", "LiberationSans-Italic")
        t("a", 38.365, TOP + 25.4, 3.175, 7, "C", "LiberationSans-Italic")
        t(date(row[32]) if row else "", 41.804, TOP + 25.4, 12.7, 7, "L", "LiberationSans-Italic")
        t("Relativo a Data:", 56.356, TOP + 25.4, 17.815, 7, "L", "LiberationSans-Italic")
        t("Faturamento da Nota de Exportação", 74.877, TOP + 25.4, 48.419, 7, "L", "LiberationSans-Italic")
        self.line(TOP + 30.427)
        for caption, left, width, align in TITLES:
            t(caption, left, TOP + 31.221, width, 5, align, "LiberationSans-Bold")
        self.line(TOP + 34.131)

    def finish_page(self, row):
        if not self.c:
            return
        top = PAGE_H - BOTTOM - FOOTER_H
        self.line(top)
        t = self.text
        t("TALVORA Software", 0.0, top + 0.529, 23.019, 7, "L")
        t("Usuário:", 112.624, top + 0.529, 9.349, 7, "R")
        t(row[30] if row else "", 122.502, top + 0.529, 30.0, 7, "L")
        t("Emissão:", 220.663, top + 0.529, 10.407, 7, "L")
        t("15/12/2026 10:00", 232.040, top + 0.529, 19.050, 7, "L")
        t(f"Página {self.page} de {self.page_count}", 274.373, top + 0.528, 9.525, 7, "R")

    def band(self, height, row, last):
        if self.y + height > BODY_BOTTOM and self.y > BODY_TOP:
            self.finish_page(last)
            self.new_page(row)
        top, self.y = self.y, self.y + height
        return top

    def run(self, source):
        it = iter(source)
        ahead = []

        def peek(k):
            while len(ahead) <= k:
                r = next(it, None)
                if r is None:
                    return None
                ahead.append(r)
            return ahead[k]

        last = None
        self.new_page(peek(0))
        while peek(0) is not None:
            row = ahead[0]
            if last is None or row[0] != last[0]:
                top = self.band(GROUP_H, row, last)
                if self.c:
                    self.c.setFillColorRGB(0.75, 0.75, 0.75)
                    self.c.rect(LEFT * MM, (PAGE_H - top - GROUP_H) * MM, 284.692 * MM, GROUP_H * MM, stroke=0, fill=1)
                    self.c.setFillColorRGB(0, 0, 0)
                    self.text("Empresa:", 2.117, top + 1.058, 10.936, 7, "L")
                    self.text(row[0], 13.758, top + 1.058, 97.896, 7, "L")
            if last is None or row[2] != last[2]:
                k = 1
                while peek(k) is not None and ahead[k][2] == row[2]:
                    k += 1
                if self.y + k * DETAIL_H > BODY_BOTTOM and self.y > BODY_TOP:
                    self.finish_page(last)
                    self.new_page(row)
            top = self.band(DETAIL_H, row, last)
            if self.c:
                for col, left, width, align, fmt in DETAIL:
                    self.text(fmt(row[col]), left, top, width, 5, align)
            last = ahead.pop(0)
        top = self.band(SUMMARY_H, last, last)
        if self.c and last:
            self.line(top + 1.323)
            self.text("Total Geral", 0.0, top + 2.380, 9.790, 5, "R", "LiberationSans-Bold")
            for col, left, width, fmt in TOTALS:
                self.text(fmt(last[col]), left, top + 2.117, width, 5, "R", "LiberationSans-Bold")
            self.line(top + 5.292)
        self.finish_page(last)
        return self.page


def main():
    db, limit, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    for name, file in (("LiberationSans", "LiberationSans-Regular.ttf"), ("LiberationSans-Bold", "LiberationSans-Bold.ttf"),
                       ("LiberationSans-Italic", "LiberationSans-Italic.ttf")):
        pdfmetrics.registerFont(TTFont(name, FONTS + file))
    start, cpu_start = time.perf_counter(), time.process_time()
    pages = Layout(None, 0).run(rows(db, limit))  # first pass: the page count
    c = canvas.Canvas(out, pagesize=(PAGE_W * MM, PAGE_H * MM), pageCompression=1)
    Layout(c, pages).run(rows(db, limit))
    c.save()
    print(f"{time.perf_counter() - start:.6f} {pages} {time.process_time() - cpu_start:.6f}")


if __name__ == "__main__":
    main()
