// Draws a display list with QPainter: the one drawing routine that the
// screen, the printer, the PDF file and PNG images share.
#pragma once

#include "platform/report/page.h"

class QPainter;
class QImage;

namespace rpt {

/// Draws `page` with its top-left corner at the painter's origin, at
/// `pixels_per_mm` device pixels per millimetre (the painter's state is kept).
void PaintPage(QPainter& painter, const Page& page, double pixels_per_mm);

/// The page as an image at `dpi`, white paper.
QImage RenderPage(const Page& page, double dpi);

}  // namespace rpt
