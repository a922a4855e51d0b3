// The points of the point merge's provisional pass as plain values: an interface of this
// project's own between Fieldora and Calcora, published to no host. The pass's point setup
// container answers IProvisionalPointTable, and each coordinate it hands answers
// IProvisionalPoint with the place of its point in the table: the provisional coordinates method
// tells such points apart by place rather than by coordinate object and writes the positions it
// finds into the table, so that a large book's points need no coordinate object each.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

// A point's values: the position where `hasPosition`, the height where `hasHeight`.
struct ProvisionalPointValues {
  double easting = 0.0;
  double northing = 0.0;
  double height = 0.0;
  bool hasPosition = false;
  bool hasHeight = false;
};

struct IProvisionalPointTable : IUnknown {
  COM_INTERFACE_ID("{1DBD28C7-E526-4ED2-8CB8-A2DD7BB197DB}");
  // The points are at places 0 to count - 1.
  virtual HRESULT PointCount(int32_t* count) = 0;
  // E_INVALIDARG outside the table.
  virtual HRESULT PointValues(int32_t place, ProvisionalPointValues* values) = 0;
  // A position found for the point; its height where `height` is not null.
  virtual HRESULT SetPointPosition(int32_t place, double easting, double northing,
                                   const double* height) = 0;
};

// A coordinate of the table, answering as an ISurveyCoordinate of its point's values too.
struct IProvisionalPoint : IUnknown {
  COM_INTERFACE_ID("{68E2156D-DEFE-4299-A6B9-C49912FF66A8}");
  virtual HRESULT PointPlace(int32_t* place) = 0;
};
