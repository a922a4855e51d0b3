// The data sets of an SDR import and the points and coordinates the records make in them.
#include "com/ClassRegistry.h"
#include "survey/converters/FileText.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataSets.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/Locale.h"

namespace survey::sdr {
namespace {

constexpr CLSID kSdrSetClasses[] = {CLSID_TLPointDataSet, CLSID_TLCoordDataSet,
                                    CLSID_TLQMXMeasDataSet, CLSID_TLQMXSetupDataSet};

}  // namespace

HRESULT SdrReader::GetDataSet(int32_t kind, com::ComPtr<IDataObjectSet>* set) {
  if (kind < kSdrPointSet || kind > kSdrSetupSet) return E_INVALIDARG;
  com::ComPtr<IDataObjectSet>& kept = dataSets_[kind - 1];
  if (!kept) {
    com::ComPtr<IDataObjectSet> made;
    if (FAILED(com::CreateObject(kSdrSetClasses[kind - 1], &made)) || !made || !container ||
        FAILED(container->AddDataSet(made.Get())))
      return E_UNEXPECTED;
    if (kind == kSdrCoordinateSet) {
      com::ComPtr<ICoordDataSet> coordinates;
      if (FAILED(made.As(&coordinates)) ||
          FAILED(coordinates->SetSpatialReference(targetSpatialReference.Get())))
        return E_FAIL;
    }
    kept = made;
  }
  *set = kept;
  return S_OK;
}

HRESULT SdrReader::CreateCoordinateObject(com::ComPtr<IDataObject>* object) {
  com::ComPtr<IDataObjectSet> set;
  if (FAILED(GetDataSet(kSdrCoordinateSet, &set))) return E_UNEXPECTED;
  if (FAILED(set->CreateDataObject(object->ReleaseAndGetAddressOf())) || !*object)
    return E_UNEXPECTED;
  return S_OK;
}

HRESULT SdrReader::FindOrCreatePoint(std::string_view name, com::ComPtr<IDataObject>* point,
                                     bool* found) {
  if (!point || !found) return E_INVALIDARG;
  *found = true;
  std::string converted;
  const std::optional<std::string_view> text =
      converters::FileTextAsUtf8(name, utf8_, win::GetACP(), converted);
  if (!text) return E_FAIL;
  if (const com::ComPtr<IDataObject>* known = points_.Find(*text)) {
    *point = *known;
    return S_OK;
  }
  *found = false;
  com::ComPtr<IDataObjectSet> set;
  if (FAILED(GetDataSet(kSdrPointSet, &set))) return E_FAIL;
  com::ComPtr<IDataObject> made;
  if (FAILED(set->CreateDataObject(made.ReleaseAndGetAddressOf())) || !made) return E_FAIL;
  com::ComPtr<ITLSurveyPoint> named;
  if (FAILED(made.As(&named)) || FAILED(named->SetName(*text))) return E_UNEXPECTED;
  if (currentDate != 0) named->SetDate(com::Variant(currentDate));
  points_.Add(*text, made);
  *point = made;
  return S_OK;
}

}  // namespace survey::sdr
