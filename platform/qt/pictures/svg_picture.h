#pragma once
// A picture's layers as an SVG drawing, written here rather than by Qt's SVG generator: each
// layer's pixels of one colour are one path, and each text is one <text> element whose x list
// keeps every character in its cell, so a reader finds its words whole.

#include <string>
#include <vector>

#include "platform/draw/picture_layers.h"
#include "platform/qt/pictures/picture_painter.h"

namespace tavimo::platform::qt {

// The picture is ceil(width * scale) x ceil(height * scale) pixels, its user units pixels.
std::string svgPicture(const std::vector<PictureLayer>& layers, const PaintOptions& options);

}  // namespace tavimo::platform::qt
