// The SVG writer's texts: one group for each size and colour, except where joining a group would
// put a text under one drawn before it; characters escaped, each with its x.

#include "platform/qt/pictures/svg_picture.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/qt/base/fonts.h"

namespace tavimo::platform::qt {
namespace {

TextRun run(double x, double y, Rgb color, std::u32string chars) {
  TextRun t;
  t.size = 16, t.color = color, t.x = x, t.y = y, t.chars = chars;
  for (size_t i = 0; i < chars.size(); ++i) t.cells.push_back(int(i)), t.widths.push_back(1);
  return t;
}

// The texts of the SVG in order, each with its group's fill.
std::vector<std::string> textsWithFills(const std::string& svg) {
  std::vector<std::string> found;
  const std::regex group(R"re(<g font-size="16" fill="(#[0-9a-f]{6})">\n((<text[^\n]*\n)*)</g>)re");
  const std::regex text(R"re(<text x="([^"]*)" y="\d+">([^<]*)</text>)re");
  for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
    const std::string body = (*g)[2];
    for (std::sregex_iterator t(body.begin(), body.end(), text); t != end; ++t)
      found.push_back((*g)[1].str() + " " + (*t)[2].str() + " @" + (*t)[1].str());
  }
  return found;
}

TEST(SvgPicture, TextsShareAGroupOfTheirStyleUnlessADifferentOneLiesBetween) {
  installFontSubstitutions();
  const Rgb red{255, 0, 0}, blue{0, 0, 255};
  PictureLayer layer;
  layer.texts = {run(0, 0, red, U"ab"), run(0, 40, blue, U"c"), run(0, 80, red, U"d&<"),
                 run(0, 40, red, U"e")};  // over the blue "c": after it
  const PaintOptions options{.scale = 1, .width = 100, .height = 120, .face = "ＭＳ ゴシック"};
  const std::string svg = svgPicture({layer}, options);
  EXPECT_EQ(textsWithFills(svg),
            (std::vector<std::string>{"#ff0000 ab @0 8", "#ff0000 d&amp;&lt; @0 8 16",
                                      "#0000ff c @0", "#ff0000 e @0"}))
      << svg;
  EXPECT_NE(svg.find(R"(width="100px" height="120px" viewBox="0 0 100 120")"), std::string::npos);
}

}  // namespace
}  // namespace tavimo::platform::qt
