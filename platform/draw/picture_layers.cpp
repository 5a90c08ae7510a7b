#include "platform/draw/picture_layers.h"

#include <algorithm>

#include "platform/draw/canvas.h"
#include "platform/draw/raster.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace tavimo::platform {

namespace {

// Gathers the shapes of the current layer on a raster of colour numbers: a pixel holds 0 where
// no shape of the layer set it, else 1 + the colour's place in the palette (in its blue byte).
class LayerBuilder {
 public:
  explicit LayerBuilder(const LayerSource& source)
      : source_(source), marks_(source.width, source.height, Rgb{}) {}

  void clear(int color) {
    // Everything before is covered.
    layers_.clear();
    current_ = {};
    marks_.fill(mark(graphicsColor(color)));
    shapes_ = true;
  }
  void line(int x1, int y1, int x2, int y2, int color) {
    beginShape();
    marks_.line(x1, y1, x2, y2, mark(graphicsColor(color)));
  }
  void box(int x1, int y1, int x2, int y2, int color, bool filled) {
    beginShape();
    if (filled)
      marks_.fillBox(x1, y1, x2, y2, mark(graphicsColor(color)));
    else
      marks_.frame(x1, y1, x2, y2, mark(graphicsColor(color)));
  }
  void point(int x, int y, int color) {
    beginShape();
    marks_.set(x, y, mark(graphicsColor(color)));
  }

  // As the surface places a text: each character in its cell of the half-width grid.
  void text(double x, double y, int size, Rgb color, const std::string& text) {
    TextRun run;
    run.size = size, run.color = color, run.x = x, run.y = y;
    int cells = 0;
    for (size_t i = 0; i < text.size();) {
      const char32_t c = decodeNext(text, i);
      const int w = cp932::width(c);
      if (c == U'_' && source_.glyphs) {
        // The rule is the glyph's own pixels, set as the surface sets them.
        const int left = Canvas::pixel(x + cells * (size / 2.0));
        const int right = Canvas::pixel(x + (cells + w) * (size / 2.0));
        const Glyph& g = source_.glyphs->glyph(source_.face, size, right - left, c);
        beginShape();
        marks_.blend(left, Canvas::pixel(y), g.width, g.height, g.mask.data(), mark(color));
      } else if (c != U'_') {
        run.chars.push_back(c);
        run.cells.push_back(cells);
        run.widths.push_back(w);
      }
      cells += w;
    }
    const bool blank = std::all_of(run.chars.begin(), run.chars.end(),
                                   [](char32_t c) { return c == U' ' || c == U'\u3000'; });
    if (!blank) current_.texts.push_back(std::move(run));
  }

  std::vector<PictureLayer> finish() {
    endLayer();
    return std::move(layers_);
  }

 private:
  Rgb mark(Rgb color) {
    auto found = std::find(palette_.begin(), palette_.end(), color);
    if (found == palette_.end()) found = palette_.insert(palette_.end(), color);
    return {0, 0, static_cast<std::uint8_t>(found - palette_.begin() + 1)};
  }

  // A shape drawn after a text goes over it: into a new layer.
  void beginShape() {
    if (!current_.texts.empty()) endLayer();
    shapes_ = true;
  }

  void endLayer() {
    if (shapes_) {
      current_.fills = fills();
      marks_.fill(Rgb{});
      shapes_ = false;
    }
    if (!current_.fills.empty() || !current_.texts.empty()) layers_.push_back(std::move(current_));
    current_ = {};
  }

  // The marked pixels as rectangles: the runs of one colour along each row, a run that
  // repeats the one above it exactly making that rectangle taller.
  std::vector<PixelFill> fills() const {
    std::vector<PixelFill> byColor(palette_.size());
    for (size_t i = 0; i < palette_.size(); ++i) byColor[i].color = palette_[i];
    struct Open {
      int x, width;
      unsigned color;
      size_t rect;
    };
    std::vector<Open> above, here;
    const int w = marks_.width();
    for (int y = 0; y < marks_.height(); ++y) {
      const std::uint32_t* row = marks_.data() + static_cast<size_t>(y) * w;
      size_t next = 0;  // the first run above that may still continue
      for (int x = 0; x < w;) {
        const unsigned color = row[x] & 0xFF;
        const int start = x;
        while (x < w && (row[x] & 0xFF) == color) ++x;
        if (color == 0) continue;
        while (next < above.size() && above[next].x < start) ++next;
        auto& rects = byColor[color - 1].rects;
        if (next < above.size() && above[next].x == start && above[next].width == x - start &&
            above[next].color == color) {
          ++rects[above[next].rect].height;
          here.push_back(above[next]);
        } else {
          here.push_back({start, x - start, color, rects.size()});
          rects.push_back({start, y, x - start, 1});
        }
      }
      std::swap(above, here);
      here.clear();
    }
    std::erase_if(byColor, [](const PixelFill& f) { return f.rects.empty(); });
    return byColor;
  }

  const LayerSource& source_;
  Raster marks_;
  std::vector<Rgb> palette_;
  std::vector<PictureLayer> layers_;
  PictureLayer current_;
  bool shapes_ = false;  // the layer has shapes on marks_
};

}  // namespace

std::vector<PictureLayer> pictureLayers(const std::vector<DrawingOp>& ops,
                                        const LayerSource& source) {
  LayerBuilder layers(source);
  layers.clear(source.back);
  for (const auto& op : ops) {
    switch (op.kind) {
      case DrawingOp::Kind::Clear:
        layers.clear(op.color);
        break;
      case DrawingOp::Kind::Line:
        layers.line(op.x1, op.y1, op.x2, op.y2, op.color);
        break;
      case DrawingOp::Kind::Box:
        layers.box(op.x1, op.y1, op.x2, op.y2, op.color, op.filled);
        break;
      case DrawingOp::Kind::Point:
        layers.point(op.x1, op.y1, op.color);
        break;
      case DrawingOp::Kind::Text:
        layers.text(op.x1, op.y1, op.size, graphicsColor(op.color), op.text);
        break;
      case DrawingOp::Kind::Print:
        layers.text(op.x1 * (op.size / 2.0), static_cast<double>(op.y1 * op.size), op.size,
                    textColor(op.color), op.text);
        break;
    }
  }
  return layers.finish();
}

}  // namespace tavimo::platform
