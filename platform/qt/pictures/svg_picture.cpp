/*
 * Writes layers as SVG text, appended piece by piece to one string. finish writes the head and an
 * outer group with the font family and the scale, then each layer's fills and texts in painting
 * order, and closes the group. Coordinates inside the group are unscaled surface pixels. Text
 * positions come from glyphOrigin, the same function the outline painter uses, so both place
 * characters alike.
 */
#include "platform/qt/pictures/svg_picture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/qt/base/fonts.h"
#include "platform/text/utf8.h"

namespace tavimo::platform::qt {

namespace {

// Good for one picture: finish moves the text out of the writer.
class SvgWriter {
 public:
  explicit SvgWriter(const PaintOptions& o) : o_(o) {}

  // Rectangles (2,3) of 4 x 1 and (10,3) of 2 x 1 become M2 3h4v1h-4zm8 0h2v1h-2z. The first move
  // is absolute, and the later ones are differences, which keeps the numbers short.
  void fill(const PixelFill& f) {
    out_ += "<path fill=\"";
    color(f.color);
    out_ += "\" d=\"";
    // Each rectangle moves from the last one's corner, where its `z` left the pen.
    int x = 0, y = 0;
    for (const auto& r : f.rects) {
      out_ += &r == &f.rects.front() ? 'M' : 'm';
      number(r.x - x), out_ += ' ', number(r.y - y);
      out_ += 'h', number(r.width), out_ += 'v', number(r.height), out_ += "h-", number(r.width);
      out_ += 'z';
      x = r.x, y = r.y;
    }
    out_ += "\"/>\n";
  }

  // The layer's texts, one group for each size and colour. A text joins its style's group only
  // where no text of a later group covers it, so every text still lies over those drawn before.
  void texts(const std::vector<TextRun>& runs) {
    struct Group {
      int size;
      Rgb color;
      std::vector<const TextRun*> runs;
    };
    std::vector<Group> groups;
    for (const auto& run : runs) {
      Group* joined = nullptr;
      // From the newest group back, since joining a group puts the text under all groups after it.
      // With red A, blue B and then red C, C joins A's group if it misses B. If it overlaps B the
      // search stops there and C opens a third group, or B would cover it.
      for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        if (g->size == run.size && g->color == run.color) {
          joined = &*g;
          break;
        }
        if (std::any_of(g->runs.begin(), g->runs.end(),
                        [&](const TextRun* other) { return overlap(*other, run); }))
          break;
      }
      // Adding a group may move the others in memory, so the pointer is used for this text only.
      // The runs pointed to are the caller's and stay put.
      if (!joined) joined = &groups.emplace_back(Group{run.size, run.color, {}});
      joined->runs.push_back(&run);
    }
    for (const auto& g : groups) {
      out_ += "<g font-size=\"";
      number(g.size);
      out_ += "\" fill=\"";
      color(g.color);
      out_ += "\">\n";
      for (const TextRun* run : g.runs) text(*run);
      out_ += "</g>\n";
    }
  }

  std::string finish(const std::vector<PictureLayer>& layers) {
    // Rounded as in paintedImage, so both pictures have the same size. The view box is in these
    // scaled pixels: at scale 2 a surface 640 wide gives 1280, and x 100 inside the group lands at
    // 200.
    const int width = static_cast<int>(std::ceil(o_.width * o_.scale));
    const int height = static_cast<int>(std::ceil(o_.height * o_.scale));
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    head += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
            "px\" height=\"" + std::to_string(height) + "px\" viewBox=\"0 0 " +
            std::to_string(width) + " " + std::to_string(height) +
            "\" xml:space=\"preserve\">\n<title>Tavimo</title>\n";
    // The family the face is drawn in here, so that a reader with the same fonts matches it.
    const QString family =
        QFontInfo(pixelFont(QString::fromStdString(o_.face), 16)).family().toHtmlEscaped();
    head += "<g font-family=\"" + family.toStdString() + "\"";
    if (o_.scale != 1) {
      char scale[32];
      // to_chars writes a point whatever the locale, and the shortest digits that read back as the
      // same number: 1.5 stays 1.5.
      const auto end = std::to_chars(scale, scale + sizeof scale, o_.scale).ptr;
      head += " transform=\"scale(" + std::string(scale, end) + ")\"";
    }
    head += ">\n";
    out_ = std::move(head);
    for (const auto& layer : layers) {
      for (const auto& f : layer.fills) fill(f);
      texts(layer.texts);
    }
    out_ += "</g>\n</svg>\n";
    return std::move(out_);
  }

 private:
  // The boxes of the cells the texts take (a line of the taller font's height, at most).
  static bool overlap(const TextRun& a, const TextRun& b) {
    // A text of size 16 at y 32 takes the rows 32 to 56. It must have at least one character, as
    // its last cell is looked up by size() - 1. Boxes that only touch at an edge do not intersect.
    const auto box = [](const TextRun& t) {
      return QRectF(QPointF(t.left(0), t.y),
                    QPointF(t.right(t.chars.size() - 1), t.y + t.size * 1.5));
    };
    return box(a).intersects(box(b));
  }

  // Each character written gets one number in the x list. One that is left out gets neither, so
  // the two stay in step. The baseline depends on the row and the font alone and is the same for
  // all of them.
  void text(const TextRun& run) {
    const QFontMetrics& metrics = metricsAt(run.size);
    std::string xs, chars;
    int baseline = 0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
      const char32_t c = run.chars[i];
      if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF) continue;  // not allowed in XML
      const QPoint at = glyphOrigin(run, i, metrics);
      baseline = at.y();
      if (!xs.empty()) xs += ' ';
      appendNumber(xs, at.x());
      if (c == U'&')
        chars += "&amp;";
      else if (c == U'<')
        chars += "&lt;";
      else if (c == U'>')
        chars += "&gt;";
      else
        chars += encodeUtf8(c);
    }
    // Nothing left to show, so no empty element is written.
    if (chars.empty()) return;
    out_ += "<text x=\"" + xs + "\" y=\"";
    number(baseline);
    out_ += "\">" + chars + "</text>\n";
  }

  // Made once for each size; the reference survives later additions to the map.
  const QFontMetrics& metricsAt(int size) {
    auto found = metrics_.find(size);
    if (found == metrics_.end())
      found = metrics_.emplace(size, QFontMetrics(pixelFont(QString::fromStdString(o_.face), size)))
                  .first;
    return found->second;
  }

  // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11.
  static void appendNumber(std::string& s, int n) {
    char digits[16];
    s.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  }
  void number(int n) { appendNumber(out_, n); }
  // Two hex digits a channel, high half first: 255, 128, 0 gives #ff8000.
  void color(Rgb c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '#';
    for (const std::uint8_t v : {c.r, c.g, c.b}) out_ += kHex[v >> 4], out_ += kHex[v & 15];
  }

  const PaintOptions& o_;
  std::string out_;
  std::map<int, QFontMetrics> metrics_;
};

}  // namespace

std::string svgPicture(const std::vector<PictureLayer>& layers, const PaintOptions& options) {
  return SvgWriter(options).finish(layers);
}

}  // namespace tavimo::platform::qt
