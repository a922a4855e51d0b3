#include "survey/converters/ConverterFieldUnits.h"

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "survey/common/UidConversion.h"
#include "surveycore/DataSetSchema.h"

namespace survey::converters {

HRESULT SetFieldUnit(IDataObjectSet* set, const char* field, IScalarReference* unit,
                     REFGUID category) {
  com::ComPtr<IDataSetSchema> schema;
  com::ComPtr<IClassIdentifier> categoryId;
  int32_t index = -1;
  HRESULT hr = com::QueryTo(set, &schema);
  if (SUCCEEDED(hr)) hr = schema->FindField(field, &index);
  if (SUCCEEDED(hr)) hr = com::CreateObject(com::ClassIdentifier::kClsid, &categoryId);
  if (SUCCEEDED(hr)) hr = GuidToUID(categoryId.Get(), category);
  if (SUCCEEDED(hr)) hr = schema->SetFieldScalarReference(index, unit, categoryId.Get());
  return hr;
}

}  // namespace survey::converters
