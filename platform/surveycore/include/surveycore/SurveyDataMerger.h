// SurveyDataMerger: takes new survey objects of one survey, then writes them into the survey
// dataset in one go.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IGeometry;
struct IPoint;
struct ITrackCancel;

namespace surveycore {
// A survey point lies outside the domain of the dataset's spatial reference.
inline constexpr HRESULT kOutOfDomain = static_cast<HRESULT>(0x80040238u);

// What a point shows: its position and height, none where unknown.
struct PointValues {
  std::optional<double> easting, northing, height;
};

// A stored point that a new point of its name became (the merge flag), where the new point's
// coordinates give other values than the stored point showed: its name, what it showed (its
// position wherever a coordinate, a shot or a traverse placed it, and its height: the one computed
// for it, else its coordinates'), what the new coordinates give (the position of the first with
// one, the height of the first), and whether they now place it and give it its height, or the
// stored coordinates still do (surveycore/CoordinateRule.h, the new ones counting as the later).
struct MatchedPointChange {
  std::string name;
  PointValues stored, given;
  bool placesIt = false;
  bool raisesIt = false;
};
}  // namespace surveycore

struct ISurveyDataMerger : IUnknown {
  COM_INTERFACE_ID("{99ECE6A5-A434-11D4-91F8-00508B48AE82}");
  // The log that hears of every error (level 3); null for none.
  virtual HRESULT SetMessageLog(IUnknown* log) = 0;
  // Takes a new object of a survey of the dataset; handles count from 1.
  virtual HRESULT Add(IUnknown* object, int32_t* handle) = 0;
  // The object of a handle; E_INVALIDARG for an unknown handle.
  virtual HRESULT StoredObject(int32_t handle, IUnknown** object) = 0;
  // Stores every object added since the last merge, all or none: a point whose shape lies
  // outside the dataset's domain fails the merge with kOutOfDomain and nothing is stored.
  // A merged point takes the position of its first coordinate (role 3) with one as its shape.
  // With `flag` set, a new point whose survey holds a stored point of its name is that point:
  // its coordinates join the stored point's (surveycore/CoordinateRule.h) and its handle gives
  // the stored point; a height computed for the stored point gives way to theirs where they give
  // it its height. `limit` is accepted as callers give it; E_ABORT when the tracker says stop.
  virtual HRESULT Merge(VARIANT_BOOL flag, int32_t limit, ITrackCancel* tracker) = 0;
  // The errors of the last merge: their count and their texts, one per line.
  virtual HRESULT Errors(int32_t* count, com::Bstr* text) = 0;
};

// What the project's own importers ask of a merger beside ISurveyDataMerger.
struct ISurveyDataMergerRelations : IUnknown {
  COM_INTERFACE_ID("{3B7D2C91-6E4A-4F58-B1D0-8A2E5C7F9134}");
  // Relates `object`, a new survey object of the merger's dataset, in `role` (appended) to the
  // object of `handle`, as StoredObject and AddRelated would: a stored measurement or coordinate
  // is related by its id without being made again. E_INVALIDARG for an unknown handle.
  virtual HRESULT AddRelatedTo(IUnknown* object, int32_t handle, int32_t role) = 0;
  // Does for the points added since the last merge what Merge does before it stores them
  // (matched by name with `flag` set, each placed by its first coordinate part with one), and
  // stores nothing: their handles give the objects the next merge stores, so that a position a
  // caller gives them until then is written with them, once. A merge that fails or stops
  // takes back the positions of the parts.
  virtual HRESULT PlacePoints(VARIANT_BOOL flag) = 0;
  // The objects of `count` handles into `objects`, as StoredObject gives each in turn (null
  // where it fails; the first failure is answered): the stored points among them are read
  // together rather than one by one.
  virtual HRESULT StoredObjects(int32_t count, const int32_t* handles, IUnknown** objects) = 0;
  // The height each point of `count` handles shows into `heights` (NaN for none): its own, else
  // its coordinate part's, as its ISurveyCoordinate and Related give them. The stored parts'
  // heights are read together, and a point waiting as its values is not made again.
  // E_INVALIDARG for an unknown handle, with nothing given.
  virtual HRESULT ShownHeights(int32_t count, const int32_t* handles, double* heights) = 0;
  // The shape of the point of `handle`, as its ISurveyGraphicsObject gives it (null for none),
  // without making a point waiting as its values again.
  virtual HRESULT PointShape(int32_t handle, IGeometry** shape) = 0;
  // The coordinates and spatial reference of that shape, when it is a point, put into `point`, a
  // caller's (S_OK); S_FALSE, `point` unchanged, where there is none: a caller copying the shapes
  // of many points makes no point for each. E_POINTER for a null `point`.
  virtual HRESULT PointShapeInto(int32_t handle, IPoint* point) = 0;
  // The stored points the last PlacePoints matched whose values the new coordinates change, in
  // the order added: `count` of them at `*changes`, valid until the next PlacePoints.
  virtual HRESULT MatchedChanges(int32_t* count,
                                 const surveycore::MatchedPointChange** changes) = 0;
};
