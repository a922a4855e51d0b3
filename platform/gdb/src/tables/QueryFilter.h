// QueryFilter: holds a where clause (see WhereClause.h for what it may say).
#pragma once

#include "com/Object.h"
#include "com/OutParam.h"
#include "gdb/Classes.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class QueryFilter : public com::ComObject<IQueryFilter> {
 public:
  static constexpr GUID kClsid = kClsidQueryFilter;
  static constexpr const char* kDescription = "QueryFilter Class";

  HRESULT WhereClause(com::Bstr* where) override { return com::Out(where, where_); }
  HRESULT SetWhereClause(const com::Bstr& where) override {
    where_ = com::Bstr(where.str());
    return S_OK;
  }

 private:
  com::Bstr where_{""};
};

}  // namespace gdb
