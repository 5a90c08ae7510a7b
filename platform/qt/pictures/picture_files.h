#pragma once
// A painted picture as a file's bytes: PNG, SVG (written by svg_picture) and PDF (QPdfWriter).

#include <QImage>
#include <string>
#include <vector>

#include "platform/draw/drawing_log.h"
#include "platform/qt/pictures/picture_painter.h"

namespace tavimo::platform::qt {

std::string pngOf(const QImage& image);
// The operations as vector drawing, texts as text in the options' face (the glyph source gives
// only the underscores' rule): an SVG whose user units are the picture's pixels, a PDF of one page
// that size at 96 dpi.
std::string svgOf(const std::vector<DrawingOp>& ops, const PaintOptions& options);
std::string pdfOf(const std::vector<DrawingOp>& ops, const PaintOptions& options);
// Several pictures of one size as one PDF file, a page each, each page as pdfOf makes its one.
std::string pdfOfPages(const std::vector<std::vector<DrawingOp>>& pages,
                       const PaintOptions& options);

}  // namespace tavimo::platform::qt
