#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PageDialogGroups.h"

namespace symbology {
namespace {

constexpr win::LONG kCalloutPictureSize = 16;
constexpr uint32_t kCalloutInk = 0x000000;
constexpr uint32_t kCalloutPaper = 0xFFFFFF;

// A 16 x 16 monochrome picture drawn with straight strokes.
class CalloutPicture {
 public:
  explicit CalloutPicture(win::UINT id)
      : resource_{id, kCalloutPictureSize, kCalloutPictureSize, 1,
                  std::vector<uint32_t>(kCalloutPictureSize * kCalloutPictureSize, kCalloutPaper)} {
  }

  CalloutPicture& Line(int x0, int y0, int x1, int y1) {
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
  CalloutPicture& Path(std::vector<std::pair<int, int>> points) {
    for (size_t i = 1; i < points.size(); ++i)
      Line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
    return *this;
  }
  win::BitmapResource Done() { return std::move(resource_); }

 private:
  void Dot(int x, int y) {
    if (x >= 0 && x < kCalloutPictureSize && y >= 0 && y < kCalloutPictureSize)
      resource_.pixels[static_cast<size_t>(y * kCalloutPictureSize + x)] = kCalloutInk;
  }

  win::BitmapResource resource_;
};

}  // namespace

std::vector<win::BitmapResource> CalloutPictures() {
  std::vector<win::BitmapResource> pictures;
  // The line callout's leader styles.
  pictures.push_back(CalloutPicture(2010).Line(1, 8, 12, 8).Line(12, 2, 12, 14).Done());
  pictures.push_back(CalloutPicture(2011).Line(1, 14, 12, 4).Line(12, 2, 12, 14).Done());
  pictures.push_back(
      CalloutPicture(2012).Path({{1, 14}, {6, 8}, {12, 8}}).Line(12, 2, 12, 14).Done());
  pictures.push_back(
      CalloutPicture(2013).Line(1, 14, 10, 6).Path({{10, 14}, {10, 2}, {14, 2}}).Done());
  pictures.push_back(CalloutPicture(2014).Path({{1, 14}, {7, 6}, {14, 6}}).Done());
  pictures.push_back(CalloutPicture(2100)
                         .Line(13, 1, 13, 14)
                         .Path({{13, 4}, {9, 5}, {6, 8}, {4, 12}})
                         .Path({{2, 10}, {4, 13}, {6, 11}})
                         .Done());
  pictures.push_back(CalloutPicture(2101)
                         .Line(1, 2, 14, 2)
                         .Path({{10, 2}, {8, 5}, {7, 9}, {6, 13}})
                         .Path({{4, 11}, {6, 14}, {8, 11}})
                         .Done());
  // The balloon shapes: rectangle, rounded corners, oval.
  pictures.push_back(
      CalloutPicture(2025).Path({{1, 3}, {14, 3}, {14, 12}, {1, 12}, {1, 3}}).Done());
  pictures.push_back(
      CalloutPicture(2027)
          .Path({{3, 3}, {12, 3}, {14, 5}, {14, 10}, {12, 12}, {3, 12}, {1, 10}, {1, 5}, {3, 3}})
          .Done());
  pictures.push_back(CalloutPicture(2023)
                         .Path({{5, 3},
                                {10, 3},
                                {13, 4},
                                {14, 6},
                                {14, 9},
                                {13, 11},
                                {10, 12},
                                {5, 12},
                                {2, 11},
                                {1, 9},
                                {1, 6},
                                {2, 4},
                                {5, 3}})
                         .Done());
  return pictures;
}

}  // namespace symbology
