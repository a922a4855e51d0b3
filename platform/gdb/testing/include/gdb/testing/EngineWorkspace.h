// EngineWorkspaceTest: a test run on each engine a geodatabase lives on, with a new geodatabase
// of its own: a file in a temporary folder, or a schema on the test server (the test skipped,
// saying why, where no server can start).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"
#include "win/testing/ScopedTempDir.h"

namespace gdb::testing {

enum class Engine { File, Server };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::File ? "File" : "Server";
}

class EngineWorkspaceTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::File) {
      location_ = dir_.Path() + "/survey.gpkg";
    } else {
      ServerCluster* cluster = SharedClusterForTest();
      if (!cluster) return;
      schema_ = std::make_unique<ServerSchema>(*cluster);
      location_ = ServerConnectionText(schema_->Connection());
    }
    workspace_ = CreateWorkspace(location_);
  }

  // The geodatabase as GDAL's tools name it.
  std::string GdalSource() const {
    if (!schema_) return location_;
    const ServerConnection& c = schema_->Connection();
    return "PG:host=" + c.host + " port=" + std::to_string(c.port) + " dbname=" + c.database +
           " user=" + c.user + " schemas=" + c.schema;
  }

  win::testing::ScopedTempDir dir_;
  std::unique_ptr<ServerSchema> schema_;
  std::string location_;                   // the file's path or the server's connection text
  com::ComPtr<IDataWorkspace> workspace_;  // released before its schema goes
};

}  // namespace gdb::testing
