// VexloUtilsExt: the field names a query returns, for picking.
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/VexloUtilsExt.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ListControl.h"
#include "ui/MessageBox.h"

namespace designer::VexloUtilsExt {

namespace {

// Lists the names of the query's fields, run with a zero for every parameter.
void AddQueryFieldNames(ui::ListControl& list, std::string queryText, IVxDataSource& dataSource,
                        IVxQueryParameters* parameters) {
  // Receives one value per parameter, in the same order as the declarations built below.
  com::ComPtr<IVxValueList> values;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxValueList, &values));
  LONG parameterCount = 0;
  if (parameters) com::ThrowIfFailed(parameters->Count(&parameterCount));
  std::string declarations;
  for (LONG i = 1; i <= parameterCount; ++i) {
    com::ComPtr<IVxQueryParameter> parameter;
    com::ThrowIfFailed(parameters->Item(i, parameter.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(parameter->Name(&name));
    VARIANT_BOOL isText = VARIANT_FALSE;
    com::ThrowIfFailed(parameter->IsText(&isText));
    // A text parameter is declared by its bare name, any other with a colon after it. A text
    // parameter A and a non-text parameter B give "A,B:", and the query then ends in "#A,B:".
    declarations += (declarations.empty() ? "" : ",") + name.str() + (isText ? "" : ":");
    com::ThrowIfFailed(values->Add(com::Variant(int32_t{0})));
  }
  // A query without parameters is passed on unchanged.
  if (parameterCount > 0) queryText += "#" + declarations;
  com::ComPtr<IVxQueryCursor> cursor;
  com::ThrowIfFailed(
      dataSource.PrepareQuery(com::Bstr(queryText), cursor.ReleaseAndGetAddressOf()));
  // A successful call may still leave the pointer null, so this is checked apart from the result
  // code.
  if (!cursor) throw com::ComError(E_POINTER, "The query gave no cursor.");
  // The values must be in place before Execute runs the query.
  if (parameterCount > 0) com::ThrowIfFailed(cursor->SetParameterValues(values.Get()));
  com::ThrowIfFailed(cursor->Execute());
  // The field names come from the definition interface of the cursor just executed, so no rows
  // need to be read.
  const auto definition = cursor.As<IVxQueryDefinition>();
  if (!definition) throw com::ComError(E_NOINTERFACE, "The query cursor has no definition.");
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(definition->FieldNames(fields.ReleaseAndGetAddressOf()));
  LONG fieldCount = 0;
  com::ThrowIfFailed(fields->Count(&fieldCount));
  for (LONG i = 1; i <= fieldCount; ++i) {
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(fields->Item(i, field.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(field->Name(&name));
    list.AddItem(name.str());
  }
}

}  // namespace

// The list is cleared first, so a missing data source or an empty query leaves it empty. When a
// COM error occurs, its description is shown and any names already added remain. The query text is
// taken by value because the parameter declarations are appended to it.
void FillQueryFieldNames(ui::ListControl& list, std::string queryText, IVxDataSource* dataSource,
                         IVxQueryParameters* parameters) {
  list.Clear();
  if (!dataSource || queryText.empty()) return;
  try {
    AddQueryFieldNames(list, std::move(queryText), *dataSource, parameters);
  } catch (const com::ComError& failure) {
    ui::MsgBox(failure.Description(), ui::vbExclamation, failure.Source());
  }
}

}  // namespace designer::VexloUtilsExt
