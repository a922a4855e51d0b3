/*
 * Draws the small pictures for the callout choices from line strokes and returns them as bitmap
 * resources, each under its own number. Every picture is built by one chain: the number opens it,
 * Line and Path add strokes, and Done yields the finished resource. The coordinates used run from
 * 1 to 14 in both directions.
 */
#include <vector>

#include "PageDialogGroups.h"
#include "StrokePicture.h"

namespace symbology {

std::vector<win::BitmapResource> CalloutPictures() {
  std::vector<win::BitmapResource> pictures;
  // The line callout's leader styles.
  pictures.push_back(StrokePicture(2010).Line(1, 8, 12, 8).Line(12, 2, 12, 14).Done());
  pictures.push_back(StrokePicture(2011).Line(1, 14, 12, 4).Line(12, 2, 12, 14).Done());
  // The leader bends at (6, 8): a slanted part, then a flat one up to the upright rule at x = 12.
  pictures.push_back(
      StrokePicture(2012).Path({{1, 14}, {6, 8}, {12, 8}}).Line(12, 2, 12, 14).Done());
  pictures.push_back(
      StrokePicture(2013).Line(1, 14, 10, 6).Path({{10, 14}, {10, 2}, {14, 2}}).Done());
  pictures.push_back(StrokePicture(2014).Path({{1, 14}, {7, 6}, {14, 6}}).Done());
  // Three strokes: a straight edge, a curve that starts on it at (13, 4), and an arrowhead whose
  // tip lies just past the curve's end.
  pictures.push_back(StrokePicture(2100)
                         .Line(13, 1, 13, 14)
                         .Path({{13, 4}, {9, 5}, {6, 8}, {4, 12}})
                         .Path({{2, 10}, {4, 13}, {6, 11}})
                         .Done());
  pictures.push_back(StrokePicture(2101)
                         .Line(1, 2, 14, 2)
                         .Path({{10, 2}, {8, 5}, {7, 9}, {6, 13}})
                         .Path({{4, 11}, {6, 14}, {8, 11}})
                         .Done());
  // The balloon shapes: rectangle, rounded corners, oval.
  pictures.push_back(StrokePicture(2025).Path({{1, 3}, {14, 3}, {14, 12}, {1, 12}, {1, 3}}).Done());
  // Path does not close itself here: the first point is repeated at the end. Each corner is cut by
  // two units, as from (12, 3) to (14, 5).
  pictures.push_back(
      StrokePicture(2027)
          .Path({{3, 3}, {12, 3}, {14, 5}, {14, 10}, {12, 12}, {3, 12}, {1, 10}, {1, 5}, {3, 3}})
          .Done());
  // Twelve corners approximate the oval, within the same bounds as the other two shapes: 1 to 14
  // across and 3 to 12 down.
  pictures.push_back(StrokePicture(2023)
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
