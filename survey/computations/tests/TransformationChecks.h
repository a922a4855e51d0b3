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
#include "surveycore/SurveyCoordinate.h"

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

// What a 2-D transformation reads back.
struct PlaneParameters {
  double shiftX, shiftY, scale, rotation;
};

template <class I>
PlaneParameters ReadParameters(I* t) {
  PlaneParameters p{};
  EXPECT_EQ(t->ShiftX(&p.shiftX), S_OK);
  EXPECT_EQ(t->ShiftY(&p.shiftY), S_OK);
  EXPECT_EQ(t->Scale(&p.scale), S_OK);
  EXPECT_EQ(t->Rotation(&p.rotation), S_OK);
  return p;
}

inline void ExpectParameters(const PlaneParameters& actual, const PlaneParameters& expected,
                             double tolerance) {
  EXPECT_NEAR(actual.shiftX, expected.shiftX, tolerance);
  EXPECT_NEAR(actual.shiftY, expected.shiftY, tolerance);
  EXPECT_NEAR(actual.scale, expected.scale, tolerance);
  EXPECT_NEAR(actual.rotation, expected.rotation, tolerance);
}

// Null out pointers are refused by every parameter get.
template <class I>
void ExpectParameterGetsRefuseNull(I* t) {
  EXPECT_EQ(t->ShiftX(nullptr), E_POINTER);
  EXPECT_EQ(t->ShiftY(nullptr), E_POINTER);
  EXPECT_EQ(t->Scale(nullptr), E_POINTER);
  EXPECT_EQ(t->Rotation(nullptr), E_POINTER);
}

inline XY Apply(ITransformation* t, XY point) {
  double in[2] = {point.first, point.second}, out[2] = {};
  EXPECT_EQ(t->TransformPointsFF(0, 1, in, out), S_OK);
  return {out[0], out[1]};
}

inline void ExpectNear(XY actual, XY expected, double tolerance) {
  EXPECT_NEAR(actual.first, expected.first, tolerance);
  EXPECT_NEAR(actual.second, expected.second, tolerance);
}

// Runs the estimation from pairs `estimate` of `t` on the two point lists.
template <class I>
HRESULT EstimateFromPairs(I* t, HRESULT (I::*estimate)(int32_t, const double*, const double*),
                          const std::vector<XY>& source, const std::vector<XY>& target) {
  const std::vector<double> from = Flat(source), to = Flat(target);
  return (t->*estimate)(static_cast<int32_t>(source.size()), from.data(), to.data());
}

}  // namespace survey::testing
