#pragma once
// The drawing surface of a form: a persistent raster with the runtime's drawing rules, text
// placed on the half-width grid by code page 932 width, text cells, and an optional drawing log.

#include <functional>
#include <string>

#include "platform/draw/drawing_log.h"
#include "platform/draw/glyphs.h"
#include "platform/draw/raster.h"
#include "platform/surface.h"

namespace tavimo::platform {

class Canvas : public Surface {
 public:
  struct Colors {
    int back = 14;  // graphics colour a clear fills with
    int fore = 0;   // graphics colour of a line drawn without one
    int text = 0;   // text colour number of printed text
    int fontPixels = 16;
    std::string face = "ＭＳ ゴシック";
  };

  // glyphs may be null: texts are then logged but not painted.
  Canvas(Raster& raster, GlyphSource* glyphs, Colors colors);

  void setLog(DrawingLog* log) { log_ = log; }
  // Called after the first change of the raster since it was last shown (the window schedules a
  // repaint): one notice for a whole drawing pass, not one for each operation.
  void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // The raster has been shown as it is: the next change notifies again.
  void shown() { notified_ = false; }

  // Halves go to the even pixel.
  static int pixel(double v);

  void clear() override;
  void line(double x1, double y1, double x2, double y2, int color) override;
  void line(double x1, double y1, double x2, double y2) override;
  void box(double x1, double y1, double x2, double y2, int color, bool filled) override;
  void point(double x, double y, int color) override;
  void text(double x, double y, std::string_view text, int color) override;
  void setFontSize(int pixels) override { fontPixels_ = pixels; }
  int fontSize() const override { return fontPixels_; }
  void setFontFace(std::string_view face) override { face_ = face; }
  void setTextColor(int textColor) override { textColor_ = textColor; }
  void locate(int column, int row) override { column_ = column, row_ = row; }
  void print(std::string_view text) override;

 private:
  // Paints the glyphs of text from (x, y); returns the width taken, in half-width cells.
  int paintText(double x, double y, std::string_view text, Rgb color);
  void touched() {
    if (notified_ || !changed_) return;
    notified_ = true;
    changed_();
  }

  Raster& raster_;
  GlyphSource* glyphs_;
  DrawingLog* log_ = nullptr;
  std::function<void()> changed_;
  bool notified_ = false;
  int back_, fore_, textColor_, fontPixels_;
  std::string face_;
  int column_ = 0, row_ = 0;
};

}  // namespace tavimo::platform
