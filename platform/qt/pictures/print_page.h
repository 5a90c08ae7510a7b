#pragma once
// A drawing surface's picture on a printer's page: one line of text at the top of the printable
// area, the picture below it as large as the rest takes it, keeping its proportions.

#include <QPrinter>
#include <QString>
#include <vector>

#include "platform/draw/drawing_log.h"
#include "platform/qt/pictures/picture_painter.h"

namespace tavimo::platform::qt {

// A4 landscape, the job named `document`.
void setUpPrinter(QPrinter& printer, const QString& document);

// Paints one page: the surface from its row `top` down. The options give the surface's size, back
// colour, face and glyph source (for the underscores' rule); their scale is replaced, and texts are
// printed as text, from the font's outlines.
void printPage(QPrinter& printer, const std::vector<DrawingOp>& ops, PaintOptions options,
               const QString& header, int top = 0);

// One page of several: a surface's operations (of the options' size) under its header line.
struct PrintedPage {
  std::vector<DrawingOp> ops;
  QString header;
};
// The pages in order, each painted as printPage paints its one.
void printPages(QPrinter& printer, const std::vector<PrintedPage>& pages, PaintOptions options,
                int top = 0);

}  // namespace tavimo::platform::qt
