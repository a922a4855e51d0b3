// A survey dataset "Survey" in UTM zone 32 with a domain of 400000 to 600000 Easting and 5000000
// to 6000000 Northing, and a survey "A": the steps tests take on it in any workspace, a fixture
// holding it in a new geodatabase file, and one holding it on each engine.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/Database.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace surveycore_test {

int32_t IdOf(ISurveyObject* object);

// "P12" of "P" and 12. Appended, not added: g++ 12 at -O3 warns of a bogus overflow where a
// literal is added before a string.
std::string Numbered(const char* prefix, int64_t number);

// Expects the object's related object at `index` to be the stored object `id` in `role`.
void ExpectRelated(ISurveyObject* object, int index, int32_t id, int32_t role);

// Mixed into a test fixture that holds the workspace.
class SurveyDatasetSteps {
 protected:
  void CreateDataset(IDataWorkspace* workspace);
  // Releases the dataset and the workspace and opens both again from `location`.
  void ReopenFrom(com::ComPtr<IDataWorkspace>& workspace, const std::string& location,
                  const char* dataset = "Survey");
  void ReleaseDataset();

  // A new object of a kind for the survey "A", through the dataset's class of that kind.
  com::ComPtr<ISurveyObject> NewObject(int32_t kind);
  com::ComPtr<ISurveyClass> ClassOfKind(int32_t kind);
  // The stored object `id` of a kind, read through its class.
  com::ComPtr<ISurveyObject> Reload(int32_t kind, int32_t id);
  com::ComPtr<ISurveyObject> Coordinate(double e, double n);
  // A point named `name`, placed by `coordinate` where one is given.
  com::ComPtr<ISurveyObject> Point(const char* name, ISurveyObject* coordinate);
  // Merges the objects with a new SurveyDataMerger, without the merge flag (every point stored
  // anew); its result.
  HRESULT MergeAll(const std::vector<ISurveyObject*>& objects);

  com::ComPtr<ISurveyDataset> dataset_;
  com::ComPtr<ISurvey> survey_;
};

class SurveyDatasetFixture : public ::testing::Test, protected SurveyDatasetSteps {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Releases everything and opens the file again.
  void Reopen() { ReopenFrom(workspace_, path_); }

  win::testing::ScopedTempDir dir_;
  std::string path_;
  com::ComPtr<IDataWorkspace> workspace_;
};

// The dataset in a new geodatabase on each engine, a file or a schema on the test server: one
// suite of cases, instantiated in SurveyDatasetTest.cpp.
class SurveyDatasetTest : public gdb::testing::EngineWorkspaceTest, protected SurveyDatasetSteps {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Releases everything and opens the geodatabase again.
  void Reopen() { ReopenFrom(workspace_, location_); }

  // The geodatabase's database, its tables named as the dataset names them (a server's schema
  // in the search path).
  std::shared_ptr<gdb::Database> OpenDatabase() const;
  // The geodatabase as another program opens it: on a server without the schema in its search
  // path, naming it with each table (Table).
  std::shared_ptr<gdb::Database> OpenOther() const;
  std::string Table(const std::string& name) const;
  static int64_t Count(gdb::Database& db, const std::string& sql);

  // A measurement from one point to another, its angle `hz` and a remark naming it.
  com::ComPtr<ISurveyObject> Measurement(double hz, ISurveyObject* from, ISurveyObject* to);
};

// Cases that read the stored rows as a file lays them out, or its own workspace: instantiated
// on the file alone.
class SurveyDatasetFileTest : public SurveyDatasetTest {};

}  // namespace surveycore_test
