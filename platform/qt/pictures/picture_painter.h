#pragma once
// Paints a drawing log's operations with QPainter at any scale: every pixel the drawing surface
// would set becomes a square `scale` pixels wide. Texts are painted from glyph masks (on a raster,
// the surface's own masks at scale 1) or from the font's outlines (for PDF and printers: each text
// one run of glyphs, each glyph in its cell).

#include <QFontMetrics>
#include <QPainter>
#include <string>
#include <vector>

#include "platform/draw/drawing_log.h"
#include "platform/draw/glyphs.h"
#include "platform/draw/picture_layers.h"

namespace tavimo::platform::qt {

struct PaintOptions {
  double scale = 1;
  int width = 0, height = 0;      // the surface, in its own pixels: nothing is painted outside
  int back = 14;                  // the graphics colour of the surface before the operations
  std::string face;               // the face of every text (the log does not record it)
  GlyphSource* glyphs = nullptr;  // the masks of texts and of the underscores' rule; null: neither
  bool outlines = false;          // texts from the font's outlines, scaled by the painter
};

// Where character i of a text is drawn from the font's outlines: its baseline's left end, the glyph
// centred in its cell as the masks are.
QPoint glyphOrigin(const TextRun& run, size_t i, const QFontMetrics& metrics);

// The operations' layers, for these options.
std::vector<PictureLayer> layersOf(const std::vector<DrawingOp>& ops, const PaintOptions& options);

// Paints at the painter's origin, in its current transformation.
void paintOps(QPainter& painter, const std::vector<DrawingOp>& ops, const PaintOptions& options);
void paintLayers(QPainter& painter, const std::vector<PictureLayer>& layers,
                 const PaintOptions& options);

// The operations on a new picture of ceil(width * scale) x ceil(height * scale) pixels.
QImage paintedImage(const std::vector<DrawingOp>& ops, const PaintOptions& options);

}  // namespace tavimo::platform::qt
