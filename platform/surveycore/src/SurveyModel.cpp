/*
 * Builds the list of fields anew at each call from the registered Fields and Field classes:
 * PREFIX, then NAME, both text of length 50, in the order the array gives them.
 */
#include "SurveyModel.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"

namespace surveycore {

HRESULT SurveyModel::SurveyFields(IFields** fields) {
  if (HRESULT hr = com::CheckOut(fields); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<IFieldsEdit> list;
    com::ThrowIfFailed(com::CreateObject(gdb::kClsidFields, &list));
    for (const char* name : {"PREFIX", "NAME"}) {
      com::ComPtr<IFieldEdit> field;
      com::ThrowIfFailed(com::CreateObject(gdb::kClsidField, &field));
      com::ThrowIfFailed(field->SetName(name));
      com::ThrowIfFailed(field->SetType(gdb::kFieldString));
      com::ThrowIfFailed(field->SetLength(50));
      com::ThrowIfFailed(list->AddField(field.As<IField>().Get()));
    }
    // Reached only with both fields added, so a caller gets the whole list or none.
    return list.As<IFields>().CopyTo(fields);
  });
}

}  // namespace surveycore
