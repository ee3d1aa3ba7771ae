"""The file-size peer: the export-sales layout drawn with cairo (pycairo).

The same pagination and texts as reportlab_peer.py (its Layout is reused),
drawn through a small canvas that speaks cairo: Liberation Sans through
fontconfig, embedded by cairo as subsets. Prints "seconds pages cpu-seconds".
Run with Debian's /usr/bin/python3:
    cairo_peer.py DATABASE ROWS OUT.pdf
"""
import os
import sys
import time

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reportlab_peer as peer  # noqa: E402  (the layout, not ReportLab's canvas)

FACES = {
    "LiberationSans": (cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL),
    "LiberationSans-Bold": (cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD),
    "LiberationSans-Italic": (cairo.FONT_SLANT_ITALIC, cairo.FONT_WEIGHT_NORMAL),
}


class CairoCanvas:
    """The part of ReportLab's canvas the layout uses, over a cairo PDF surface (y grows upwards)."""

    def __init__(self, out):
        self.height = peer.PAGE_H * peer.MM
        self.surface = cairo.PDFSurface(out, peer.PAGE_W * peer.MM, self.height)
        self.ctx = cairo.Context(self.surface)

    def setFont(self, name, size):
        slant, weight = FACES[name]
        self.ctx.select_font_face("Liberation Sans", slant, weight)
        self.ctx.set_font_size(size)

    def drawString(self, x, y, s):
        self.ctx.move_to(x, self.height - y)
        self.ctx.show_text(s)

    def drawRightString(self, x, y, s):
        self.drawString(x - self.ctx.text_extents(s).x_advance, y, s)

    def drawCentredString(self, x, y, s):
        self.drawString(x - self.ctx.text_extents(s).x_advance / 2, y, s)

    def setLineWidth(self, w):
        self.ctx.set_line_width(w)

    def line(self, x1, y1, x2, y2):
        self.ctx.move_to(x1, self.height - y1)
        self.ctx.line_to(x2, self.height - y2)
        self.ctx.stroke()

    def setFillColorRGB(self, r, g, b):
        self.ctx.set_source_rgb(r, g, b)

    def rect(self, x, y, w, h, stroke=0, fill=1):
        self.ctx.rectangle(x, self.height - y - h, w, h)
        self.ctx.fill()

    def showPage(self):
        self.ctx.show_page()

    def save(self):
        self.surface.finish()


def main():
    db, limit, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    start, cpu_start = time.perf_counter(), time.process_time()
    pages = peer.Layout(None, 0).run(peer.rows(db, limit))  # first pass: the page count
    c = CairoCanvas(out)
    peer.Layout(c, pages).run(peer.rows(db, limit))
    c.save()
    print(f"{time.perf_counter() - start:.6f} {pages} {time.process_time() - cpu_start:.6f}")


if __name__ == "__main__":
    main()
