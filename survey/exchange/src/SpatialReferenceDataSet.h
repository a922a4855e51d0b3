// CSpatialReferenceDataSet: a set that holds the spatial reference of its coordinates (the
// coordinate set and the TL point set). It starts with an unknown coordinate system, or none when
// that cannot be made, and builds its schema after it.
#pragma once

#include <span>

#include "DataObjectSetBase.h"
#include "SetSpatialReference.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {

template <class OwnInterface>
class CSpatialReferenceDataSet : public CDataObjectSetBase<OwnInterface> {
 public:
  CSpatialReferenceDataSet(REFCLSID innerClass, REFCLSID elementClass, int32_t kind,
                           std::span<const FieldDefinition> schema)
      : CDataObjectSetBase<OwnInterface>(innerClass, elementClass, kind), schema_(schema) {}

  HRESULT FinalConstruct() override {
    spatialReference_ = NewUnknownCoordinateSystem();
    return this->BuildSchema(schema_);
  }

  HRESULT SpatialReference(ISpatialReference** reference) override {
    return HandOutSpatialReference(spatialReference_, reference);
  }
  // E_INVALIDARG for null. The reference is held at once, and stays held when a later step fails.
  HRESULT SetSpatialReference(ISpatialReference* reference) override {
    if (!reference) return E_INVALIDARG;
    spatialReference_ = reference;
    return ReferenceChanged(reference);
  }

 protected:
  // What a put does after holding the reference; its result is the put's.
  virtual HRESULT ReferenceChanged(ISpatialReference* /*reference*/) { return S_OK; }

 private:
  std::span<const FieldDefinition> schema_;
  com::ComPtr<ISpatialReference> spatialReference_;
};

}  // namespace survey
