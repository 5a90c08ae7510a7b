#pragma once
// A form of the form runtime: its controls, found by name without regard to case, and its
// drawing surface with its drawing log and its picture. Every failure (an unknown control, a
// control of another kind) throws RuntimeError, which reaches the error stop.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace tavimo::platform {

class DrawingLog;
struct DrawingOp;

enum class PictureFormat { Png, Svg, Pdf };

class Form {
 public:
  virtual ~Form() = default;

  virtual std::string_view name() const = 0;
  virtual Surface& surface() = 0;
  // Attaches a drawing log to the surface, which then records every operation in it (null
  // detaches it). The log must outlive its attachment.
  virtual void setDrawingLog(DrawingLog* log) = 0;
  // The surface's picture as a PNG file's bytes.
  virtual std::string pngBytes() const = 0;
  // The picture as a file's bytes, every pixel of the surface `scale` pixels wide (0 < scale <=
  // 8): PNG (at scale 1 and without a caption the same as pngBytes), SVG, or PDF of one page the
  // picture's size at 96 dpi. Texts are vector text in SVG and PDF. With its caption.
  virtual std::string pictureBytes(PictureFormat format, double scale) const = 0;
  // A line the surface's pictures carry where the layout's picture caption goes (in the band the
  // form's controls cover on the screen): the copy to the clipboard, pictureBytes and pictureOps,
  // never the surface itself. Empty, as a form starts: none.
  virtual void setPictureCaption(std::string_view caption) = 0;
  // What those pictures paint: the surface's operations since its last clear, then the caption's.
  virtual std::vector<DrawingOp> pictureOps() const = 0;
  // Several pictures of this surface, each the operations from a clear on (as a drawing log
  // records a chart, or pictureOps gives), as one PDF file of a page each, every page as
  // pictureBytes makes its one.
  virtual std::string pdfPages(const std::vector<std::vector<DrawingOp>>& pages,
                               double scale) const = 0;
  // What a screen reader is told of the surface's picture, which stands from the surface's row
  // `top` down (above it, the form's controls): its name and a description of what it shows.
  // Until it is first described the picture is not offered to screen readers at all.
  virtual void describePicture(std::string_view name, std::string_view description, int top) = 0;
  // Tells a screen reader at once what just changed, wherever the focus is in the form's window
  // (it would speak a change only at the focus): a chart drawn, the chart area emptied.
  virtual void announce(std::string_view words) = 0;

  // Edit boxes. The input limit counts code page 932 bytes and limits typing only: a text set
  // here is never cut.
  virtual std::string text(std::string_view control) const = 0;
  virtual void setText(std::string_view control, std::string_view text) = 0;
  virtual void setInputLimit(std::string_view control, int bytes) = 0;
  virtual int inputLimit(std::string_view control) const = 0;

  // Radio buttons. Setting one from the program runs no handler; switching one on switches the
  // others of its group off.
  virtual bool isOn(std::string_view control) const = 0;
  virtual void setOn(std::string_view control, bool on) = 0;

  // Font size of a control as a character height in pixels; face, weight and slant are kept.
  virtual void setFontSize(std::string_view control, int pixels) = 0;
  virtual int fontSize(std::string_view control) const = 0;

  // The tip shown while the pointer rests on the drawing surface at (x, y), in surface pixels;
  // an empty text shows none. Null: no tips.
  using SurfaceTip = std::function<std::string(int x, int y)>;
  virtual void setSurfaceTip(SurfaceTip tip) = 0;

  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isVisible() const = 0;
  virtual void setAlwaysOnTop(bool onTop) = 0;
  virtual bool isAlwaysOnTop() const = 0;
};

}  // namespace tavimo::platform
