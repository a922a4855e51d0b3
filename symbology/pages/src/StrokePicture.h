// A 16 x 16 monochrome picture of the page resources drawn with straight strokes: the pictures
// of the callout styles and of the chart orientations.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "win/Resources.h"

namespace symbology {

class StrokePicture {
 public:
  static constexpr win::LONG kSize = 16;

  explicit StrokePicture(win::UINT id)
      : resource_{id, kSize, kSize, 1, std::vector<uint32_t>(kSize * kSize, kPaper)} {}

  StrokePicture& Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Dot(x0, y0);
      if (x0 == x1 && y0 == y1) return *this;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += stepX;
      }
      if (twice <= dx) {
        error += dx;
        y0 += stepY;
      }
    }
  }
  // Strokes through the points in turn.
  StrokePicture& Path(std::vector<std::pair<int, int>> points) {
    for (size_t i = 1; i < points.size(); ++i)
      Line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
    return *this;
  }
  // Strokes the arc of radius `r` round (cx, cy) from the compass bearing `from` clockwise to
  // `to`, in degrees. The circle's pixels are found an eighth at a time and mirrored, so an arc
  // and its mirror image ink the same pixels.
  StrokePicture& Arc(int cx, int cy, int r, double from, double to) {
    constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    const auto dotOnArc = [&](int dx, int dy) {
      double bearing = std::atan2(dx, dy) * kDegreesPerRadian;
      if (bearing < 0) bearing += 360.0;
      if (bearing >= from && bearing <= to) Dot(cx + dx, cy - dy);
    };
    for (int x = r, y = 0, error = 1 - r; x >= y;) {
      for (const auto& [dx, dy] :
           {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
        dotOnArc(dx, dy);
      ++y;
      if (error < 0) {
        error += 2 * y + 1;
      } else {
        --x;
        error += 2 * (y - x) + 1;
      }
    }
    return *this;
  }
  win::BitmapResource Done() { return std::move(resource_); }

 private:
  static constexpr uint32_t kInk = 0x000000;
  static constexpr uint32_t kPaper = 0xFFFFFF;

  void Dot(int x, int y) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize)
      resource_.pixels[static_cast<size_t>(y * kSize + x)] = kInk;
  }

  win::BitmapResource resource_;
};

}  // namespace symbology
