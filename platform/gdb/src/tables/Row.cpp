/*
 * Holds one row in memory, as object id, field values and shape, and passes it to the owning class
 * to be written or deleted. Value and SetValue find a field by its index in the owner's schema,
 * then take the id and the geometry from their own members and the rest from the value list. Edits
 * stay in memory until Store sends them through WriteRow. The sign of the object id separates
 * stored rows from buffers and decides between update and insert.
 */
#include "tables/Row.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/ResultCodes.h"
#include "geometry/GeometryInterfaces.h"
#include "tables/ObjectClass.h"

namespace gdb {

// The pointer comes back without a reference of its own, so the caller must keep the object alive
// while using it. Another implementation of IRow fails the cast and gives null.
Row* AsRow(IUnknown* object) {
  com::ComPtr<IRow> row;
  if (!object || FAILED(com::QueryTo(object, &row))) return nullptr;
  return dynamic_cast<Row*>(row.Get());
}

Row::Row(com::ComPtr<ObjectClass> owner, int32_t oid, std::vector<com::Variant> values,
         com::ComPtr<IGeometry> shape)
    : owner_(std::move(owner)), oid_(oid), values_(std::move(values)), shape_(std::move(shape)) {}

HRESULT Row::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (!owner_->Schema().IsFeatureClass()) return E_NOINTERFACE;
  if (iid == IFeature::kIid)
    *ppv = static_cast<IFeature*>(this);
  else if (iid == IFeatureBuffer::kIid)
    *ppv = static_cast<IFeatureBuffer*>(this);
  if (!*ppv) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT Row::Value(int32_t index, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  const TableSchema& schema = owner_->Schema();
  if (index < 0 || static_cast<size_t>(index) >= schema.fields.size()) return E_INVALIDARG;
  int32_t type = schema.fields[static_cast<size_t>(index)].type;
  // An unstored row has no positive id, so its id field reads as Null rather than -1.
  if (type == kFieldOID) {
    *value = oid_ > 0 ? com::Variant(oid_) : com::Variant::Null();
  } else if (type == kFieldGeometry) {
    *value = shape_ ? com::Variant(static_cast<IUnknown*>(shape_.Get())) : com::Variant::Null();
  } else {
    return VariantCopy(value, &values_[static_cast<size_t>(index)]);
  }
  return S_OK;
}

HRESULT Row::SetValue(int32_t index, const com::Variant& value) {
  return com::ComCall([&]() -> HRESULT {
    const TableSchema& schema = owner_->Schema();
    if (index < 0 || static_cast<size_t>(index) >= schema.fields.size()) return E_INVALIDARG;
    int32_t type = schema.fields[static_cast<size_t>(index)].type;
    if (type == kFieldOID)
      return com::ComError(E_INVALIDARG, "The object id cannot be set", "Geodatabase").Report();
    if (type == kFieldGeometry) {
      // A Null value leaves this pointer null, and SetShape then clears the shape.
      com::ComPtr<IGeometry> geometry;
      if (value.vt == VT_UNKNOWN && value.punkVal)
        com::ThrowIfFailed(com::QueryTo(value.punkVal.Get(), &geometry));
      return SetShape(geometry.Get());
    }
    // Throws before the assignment, so a refused value leaves the old one in place.
    owner_->CheckValue(index, value);
    values_[static_cast<size_t>(index)] = value;
    return S_OK;
  });
}

HRESULT Row::Fields(IFields** fields) {
  return owner_->Fields(fields);
}

HRESULT Row::OID(int32_t* oid) {
  return com::Out(oid, oid_);
}

HRESULT Row::Table(ITable** table) {
  if (HRESULT hr = com::CheckOut(table); FAILED(hr)) return hr;
  *table = static_cast<ITable*>(owner_.Get());
  (*table)->AddRef();
  return S_OK;
}

HRESULT Row::Store() {
  // Keeping the returned id makes the next Store an update: a buffer with -1 that is inserted as 7
  // later updates row 7.
  return com::ComCall([&] { oid_ = owner_->WriteRow(oid_, values_, shape_.Get(), oid_ > 0); });
}

HRESULT Row::Delete() {
  if (oid_ <= 0) return E_UNEXPECTED;
  return com::ComCall([&] {
    owner_->DeleteRow(oid_);
    // Reached only if DeleteRow did not throw. A second Delete then fails, while Store would
    // insert the kept values as a new row.
    oid_ = -1;
  });
}

HRESULT Row::Shape(IGeometry** shape) {
  return com::Out(shape, shape_);
}

// The row keeps a copy, so later changes of the caller's geometry do not reach it.
HRESULT Row::SetShape(IGeometry* shape) {
  return com::ComCall([&]() -> HRESULT {
    if (!shape) {
      shape_ = nullptr;
      return S_OK;
    }
    int32_t type = 0;
    com::ThrowIfFailed(shape->GeometryType(&type));
    if (type != owner_->Schema().shapeType)
      return com::ComError(kTypeMismatch, "The shape's geometry type does not suit the class",
                           "Geodatabase")
          .Report();
    com::ComPtr<IClone> source, copy;
    com::ThrowIfFailed(com::QueryTo(shape, &source));
    com::ThrowIfFailed(source->Clone(copy.ReleaseAndGetAddressOf()));
    com::ComPtr<IGeometry> geometry;
    com::ThrowIfFailed(copy.As(&geometry));
    // Replaced last, so a failed type check or clone keeps the previous shape.
    shape_ = geometry;
    return S_OK;
  });
}

}  // namespace gdb
