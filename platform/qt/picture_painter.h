#pragma once
// Paints a drawing log's operations with QPainter at any scale: every pixel the drawing surface
// would set becomes a square `scale` pixels wide. Texts are painted from glyph masks (on a raster,
// the surface's own masks at scale 1) or from the font's outlines (for SVG, PDF and printers).

#include <QPainter>
#include <string>
#include <vector>

#include "platform/drawing_log.h"
#include "platform/glyphs.h"

namespace tavimo::platform::qt {

struct PaintOptions {
  double scale = 1;
  int width = 0, height = 0;      // the surface, in its own pixels: nothing is painted outside
  int back = 14;                  // the graphics colour of the surface before the operations
  std::string face;               // the face of every text (the log does not record it)
  GlyphSource* glyphs = nullptr;  // null: texts from outlines
};

// Paints at the painter's origin, in its current transformation.
void paintOps(QPainter& painter, const std::vector<DrawingOp>& ops, const PaintOptions& options);

// The operations on a new picture of ceil(width * scale) x ceil(height * scale) pixels.
QImage paintedImage(const std::vector<DrawingOp>& ops, const PaintOptions& options);

}  // namespace tavimo::platform::qt
