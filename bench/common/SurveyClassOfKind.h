// What the survey benchmarks share to make their objects: a failed call stops the benchmark
// naming its line, and a survey dataset's first class of a kind.
#pragma once

#include <stdexcept>
#include <string>

#include "com/ComPtr.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace bench {

inline void Check(HRESULT hr, int line = __builtin_LINE()) {
  if (FAILED(hr))
    throw std::runtime_error("the survey could not be made, stored or read (line " +
                             std::to_string(line) + ")");
}

inline com::ComPtr<ISurveyClass> ClassOfKind(ISurveyDataset* dataset, int32_t kind) {
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> found;
  Check(com::ComPtr<ISurveyDataset>(dataset).As<ISurveyClassContainer>()->ClassesOfKind(
      kind, classes.ReleaseAndGetAddressOf()));
  Check(classes->Next(found.ReleaseAndGetAddressOf()));
  return found;
}

}  // namespace bench
