// Row: a row or feature of a class, stored or still a buffer (object id -1).
// Values are checked against their fields as they are put.
#pragma once

#include <vector>

#include "com/Object.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class ObjectClass;

class Row : public com::ComObject<IRow>, public IFeature, public IFeatureBuffer {
 public:
  Row(com::ComPtr<ObjectClass> owner, int32_t oid, std::vector<com::Variant> values,
      com::ComPtr<IGeometry> shape);

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT Value(int32_t index, com::Variant* value) override;
  HRESULT SetValue(int32_t index, const com::Variant& value) override;
  HRESULT Fields(IFields** fields) override;
  HRESULT OID(int32_t* oid) override;
  HRESULT Table(ITable** table) override;
  HRESULT Store() override;
  HRESULT Delete() override;
  HRESULT Shape(IGeometry** shape) override;
  HRESULT SetShape(IGeometry* shape) override;

  // The row's own IRow (it has a second one through IFeature).
  IRow* AsIRow() { return static_cast<com::ComObject<IRow>*>(this); }
  ObjectClass* Owner() const { return owner_.Get(); }
  const std::vector<com::Variant>& Values() const { return values_; }
  IGeometry* ShapeGeometry() const { return shape_.Get(); }

 protected:
  // Rows of feature classes are features.
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  com::ComPtr<ObjectClass> owner_;
  int32_t oid_;
  std::vector<com::Variant> values_;
  com::ComPtr<IGeometry> shape_;
};

// A row of this library behind any of its interfaces, or null.
Row* AsRow(IUnknown* object);

}  // namespace gdb
