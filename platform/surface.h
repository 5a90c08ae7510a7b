#pragma once
// What the program draws with: a form's persistent drawing surface.
//
// Coordinates are real numbers in pixels of the form's client area (x right, y down); the
// surface rounds them to the nearest pixel with halves to even. Lines include both end pixels,
// boxes both corners; a filled box is outlined and filled in one colour. Text drawn at a point
// has its top-left corner there and a transparent background. Texts are UTF-8.

#include <string_view>

namespace tavimo::platform {

class Surface {
 public:
  virtual ~Surface() = default;

  // Erases drawing and printed text alike, filling the surface with the back colour.
  virtual void clear() = 0;

  virtual void line(double x1, double y1, double x2, double y2, int color) = 0;
  // A line without a colour uses the form's fore colour.
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void box(double x1, double y1, double x2, double y2, int color, bool filled) = 0;
  virtual void point(double x, double y, int color) = 0;
  virtual void text(double x, double y, std::string_view text, int color) = 0;

  // Font size n: characters n pixels high, half-width ones n/2 wide. It also sets the text cells.
  virtual void setFontSize(int pixels) = 0;
  virtual int fontSize() const = 0;
  // The face of text drawn from now on; a face that is not installed falls back to the
  // Japanese gothic font.
  virtual void setFontFace(std::string_view face) = 0;

  // Text cells: one half-width character wide and one line high in the current font.
  virtual void setTextColor(int textColor) = 0;
  virtual void locate(int column, int row) = 0;
  // Prints at the cursor in the text colour, transparent, then moves to the next line.
  virtual void print(std::string_view text) = 0;
};

}  // namespace tavimo::platform
