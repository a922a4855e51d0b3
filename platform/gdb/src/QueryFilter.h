// QueryFilter: holds a where clause (see WhereClause.h for what it may say).
#pragma once

#include "com/Object.h"
#include "gdb/Classes.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class QueryFilter : public com::ComObject<IQueryFilter> {
 public:
  static constexpr GUID kClsid = kClsidQueryFilter;
  static constexpr const char* kDescription = "QueryFilter Class";

  HRESULT WhereClause(com::Bstr* where) override {
    if (!where) return E_POINTER;
    *where = where_;
    return S_OK;
  }
  HRESULT SetWhereClause(const com::Bstr& where) override {
    where_ = com::Bstr(where.str());
    return S_OK;
  }

 private:
  com::Bstr where_{""};
};

}  // namespace gdb
