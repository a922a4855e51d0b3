// Survey datasets in a geodatabase file: made and opened from C++ code. The dataset keeps its
// surveys, objects, relations and registered feature classes in tables of its own (SDB_*).
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "surveycore/SurveyDatasetInterfaces.h"

struct IDataWorkspace;
struct ISpatialReference;

namespace gdb {
class Database;
class TableLayout;
}  // namespace gdb

namespace surveycore {

// Throws com::ComError (gdb::kNameExists) when the workspace has a survey dataset of that name,
// and as RequireSurveyDatasetName.
com::ComPtr<ISurveyDataset> CreateSurveyDataset(IDataWorkspace* workspace, const std::string& name,
                                                ISpatialReference* reference);
// Takes away a survey dataset that holds nothing, its tables and its rows in the catalogue: one
// made and committed apart from an edit session, in a geodatabase that keeps versions (a
// server's). Whether it did. Throws com::ComError.
bool RemoveEmptySurveyDataset(gdb::Database& db, const std::string& name);
// The same object for the same file and name while one is held. Throws com::ComError
// (gdb::kObjectNotFound) when the workspace has no such dataset.
com::ComPtr<ISurveyDataset> OpenSurveyDataset(IDataWorkspace* workspace, const std::string& name);
// Refuses with com::ComError (gdb::kInvalidName) a survey dataset name that a geodatabase of the
// layout would cut (a server's names hold 63 bytes), or one of the names of the dataset's tables,
// triggers and indexes made of it: asked before anything is made.
void RequireSurveyDatasetName(const gdb::TableLayout& layout, const std::string& name);
// `name` followed by " (2)", " (3)", ...: the first that no survey of the dataset has, from
// " (<*from>)" on where `from` is given, which then holds its number.
std::string FreeSurveyName(ISurveyDataset* dataset, const std::string& name, int* from = nullptr);

// The objects of a kind (SurveyObjectKind) that the dataset has stored anew into the survey
// `surveyID` since it was opened, counted as they were written; 0 for a dataset made elsewhere.
int64_t ObjectsStoredAnew(ISurveyDataset* dataset, int32_t surveyID, int32_t kind);
// The new points of the survey `surveyID` that merges since the dataset was opened took for the
// stored points of their names (the merge flag, ISurveyDataMerger::Merge).
int64_t PointsMatchedByName(ISurveyDataset* dataset, int32_t surveyID);
// The stored objects of a kind in the survey `surveyID` (-1: in every survey), counted without
// reading them.
int64_t StoredObjectCount(ISurveyDataset* dataset, int32_t surveyID, int32_t kind);

}  // namespace surveycore
