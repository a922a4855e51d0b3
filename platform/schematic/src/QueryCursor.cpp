/*
 * Runs a prepared query for callers that see it as a cursor and as a definition. Prepare compiles
 * the text and wraps the resulting query. SetParameterValues only stores values; Execute converts
 * them, binds them and runs the query, so values set later count from the next Execute on. SetSql
 * swaps in another query and drops the values and stored text that belonged to the former one.
 */
#include "QueryCursor.h"

#include "ListClasses.h"
#include "Member.h"
#include "ValueLists.h"
#include "gdb/DataSource.h"
#include "gdb/ResultCodes.h"

namespace schematic {

com::ComPtr<QueryCursor> QueryCursor::Prepare(std::shared_ptr<gdb::DataSource> data,
                                              const std::string& sql,
                                              const std::string& selectAllSql,
                                              const std::string& storedText) {
  // Must come before the object is made, because that call moves `data` away. A text that cannot
  // be prepared throws here, before a cursor exists.
  gdb::Query query = data->Prepare(sql);
  com::ComPtr<QueryCursor> cursor;
  com::ThrowIfFailed(
      com::MakeObject(&cursor, std::move(data), std::move(query), selectAllSql, storedText));
  return cursor;
}

// `parameters_` is declared after `query_` and so is initialised after it; DeclaredParameters()
// reads the member `query_`, which must already hold the query moved in.
QueryCursor::QueryCursor(std::shared_ptr<gdb::DataSource> data, gdb::Query query,
                         std::string selectAllSql, std::string storedText)
    : data_(std::move(data)),
      query_(std::move(query)),
      selectAllSql_(std::move(selectAllSql)),
      storedText_(std::move(storedText)),
      parameters_(DeclaredParameters()) {}

// The number of markers decides the length of the list, not the number of declarations. With 3
// markers and 1 declaration, index 0 takes the declaration and indexes 1 and 2 take a default one.
com::ComPtr<IVxQueryParameters> QueryCursor::DeclaredParameters() const {
  const auto& declared = query_.DeclaredParameters();
  auto list = NewList<VxQueryParameters>();
  for (int i = 0; i < query_.ParameterCount(); ++i) {
    auto at = static_cast<size_t>(i);
    gdb::DeclaredParameter parameter =
        at < declared.size() ? declared[at] : gdb::DeclaredParameter{};
    com::ThrowIfFailed(list->Add(NewQueryParameter(parameter.name, parameter.isText).Get()));
  }
  return com::ComPtr<IVxQueryParameters>(list.Get());
}

// Gives one value for each stored value, even when the parameter count differs, and leaves a
// mismatch for the query to deal with. The parameter list is read anew on each call; SetSql keeps
// the caller's own list, so later changes to that list are seen here.
std::vector<com::Variant> QueryCursor::BoundValues() const {
  auto parameters = ListItems<IVxQueryParameter>(parameters_.Get());
  std::vector<com::Variant> bound;
  for (size_t i = 0; i < values_.size(); ++i) {
    // Stays true for a value beyond the last parameter, so such a value is bound unchanged.
    VARIANT_BOOL isText = VARIANT_TRUE;
    com::Bstr name;
    if (i < parameters.size()) {
      com::ThrowIfFailed(parameters[i]->IsText(&isText));
      com::ThrowIfFailed(parameters[i]->Name(&name));
    }
    com::Variant value = values_[i];
    // Only strings need converting: "12" becomes the double 12, while a value that is already a
    // number, or is empty, passes as it is.
    if (!isText && value.vt == VT_BSTR) {
      com::Variant number;
      if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
        throw com::ComError(gdb::kTypeMismatch,
                            "The value '" + value.bstrVal.str() + "' of the parameter '" +
                                name.str() + "' is not a number.",
                            "Schematic");
      value = number;
    }
    bound.push_back(value);
  }
  return bound;
}

HRESULT QueryCursor::Value(const com::Bstr& fieldName, com::Variant* value) {
  return Member("IVxQueryCursor.Value", [&] {
    com::RequireOut(value);
    *value = query_.Value(fieldName.str());
  });
}

HRESULT QueryCursor::Parameters(IVxQueryParameters** parameters) {
  return Member("IVxQueryCursor.Parameters", [&] { return PutObject(parameters, parameters_); });
}

HRESULT QueryCursor::Execute() {
  return Member("IVxQueryCursor.Execute", [&] {
    // The conversion runs before the query is touched, so a text that is not a number throws with
    // the query's earlier bindings still in place.
    query_.SetParameterValues(BoundValues());
    query_.Execute();
  });
}

HRESULT QueryCursor::Close() {
  return Member("IVxQueryCursor.Close", [&] { query_.Close(); });
}

HRESULT QueryCursor::SetParameterValues(IVxValueList* values) {
  return Member("IVxQueryCursor.SetParameterValues", [&] {
    std::vector<com::Variant> given;
    LONG count = 0;
    // A null list leaves the count at 0 and so clears the stored values.
    if (values) com::ThrowIfFailed(values->Count(&count));
    // List items are counted from 1, unlike the vector.
    for (LONG i = 1; i <= count; ++i) {
      com::Variant value;
      com::ThrowIfFailed(values->Item(i, &value));
      given.push_back(value);
    }
    // Replaced only once the whole list has been read; a failing Item call leaves the earlier
    // values as they were.
    values_ = std::move(given);
  });
}

HRESULT QueryCursor::MoveFirst() {
  return Member("IVxQueryCursor.MoveFirst", [&] { query_.MoveFirst(); });
}

HRESULT QueryCursor::MoveNext() {
  return Member("IVxQueryCursor.MoveNext", [&] { query_.MoveNext(); });
}

HRESULT QueryCursor::IsBeforeFirst(VARIANT_BOOL* beforeFirst) {
  return Member("IVxQueryCursor.IsBeforeFirst",
                [&] { PutBool(beforeFirst, query_.IsBeforeFirst()); });
}

HRESULT QueryCursor::IsAfterLast(VARIANT_BOOL* afterLast) {
  return Member("IVxQueryCursor.IsAfterLast", [&] { PutBool(afterLast, query_.IsAfterLast()); });
}

HRESULT QueryCursor::FieldNames(IVxFieldNameList** names) {
  return Member("IVxQueryDefinition.FieldNames", [&] {
    com::RequireOut(names);
    *names = FieldNameListOf(query_.FieldNames()).Detach();
  });
}

HRESULT QueryCursor::FieldTypes(IVxValueList** types) {
  return Member("IVxQueryDefinition.FieldTypes", [&] {
    com::RequireOut(types);
    com::ComPtr<VxValueList> list;
    // The list stays owned by `list` until all types are added, so a failure on the way releases
    // it and hands nothing out.
    com::ThrowIfFailed(com::MakeObject(&list));
    for (int32_t type : query_.FieldTypes()) com::ThrowIfFailed(list->Add(com::Variant(type)));
    *types = list.Detach();
  });
}

HRESULT QueryCursor::SelectAllSql(com::Bstr* sql) {
  return Member("IVxQueryDefinition.SelectAllSql", [&] { PutText(sql, selectAllSql_); });
}

HRESULT QueryCursor::SqlText(com::Bstr* sql) {
  // The stored text wins over the text that was prepared, until SetSql clears it.
  return Member("IVxQueryDefinition.SqlText",
                [&] { PutText(sql, storedText_.empty() ? query_.SqlText() : storedText_); });
}

HRESULT QueryCursor::SetSql(const com::Bstr& sql, IVxQueryParameters* parameters) {
  return Member("IVxQueryDefinition.SetSql", [&] {
    // Prepared first, since a bad text throws here and leaves the current query, values and
    // parameters untouched.
    gdb::Query query = data_->Prepare(sql.str());
    query_.Close();
    query_ = std::move(query);
    storedText_.clear();
    values_.clear();
    // Needs the new `query_` in place, because DeclaredParameters() reads its markers. A given
    // list is kept by reference and not checked against the markers.
    parameters_ = parameters ? com::ComPtr<IVxQueryParameters>(parameters) : DeclaredParameters();
  });
}

}  // namespace schematic
