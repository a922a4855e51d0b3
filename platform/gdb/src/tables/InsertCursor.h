// InsertCursor: inserts rows or features. A buffered cursor hands out object
// ids at once and writes the rows on Flush, when its buffer is full, and
// when it is released.
#pragma once

#include <vector>

#include "com/Object.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class ObjectClass;

class InsertCursor : public com::ComObject<ICursor, IFeatureCursor> {
 public:
  InsertCursor(com::ComPtr<ObjectClass> owner, bool buffered);
  ~InsertCursor() override;

  HRESULT NextRow(IRow** row) override;
  HRESULT InsertRow(IRowBuffer* buffer, com::Variant* oid) override;
  HRESULT NextFeature(IFeature** feature) override;
  HRESULT InsertFeature(IFeatureBuffer* buffer, com::Variant* oid) override;
  HRESULT Flush() override;

 private:
  struct Pending {
    int32_t oid;
    std::vector<com::Variant> values;
    com::ComPtr<IGeometry> shape;
  };
  static constexpr size_t kBufferSize = 1000;

  // Writes the pending rows; throws ComError.
  void WritePending();

  com::ComPtr<ObjectClass> owner_;
  bool buffered_;
  int32_t lastOid_ = 0;  // the id the last buffered row drew since the last flush
  std::vector<Pending> pending_;
};

}  // namespace gdb
