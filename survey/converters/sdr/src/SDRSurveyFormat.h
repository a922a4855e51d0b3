// SDRSurveyFormat: the format object of the SDR converter. Its templates are the two SDR layouts
// ("SDR33" first, the export default, then "SDR2x"); a host may add any template. It offers the
// export unit choices (ISurveyFormatUnits) and the operation-code handlers of Marlix's category;
// every other interface request goes to a survey definition, which gives the format's origin.
// Only CreateSurveyFormat makes it.
#pragma once

#include <vector>

#include "survey/common/SupportErrorInfo.h"
#include "survey/converters/SurveyFormatObject.h"
#include "survey/sdr/MarlixInterfaces.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey::sdr {

class SDRSurveyFormat
    : public converters::SurveyFormatObject<ISurveyFormatUnits,
                                            CSupportErrorInfoFor<ISDRSurveyFormat>> {
 public:
  static constexpr GUID kClsid = kClsidSDRSurveyFormat;

  SDRSurveyFormat() : SurveyFormatObject(GUID_NULL) {}

  // The two built-in templates, the handlers and the survey definition; E_FAIL when a template
  // or the survey definition cannot be made.
  HRESULT FinalConstruct() override;

  // ISurveyFormatUnits: meter, then feet; for each the parameter keys 1, 7 and 8; for each key
  // 0 to 6 decimals. The table is built at the first call; a failed build leaves it empty and
  // is tried again at the next.
  HRESULT Next(int32_t* parameterKey, IScalarReference** unit, int32_t* decimals) override;
  HRESULT Reset() override;

 private:
  struct UnitChoice {
    int32_t parameterKey;
    int32_t decimals;
    com::ComPtr<IScalarReference> unit;
  };

  HRESULT BuildUnitTable();

  std::vector<UnitChoice> units_;
  // The entry handed out last; -1 before the first.
  int32_t unitCursor_ = -1;
};

// A new format object, constructed, as `format`. E_POINTER for a null out; the construction's
// failure with a null out.
HRESULT CreateSurveyFormat(ISurveyFormat** format);

}  // namespace survey::sdr
