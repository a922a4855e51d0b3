#include "tables/InsertCursor.h"

#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "tables/ObjectClass.h"
#include "tables/Row.h"

namespace gdb {

InsertCursor::InsertCursor(com::ComPtr<ObjectClass> owner, bool buffered)
    : owner_(std::move(owner)), buffered_(buffered) {}

InsertCursor::~InsertCursor() {
  // Rows not flushed yet are written now; a failure here has no caller to reach.
  com::ComCall([&] { WritePending(); });
}

HRESULT InsertCursor::NextRow(IRow** row) {
  if (HRESULT hr = com::CheckOut(row); FAILED(hr)) return hr;
  return S_FALSE;
}

HRESULT InsertCursor::NextFeature(IFeature** feature) {
  if (HRESULT hr = com::CheckOut(feature); FAILED(hr)) return hr;
  return S_FALSE;
}

HRESULT InsertCursor::InsertRow(IRowBuffer* buffer, com::Variant* oid) {
  Row* row = AsRow(buffer);
  if (!row || row->Owner() != owner_.Get()) return E_INVALIDARG;
  return com::ComCall([&] {
    int32_t id = 0;
    if (buffered_) {
      id = lastOid_ = owner_->NextObjectId(lastOid_);
      pending_.push_back({id, row->Values(), row->ShapeGeometry()});
      if (pending_.size() >= kBufferSize) com::ThrowIfFailed(Flush());
    } else {
      id = owner_->WriteRow(0, row->Values(), row->ShapeGeometry(), false);
    }
    if (oid) *oid = com::Variant(id);
  });
}

HRESULT InsertCursor::InsertFeature(IFeatureBuffer* buffer, com::Variant* oid) {
  if (HRESULT hr = com::InjectedResult("IFeatureCursor.InsertFeature"); FAILED(hr)) return hr;
  return InsertRow(buffer, oid);
}

HRESULT InsertCursor::Flush() {
  return com::ComCall([&] {
    // A refused flush keeps its rows pending.
    com::ThrowIfInjected("IFeatureCursor.Flush");
    WritePending();
  });
}

void InsertCursor::WritePending() {
  std::vector<Pending> rows = std::move(pending_);
  pending_.clear();
  for (const Pending& p : rows) owner_->WriteRow(p.oid, p.values, p.shape.Get(), false);
  // Ids are drawn again after a flush, as other writers may have taken some.
  lastOid_ = 0;
}

}  // namespace gdb
