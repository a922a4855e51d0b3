// VersionedServerTest: two clients of one geodatabase on the test server, one over TCP and one
// through the server's socket, each with a workspace (and so an edit session) of its own. The
// geodatabase holds Parcels (OBJECTID, NAME text 20, AREA double), registered as versioned, with
// rows 1 "Old" 10 and 2 "Other" 20.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"

namespace gdb::testing {

// Fields of Parcels.
inline constexpr int32_t kParcelName = 1, kParcelArea = 2;

inline com::ComPtr<ITable> ParcelsOf(IDataWorkspace* workspace) {
  com::ComPtr<ITable> table;
  EXPECT_EQ(com::ComPtr<IDataWorkspace>(workspace).As<IFeatureWorkspace>()->OpenTable(
                "Parcels", table.ReleaseAndGetAddressOf()),
            S_OK);
  return table;
}

inline com::ComPtr<IRow> ParcelRow(IDataWorkspace* workspace, int32_t oid) {
  com::ComPtr<IRow> row;
  EXPECT_EQ(ParcelsOf(workspace)->GetRow(oid, row.ReleaseAndGetAddressOf()), S_OK);
  return row;
}

inline void StoreValue(IRow* row, int32_t field, const com::Variant& value) {
  ASSERT_EQ(row->SetValue(field, value), S_OK);
  ASSERT_EQ(row->Store(), S_OK);
}

// A field of a row as text, for messages that show it.
inline std::string ParcelValue(IDataWorkspace* workspace, int32_t oid, int32_t field) {
  com::Variant value;
  if (com::ComPtr<IRow> row = ParcelRow(workspace, oid)) row->Value(field, &value);
  return com::ToText(value);
}

class VersionedServerTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (!cluster_) return;
    schema_ = std::make_unique<ServerSchema>(*cluster_);
    first_ = CreateWorkspace(ServerConnectionText(schema_->Connection()));
    com::ComPtr<IFieldsEdit> fields;
    ASSERT_EQ(com::CreateObject(kClsidFields, &fields), S_OK);
    for (const auto& [name, type, length] :
         {std::tuple{"OBJECTID", kFieldOID, 0}, std::tuple{"NAME", kFieldString, 20},
          std::tuple{"AREA", kFieldDouble, 0}}) {
      com::ComPtr<IFieldEdit> field;
      ASSERT_EQ(com::CreateObject(kClsidField, &field), S_OK);
      field->SetName(name);
      field->SetType(type);
      field->SetLength(length);
      fields->AddField(field.As<IField>().Get());
    }
    com::ComPtr<ITable> table;
    ASSERT_EQ(
        first_.As<IFeatureWorkspace>()->CreateTable("Parcels", fields.As<IFields>().Get(), nullptr,
                                                    nullptr, "", table.ReleaseAndGetAddressOf()),
        S_OK);
    ASSERT_EQ(table.As<IVersionedObject>()->RegisterAsVersioned(VARIANT_TRUE), S_OK);
    for (const auto& [name, area] : {std::pair{"Old", 10.0}, std::pair{"Other", 20.0}}) {
      com::ComPtr<IRow> row;
      ASSERT_EQ(table->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
      row->SetValue(kParcelName, com::Variant(name));
      StoreValue(row.Get(), kParcelArea, com::Variant(area));
    }
    ServerConnection socket = schema_->Connection();
    socket.host = cluster_->Folder();
    second_ = OpenWorkspace(ServerConnectionText(socket));
  }

  std::unique_ptr<ServerSchema> schema_;
  com::ComPtr<IDataWorkspace> first_;  // released before their schema goes
  com::ComPtr<IDataWorkspace> second_;
};

}  // namespace gdb::testing
