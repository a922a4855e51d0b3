/*
 * Steps a prepared statement one row per call and has the owning class turn each result into a
 * row, which NextFeature hands out as a feature.
 */
#include "tables/SearchCursor.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "tables/ObjectClass.h"
#include "tables/Row.h"

namespace gdb {

SearchCursor::SearchCursor(com::ComPtr<ObjectClass> owner, Statement statement)
    : owner_(std::move(owner)), statement_(std::move(statement)) {}

HRESULT SearchCursor::NextRow(IRow** row) {
  if (HRESULT hr = com::CheckOut(row); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    // Once the end is reached the statement is not stepped again, and further calls keep answering
    // S_FALSE.
    if (done_ || !statement_.Step()) {
      done_ = true;
      return S_FALSE;
    }
    *row = owner_->ReadRow(statement_).Detach()->AsIRow();
    return S_OK;
  });
}

HRESULT SearchCursor::NextFeature(IFeature** feature) {
  if (HRESULT hr = com::CheckOut(feature); FAILED(hr)) return hr;
  com::ComPtr<IRow> row;
  HRESULT hr = NextRow(row.ReleaseAndGetAddressOf());
  // Passes on S_FALSE at the end as well as errors; row is null in both cases.
  if (hr != S_OK) return hr;
  return row->QueryInterface(IFeature::kIid, reinterpret_cast<void**>(feature));
}

}  // namespace gdb
