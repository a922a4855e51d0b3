// Test support for the transformations: the ITransformation operations they do not carry out, and
// identical points as geometry points and as survey coordinates, made through their classes.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/SurveyCoordinate.h"

namespace survey::testing {

using XY = std::pair<double, double>;

// Every ITransformation operation but TransformPointsFF answers `expected` and writes nothing.
inline void ExpectOtherOperationsAnswer(ITransformation* t, HRESULT expected) {
  double d[2] = {1, 2};
  int32_t n[2] = {1, 2};
  EXPECT_EQ(t->TransformMeasuresFF(0, 1, d, d), expected);
  EXPECT_EQ(t->TransformMeasuresFI(0, 1, d, n), expected);
  EXPECT_EQ(t->TransformMeasuresIF(0, 1, n, d), expected);
  EXPECT_EQ(t->TransformMeasuresII(0, 1, n, n), expected);
  EXPECT_EQ(t->TransformPointsFI(0, 1, d, n), expected);
  EXPECT_EQ(t->TransformPointsIF(0, 1, n, d), expected);
  EXPECT_EQ(t->TransformPointsII(0, 1, n, n), expected);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(n[0], 1);
}

inline com::ComPtr<IPoint> MakePoint(XY xy) {
  com::ComPtr<IPoint> point;
  EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
  point->PutCoords(xy.first, xy.second);
  return point;
}

inline com::ComPtr<ISurveyCoordinate> MakeCoordinate(com::Variant easting, com::Variant northing) {
  com::ComPtr<ISurveyCoordinate> coordinate;
  EXPECT_EQ(com::CreateObject(CLSID_SurveyCoordinate, &coordinate), S_OK);
  coordinate->SetEasting(easting);
  coordinate->SetNorthing(northing);
  return coordinate;
}

// The raw pointers of `held`, as the estimations take them (a null entry stays null).
template <class I>
std::vector<I*> Raw(const std::vector<com::ComPtr<I>>& held) {
  std::vector<I*> raw;
  for (const auto& p : held) raw.push_back(p.Get());
  return raw;
}

// (x, y) pairs as one array of doubles.
inline std::vector<double> Flat(const std::vector<XY>& points) {
  std::vector<double> flat;
  for (const XY& p : points) flat.insert(flat.end(), {p.first, p.second});
  return flat;
}

}  // namespace survey::testing
