/*
 * Answers questions about a survey through its dataset: what was stored anew, how many points it
 * holds, and which survey bears a name. Both counting functions first resolve the survey to its
 * dataset and id, the pair that surveycore counts by. Where that fails they give zeros, so a zero
 * alone does not tell an empty survey from one that could not be resolved.
 */
#include "SurveyTarget.h"

#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace hosts {
namespace {

// A text literal of a where clause.
std::string QuotedText(const std::string& text) {
  // Each quote inside is doubled, so that O'Brien becomes 'O''Brien' and does not end the literal
  // early.
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The survey's dataset and its id in it; false when the survey does not tell them.
bool DatasetOf(ISurvey* survey, com::ComPtr<ISurveyDataset>& dataset, int32_t& id) {
  return survey && SUCCEEDED(survey->SurveyDataset(dataset.ReleaseAndGetAddressOf())) && dataset &&
         SUCCEEDED(survey->ObjectID(&id));
}

}  // namespace

SurveyContents StoredAnewInto(ISurvey* survey) {
  SurveyContents contents;
  com::ComPtr<ISurveyDataset> dataset;
  int32_t id = 0;
  if (!DatasetOf(survey, dataset, id)) return contents;
  contents.points = surveycore::ObjectsStoredAnew(dataset.Get(), id, surveycore::kSurveyPointKind);
  contents.setups = surveycore::ObjectsStoredAnew(dataset.Get(), id, surveycore::kSetupKind);
  contents.measurements =
      surveycore::ObjectsStoredAnew(dataset.Get(), id, surveycore::kMeasurementKind);
  contents.pointsMatched = surveycore::PointsMatchedByName(dataset.Get(), id);
  return contents;
}

int64_t PointsHeld(ISurvey* survey) {
  com::ComPtr<ISurveyDataset> dataset;
  int32_t id = 0;
  if (!DatasetOf(survey, dataset, id)) return 0;
  return surveycore::StoredObjectCount(dataset.Get(), id, surveycore::kSurveyPointKind);
}

com::ComPtr<ISurvey> FindSurvey(ISurveyDataset* dataset, const std::string& name) {
  com::ComPtr<IEnumSurvey> surveys;
  if (FAILED(dataset->Surveys(com::Bstr("NAME = " + QuotedText(name)),
                              surveys.ReleaseAndGetAddressOf())) ||
      !surveys)
    return nullptr;
  com::ComPtr<ISurvey> found;
  // The first match is taken. S_FALSE, the usual end of an enumeration, counts as success, hence
  // the test for S_OK itself.
  if (surveys->Next(found.ReleaseAndGetAddressOf()) != S_OK) return nullptr;
  return found;
}

}  // namespace hosts
