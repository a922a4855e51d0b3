/*
 * Builds the format object with its two export templates and hands out the unit choices one at a
 * time. FinalConstruct makes both templates before it appends either, then finishes the base
 * construction. Next fills the unit table on demand through BuildUnitTable and walks it with a
 * cursor that Reset puts back before the first entry; the table itself is kept.
 */
#include "SDRSurveyFormat.h"

#include "MarlixStrings.h"
#include "SDRFormatTemplate.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "survey/common/ServerModule.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"

namespace survey::sdr {
namespace {

// The parameter keys of the unit choices; the coordinate writer reads key 7.
constexpr int32_t kUnitChoiceKeys[] = {1, 7, 8};
// The highest decimal count, itself included: 2 units, 3 keys and 7 counts (0 to 6) give 42
// entries.
constexpr int32_t kMostUnitChoiceDecimals = 6;

HRESULT MakeBuiltInTemplate(win::UINT nameId, win::UINT descriptionId, SdrFormatType type,
                            com::ComPtr<ISurveyFormatTemplate>* made) {
  com::ComPtr<SDRFormatTemplate> item;
  if (FAILED(com::MakeObject(&item))) return E_FAIL;
  const win::HMODULE texts = ResourceModule();
  item->SetName(win::LoadString(texts, nameId));
  item->SetDescription(win::LoadString(texts, descriptionId));
  item->SetDirection(kExportTemplate);
  item->SetFormatType(type);
  *made = item.As<ISurveyFormatTemplate>();
  return S_OK;
}

}  // namespace

HRESULT SDRSurveyFormat::FinalConstruct() {
  com::ComPtr<ISurveyFormatTemplate> sdr33, sdr2x;
  if (FAILED(MakeBuiltInTemplate(kTextSdr33Name, kTextSdr33Description, kSdr33Layout, &sdr33)) ||
      FAILED(MakeBuiltInTemplate(kTextSdr2xName, kTextSdr2xDescription, kSdr20Layout, &sdr2x)))
    return E_FAIL;
  Content().AppendTemplate(sdr33);
  Content().AppendTemplate(sdr2x);
  // The default is chosen by position, so the SDR33 template has to be appended first.
  Content().SetDefaultTemplate(0);
  return Content().Construct(kSdrFormatCategory);
}

HRESULT SDRSurveyFormat::Next(int32_t* parameterKey, IScalarReference** unit, int32_t* decimals) {
  if (!parameterKey || !unit || !decimals) return E_POINTER;
  *parameterKey = 0;
  *unit = nullptr;
  *decimals = 0;
  if (units_.empty() && FAILED(BuildUnitTable())) return E_FAIL;
  // The cursor moves before the read: from -1 it goes to entry 0. Past the end it is stepped back,
  // so with 42 entries it stays at 41 and further calls keep failing until Reset.
  if (static_cast<size_t>(++unitCursor_) >= units_.size()) {
    --unitCursor_;
    return E_FAIL;
  }
  const UnitChoice& choice = units_[unitCursor_];
  *parameterKey = choice.parameterKey;
  *decimals = choice.decimals;
  return com::Out(unit, choice.unit);
}

HRESULT SDRSurveyFormat::Reset() {
  unitCursor_ = -1;
  return S_OK;
}

HRESULT SDRSurveyFormat::BuildUnitTable() {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)) ||
      !environment)
    return E_FAIL;
  com::ComPtr<IScalarReference> meter, feet;
  if (FAILED(environment->PredefinedReference(surveycore::kUnitMeter,
                                              meter.ReleaseAndGetAddressOf())) ||
      FAILED(
          environment->PredefinedReference(surveycore::kUnitFoot, feet.ReleaseAndGetAddressOf())) ||
      !meter || !feet)
    return E_FAIL;
  // Reached only with both units in hand, so a failure never leaves half a table. Entry 0 is
  // meter, key 1, no decimals; entry 7 is meter, key 7; entry 21 is the first in feet.
  for (const com::ComPtr<IScalarReference>& unit : {meter, feet})
    for (int32_t key : kUnitChoiceKeys)
      for (int32_t decimals = 0; decimals <= kMostUnitChoiceDecimals; ++decimals)
        units_.push_back({key, decimals, unit});
  return S_OK;
}

HRESULT CreateSurveyFormat(ISurveyFormat** format) {
  return com::CreateInstance<SDRSurveyFormat>(nullptr, ISurveyFormat::kIid,
                                              reinterpret_cast<void**>(format));
}

}  // namespace survey::sdr
