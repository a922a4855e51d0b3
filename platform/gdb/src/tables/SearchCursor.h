// SearchCursor: the rows or features a query filter selects, in object id order.
#pragma once

#include "com/Object.h"
#include "gdb/Database.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class ObjectClass;

class SearchCursor : public com::ComObject<ICursor, IFeatureCursor> {
 public:
  SearchCursor(com::ComPtr<ObjectClass> owner, Statement statement);

  HRESULT NextRow(IRow** row) override;
  HRESULT InsertRow(IRowBuffer*, com::Variant*) override { return E_NOTIMPL; }
  HRESULT NextFeature(IFeature** feature) override;
  HRESULT InsertFeature(IFeatureBuffer*, com::Variant*) override { return E_NOTIMPL; }
  HRESULT Flush() override { return S_OK; }

 private:
  com::ComPtr<ObjectClass> owner_;
  Statement statement_;
  bool done_ = false;
};

}  // namespace gdb
