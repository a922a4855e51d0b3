/*
 * Passes the operations of a coordinate on to the data object inside. A method hands its arguments
 * and a member pointer to Forward, which finds the inner object's interface and calls the
 * operation there, so no coordinate value is kept in this class. CopyFrom differs in that it makes
 * two such calls, one for the coordinate and one for its accuracy.
 */
#include "TLCoordData.h"

#include <utility>

namespace survey {

// The interface is asked of the controlling unknown and not taken from `this`: a call through this
// object's own interface would land in the same override again and recurse. Arguments go on
// unchecked, so a null pointer is left to the operation to judge.
template <class I, class Operation, class... Args>
HRESULT CTLCoordData::Forward(Operation operation, Args&&... args) {
  com::ComPtr<I> inner;
  // The query's own failure code is dropped for E_FAIL. On success `inner` holds a reference until
  // the operation has returned.
  if (FAILED(com::QueryTo(ControllingUnknown(), &inner))) return E_FAIL;
  return (inner.Get()->*operation)(std::forward<Args>(args)...);
}

using C = ISurveyCoordinate;

// The accuracy operations are reached through ISurveyCoordinate too, which has them from
// IStdDevSurveyCoordinate, so a single interface serves these puts and gets.
HRESULT CTLCoordData::SetStdDevPosition(const com::Variant& v) {
  return Forward<C>(&C::SetStdDevPosition, v);
}
HRESULT CTLCoordData::StdDevPosition(com::Variant* v) {
  return Forward<C>(&C::StdDevPosition, v);
}
HRESULT CTLCoordData::SetStdDevHeight(const com::Variant& v) {
  return Forward<C>(&C::SetStdDevHeight, v);
}
HRESULT CTLCoordData::StdDevHeight(com::Variant* v) {
  return Forward<C>(&C::StdDevHeight, v);
}
HRESULT CTLCoordData::SetM0(const com::Variant& v) {
  return Forward<C>(&C::SetM0, v);
}
HRESULT CTLCoordData::M0(com::Variant* v) {
  return Forward<C>(&C::M0, v);
}
HRESULT CTLCoordData::SetQxx(const com::Variant& v) {
  return Forward<C>(&C::SetQxx, v);
}
HRESULT CTLCoordData::Qxx(com::Variant* v) {
  return Forward<C>(&C::Qxx, v);
}
HRESULT CTLCoordData::SetQxy(const com::Variant& v) {
  return Forward<C>(&C::SetQxy, v);
}
HRESULT CTLCoordData::Qxy(com::Variant* v) {
  return Forward<C>(&C::Qxy, v);
}
HRESULT CTLCoordData::SetQxz(const com::Variant& v) {
  return Forward<C>(&C::SetQxz, v);
}
HRESULT CTLCoordData::Qxz(com::Variant* v) {
  return Forward<C>(&C::Qxz, v);
}
HRESULT CTLCoordData::SetQyy(const com::Variant& v) {
  return Forward<C>(&C::SetQyy, v);
}
HRESULT CTLCoordData::Qyy(com::Variant* v) {
  return Forward<C>(&C::Qyy, v);
}
HRESULT CTLCoordData::SetQyz(const com::Variant& v) {
  return Forward<C>(&C::SetQyz, v);
}
HRESULT CTLCoordData::Qyz(com::Variant* v) {
  return Forward<C>(&C::Qyz, v);
}
HRESULT CTLCoordData::SetQzz(const com::Variant& v) {
  return Forward<C>(&C::SetQzz, v);
}
HRESULT CTLCoordData::Qzz(com::Variant* v) {
  return Forward<C>(&C::Qzz, v);
}

// Unlike the methods above, this one queries for IStdDevSurveyCoordinate itself, so it depends on
// the inner object answering that identifier.
HRESULT CTLCoordData::CopyStdDevFrom(IStdDevSurveyCoordinate* other) {
  using S = IStdDevSurveyCoordinate;
  return Forward<S>(&S::CopyStdDevFrom, other);
}

HRESULT CTLCoordData::GetObjectIDs(int32_t* objectID, int32_t* classID) {
  return Forward<C>(&C::GetObjectIDs, objectID, classID);
}
HRESULT CTLCoordData::SpatialReference(ISpatialReference** reference) {
  return Forward<C>(&C::SpatialReference, reference);
}
HRESULT CTLCoordData::SetDate(const com::Variant& v) {
  return Forward<C>(&C::SetDate, v);
}
HRESULT CTLCoordData::Date(com::Variant* v) {
  return Forward<C>(&C::Date, v);
}
HRESULT CTLCoordData::SetEasting(const com::Variant& v) {
  return Forward<C>(&C::SetEasting, v);
}
HRESULT CTLCoordData::Easting(com::Variant* v) {
  return Forward<C>(&C::Easting, v);
}
HRESULT CTLCoordData::SetNorthing(const com::Variant& v) {
  return Forward<C>(&C::SetNorthing, v);
}
HRESULT CTLCoordData::Northing(com::Variant* v) {
  return Forward<C>(&C::Northing, v);
}
HRESULT CTLCoordData::SetHeight(const com::Variant& v) {
  return Forward<C>(&C::SetHeight, v);
}
HRESULT CTLCoordData::Height(com::Variant* v) {
  return Forward<C>(&C::Height, v);
}

// If the accuracy step fails, its own code is returned and the values copied by the first step
// stay. If the first step fails, the accuracy is not touched.
HRESULT CTLCoordData::CopyFrom(ISurveyCoordinate* other) {
  if (FAILED(Forward<C>(&C::CopyFrom, other))) return E_FAIL;
  return CopyStdDevFrom(other);
}

}  // namespace survey
