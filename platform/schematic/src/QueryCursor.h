// QueryCursor: a query of a data source, prepared on the data source's open
// data. It keeps its parameters and their values and runs the text on Execute.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/Query.h"
#include "schematic/DataAccessInterfaces.h"

namespace gdb {
class DataSource;
}

namespace schematic {

class QueryCursor : public com::ComObject<IVxQueryCursor, IVxQueryDefinition> {
 public:
  // A cursor on `sql`; throws when the data cannot prepare it. A table's
  // cursor has its select-all text, and a stored query's text as SqlText.
  static com::ComPtr<QueryCursor> Prepare(std::shared_ptr<gdb::DataSource> data,
                                          const std::string& sql,
                                          const std::string& selectAllSql = {},
                                          const std::string& storedText = {});

  QueryCursor(std::shared_ptr<gdb::DataSource> data, gdb::Query query, std::string selectAllSql,
              std::string storedText);

  // IVxQueryCursor
  HRESULT Value(const com::Bstr& fieldName, com::Variant* value) override;
  HRESULT Parameters(IVxQueryParameters** parameters) override;
  HRESULT Execute() override;
  HRESULT Close() override;
  HRESULT SetParameterValues(IVxValueList* values) override;
  HRESULT MoveFirst() override;
  HRESULT MoveNext() override;
  HRESULT IsBeforeFirst(VARIANT_BOOL* beforeFirst) override;
  HRESULT IsAfterLast(VARIANT_BOOL* afterLast) override;

  // IVxQueryDefinition
  HRESULT FieldNames(IVxFieldNameList** names) override;
  HRESULT FieldTypes(IVxValueList** types) override;
  HRESULT SelectAllSql(com::Bstr* sql) override;
  HRESULT SqlText(com::Bstr* sql) override;
  HRESULT SetSql(const com::Bstr& sql, IVxQueryParameters* parameters) override;

 private:
  // The parameters the query's text declares: one a "?" marker, named and
  // typed by the declarations where given (else unnamed text).
  com::ComPtr<IVxQueryParameters> DeclaredParameters() const;
  // The values to bind: those of parameters that are not text read as numbers.
  std::vector<com::Variant> BoundValues() const;

  std::shared_ptr<gdb::DataSource> data_;
  gdb::Query query_;
  std::string selectAllSql_;
  std::string storedText_;
  com::ComPtr<IVxQueryParameters> parameters_;
  std::vector<com::Variant> values_;
};

}  // namespace schematic
