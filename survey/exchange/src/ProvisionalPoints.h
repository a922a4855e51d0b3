// ProvisionalPoints: the points of a provisional pass as plain values, one row a point (its survey
// point, position and height), and the coordinate objects the pass hands Calcora's method for
// them: views of a row made when asked for, each answering IProvisionalPoint with its row, so
// that a large book's points need no coordinate object each (see
// survey/types/ProvisionalPointTable.h). The rows live in a spill file behind a window: a large
// book has a row per shot, added in order and read back setup by setup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/ProvisionalPointTable.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

class MergeRecords;

class ProvisionalPoints {
 public:
  static constexpr uint32_t kNoRecord = UINT32_MAX;
  // 32 bytes, the flags beside the values: a large book has a row per shot.
  struct Point {
    double easting = 0.0;  // where hasPosition
    double northing = 0.0;
    double height = 0.0;  // where hasHeight
    // The row of the survey point's merge record (its merger holds the point, made again when
    // asked for); kNoRecord for a mark.
    uint32_t record = kNoRecord;
    bool hasPosition : 1 = false;
    bool hasHeight : 1 = false;
    bool placed : 1 = false;      // it has a position of its own (a shape, or a mark's)
    bool named : 1 = false;       // its coordinate gives the survey point's name
    bool heightRead : 1 = false;  // a placed one's stored height, read once

    ProvisionalPointValues Values() const {
      return {easting, northing, height, hasPosition, hasHeight};
    }
  };
  static_assert(sizeof(Point) == 32);

  // The spatial reference of every point's coordinate.
  void SetReference(ISpatialReference* reference) { reference_ = reference; }
  // The merge records the rows name; they stay while the table does.
  void SetRecords(const MergeRecords* records) { records_ = records; }
  // The row of a new point.
  uint32_t Add(uint32_t record, bool named, std::optional<std::pair<double, double>> position);
  // The survey point of the row's record; null for a mark.
  com::ComPtr<IUnknown> SurveyPoint(uint32_t row) const;
  // A row's values by copy, and over them (rows below size()).
  Point Get(uint32_t row) const { return points_.Get(row); }
  void Set(uint32_t row, const Point& point) { points_.Set(row, point); }
  size_t size() const { return size_; }
  ISpatialReference* Reference() const { return reference_.Get(); }
  // The rows without a position of their own lose what a computation gave them, for another.
  void ForgetComputed();

 private:
  // The rows being added and the stations they are sighted from.
  static constexpr size_t kWindowPages = 64;

  surveycore::SpillCells<Point> points_{kWindowPages};
  uint32_t size_ = 0;
  com::ComPtr<ISpatialReference> reference_;
  const MergeRecords* records_ = nullptr;
};

// The coordinate objects of the rows, a few kept for reuse: the method lets a target's go before
// it asks for the next.
class ProvisionalPointViews {
 public:
  explicit ProvisionalPointViews(std::shared_ptr<ProvisionalPoints> points);
  ~ProvisionalPointViews();
  ProvisionalPointViews(const ProvisionalPointViews&) = delete;
  ProvisionalPointViews& operator=(const ProvisionalPointViews&) = delete;

  // A coordinate object of the row; null when none can be made.
  com::ComPtr<ISurveyCoordinate> ViewOf(uint32_t row);
  ProvisionalPoints& Points() const { return *points_; }

 private:
  class View;
  // The method holds a station's, its target's and its point setup's.
  static constexpr size_t kKept = 4;

  std::shared_ptr<ProvisionalPoints> points_;
  std::vector<com::ComPtr<View>> views_;
};

}  // namespace survey
