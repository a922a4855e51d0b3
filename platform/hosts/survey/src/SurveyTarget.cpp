#include "SurveyTarget.h"

#include "com/ClassRegistry.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace hosts {
namespace {

// A text literal of a where clause.
std::string QuotedText(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

int64_t CountOfKind(ISurveyClassContainer* classes, int32_t kind, ISurveyQueryFilter* filter) {
  com::ComPtr<IEnumSurveyClass> ofKind;
  if (FAILED(classes->ClassesOfKind(kind, ofKind.ReleaseAndGetAddressOf())) || !ofKind) return 0;
  int64_t count = 0;
  com::ComPtr<ISurveyClass> surveyClass;
  while (ofKind->Next(surveyClass.ReleaseAndGetAddressOf()) == S_OK && surveyClass) {
    com::ComPtr<IEnumSurveyObject> objects;
    if (FAILED(surveyClass->Objects(filter, objects.ReleaseAndGetAddressOf())) || !objects)
      continue;
    com::ComPtr<ISurveyObject> object;
    while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK && object) ++count;
  }
  return count;
}

}  // namespace

SurveyContents ContentsOf(ISurvey* survey) {
  SurveyContents contents;
  com::ComPtr<ISurveyDataset> dataset;
  int32_t id = 0;
  com::ComPtr<ISurveyQueryFilter> filter;
  if (!survey || FAILED(survey->SurveyDataset(dataset.ReleaseAndGetAddressOf())) || !dataset ||
      FAILED(survey->ObjectID(&id)) ||
      FAILED(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &filter)) ||
      FAILED(filter->Define(com::Bstr(""), id)))
    return contents;
  com::ComPtr<ISurveyClassContainer> classes = dataset.As<ISurveyClassContainer>();
  if (!classes) return contents;
  contents.points = CountOfKind(classes.Get(), surveycore::kSurveyPointKind, filter.Get());
  contents.setups = CountOfKind(classes.Get(), surveycore::kSetupKind, filter.Get());
  contents.measurements = CountOfKind(classes.Get(), surveycore::kMeasurementKind, filter.Get());
  contents.coordinates = CountOfKind(classes.Get(), surveycore::kCoordinateKind, filter.Get());
  return contents;
}

com::ComPtr<ISurvey> FindSurvey(ISurveyDataset* dataset, const std::string& name) {
  com::ComPtr<IEnumSurvey> surveys;
  if (FAILED(dataset->Surveys(com::Bstr("NAME = " + QuotedText(name)),
                              surveys.ReleaseAndGetAddressOf())) ||
      !surveys)
    return nullptr;
  com::ComPtr<ISurvey> found;
  if (surveys->Next(found.ReleaseAndGetAddressOf()) != S_OK) return nullptr;
  return found;
}

std::string FreeSurveyName(ISurveyDataset* dataset, const std::string& name) {
  for (int number = 2;; ++number) {
    std::string candidate = name + " (" + std::to_string(number) + ")";
    if (!FindSurvey(dataset, candidate)) return candidate;
  }
}

}  // namespace hosts
