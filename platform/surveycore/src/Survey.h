// Survey: one survey of a survey dataset, with the dataset's spatial reference and the facet
// that checks positions against the dataset's domain.
#pragma once

#include <string>

#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace surveycore {

class SurveyDataset;

class Survey : public com::ComObject<ISurvey, IGeoDataset, ISurveyFacet> {
 public:
  Survey(surveycore::SurveyDataset* dataset, int32_t id, std::string prefix, std::string name);
  ~Survey() override;

  HRESULT SurveyDataset(ISurveyDataset** dataset) override;
  HRESULT ObjectID(int32_t* id) override;
  HRESULT Prefix(com::Bstr* prefix) override;
  HRESULT Name(com::Bstr* name) override;
  // IGeoDataset: the dataset's.
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT Extent(IEnvelope** extent) override;
  // ISurveyFacet; the operations fail on demand as "Survey.CheckPosition" and "Survey.Complete".
  HRESULT CheckPosition(const com::Variant& easting, const com::Variant& northing,
                        const com::Variant& flag) override;
  HRESULT Complete(int32_t flag) override;
  HRESULT CompletionCount(int32_t* count) override;

 private:
  com::ComPtr<surveycore::SurveyDataset> dataset_;
  int32_t id_;
  std::string prefix_;
  std::string name_;
  int32_t completions_ = 0;
};

}  // namespace surveycore
