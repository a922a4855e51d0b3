// Stored content that no save writes (a value nested without end, a type descending from itself)
// is refused on loading with a message, rather than crashing or hanging the program later.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/PropertySet.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/Lists.h"
#include "schematic/TypeInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace damaged_dataset_test {

using com::ComPtr;
using Bytes = std::vector<uint8_t>;

void AppendCount(Bytes& bytes, uint32_t count) {
  uint8_t raw[sizeof count];
  std::memcpy(raw, &count, sizeof count);
  bytes.insert(bytes.end(), raw, raw + sizeof count);
}

// A stored text value, as the dataset's tables hold it.
Bytes StoredText(const std::string& text) {
  Bytes bytes{'s'};
  AppendCount(bytes, static_cast<uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// `depth` property sets, each holding the next under "a", the last an empty one.
Bytes StoredNestedSets(int depth) {
  Bytes bytes;
  for (int i = 1; i < depth; ++i) {
    bytes.push_back('P');
    AppendCount(bytes, 1);
    AppendCount(bytes, 1);
    bytes.push_back('a');
  }
  bytes.push_back('P');
  AppendCount(bytes, 0);
  return bytes;
}

class DamagedDataset : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = gdb::CreateWorkspace(dir_.File("plant.sqlite"));
    dataset_ = schematic::CreateDataset(workspace_.Get(), "Plant");
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter_));
  }

  // The dataset's project; S_OK or the failure, with its description in `error`.
  HRESULT Load(ComPtr<IVxProject>* project, std::string* error = nullptr) {
    HRESULT hr = converter_->ConvertToProject(dataset_.Get(), project->ReleaseAndGetAddressOf());
    if (FAILED(hr) && error) {
      ComPtr<IErrorInfo> info;
      com::Bstr description;
      if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK)
        info->GetDescription(&description);
      *error = description.str();
    }
    return hr;
  }

  // Saves a project made by `fill` and closes it.
  void SaveProject(const std::function<void(IVxProject*)>& fill) {
    ComPtr<IVxProject> project;
    ASSERT_EQ(S_OK, Load(&project));
    fill(project.Get());
    ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
    ASSERT_EQ(S_OK, project->Close());
  }

  // Runs `sql` with the blob `value` bound to its one parameter.
  void Store(const std::string& sql, const Bytes& value) {
    gdb::ConnectionOf(workspace_.Get())->Prepare(sql).BindBlob(1, value).Run();
  }

  // Damages the stored dataset by `damage`, expects loading it to fail with `expected`, and
  // undoes the damage.
  void ExpectRefused(const std::function<void()>& damage, const std::string& expected) {
    auto db = gdb::ConnectionOf(workspace_.Get());
    db->Execute("SAVEPOINT damage");
    damage();
    ComPtr<IVxProject> project;
    std::string error;
    EXPECT_EQ(E_FAIL, Load(&project, &error));
    EXPECT_EQ(expected, error);
    db->Execute("ROLLBACK TO damage");
    db->Execute("RELEASE damage");
  }

  win::testing::ScopedTempDir dir_;
  ComPtr<IDataWorkspace> workspace_;
  ComPtr<IVxDatasetIdentity> dataset_;
  ComPtr<IVxDatasetConverter> converter_;
};

TEST_F(DamagedDataset, a_value_nested_past_the_limit_is_refused_as_damaged) {
  SaveProject([](IVxProject* project) { project->SetParameter(7, com::Variant(int32_t{1})); });
  struct Case {
    int depth;
    bool loads;
  };
  for (const Case& c : {Case{64, true}, Case{65, false}, Case{50000, false}}) {
    SCOPED_TRACE(c.depth);
    Store("UPDATE VX_VALUES SET value = ? WHERE field = 'Parameter'", StoredNestedSets(c.depth));
    ComPtr<IVxProject> project;
    std::string error;
    if (c.loads) {
      ASSERT_EQ(S_OK, Load(&project));
      com::Variant value;
      EXPECT_EQ(S_OK, project->GetParameter(7, &value));
      EXPECT_TRUE(value.punkVal.As<IPropertySet>());
      ASSERT_EQ(S_OK, project->Close());
    } else {
      EXPECT_EQ(E_FAIL, Load(&project, &error));
      EXPECT_EQ("A stored value of the dataset is damaged.", error);
      EXPECT_FALSE(project);
    }
  }
}

TEST_F(DamagedDataset, a_property_set_holding_itself_is_not_saved) {
  ComPtr<com::PropertySet> set;
  ASSERT_EQ(S_OK, com::MakeObject(&set));
  ASSERT_EQ(S_OK, set->SetValue("self", com::Variant(ComPtr<IUnknown>(set.Get()))));
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, Load(&project));
  ASSERT_EQ(S_OK, project->SetParameter(7, com::Variant(ComPtr<IUnknown>(set.Get()))));
  EXPECT_EQ(E_FAIL, project.As<IVxProjectEdit>()->Save("", ""));
  ASSERT_EQ(S_OK, set->RemoveValue("self"));
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(DamagedDataset, a_type_stored_as_descending_from_itself_is_refused) {
  SaveProject([](IVxProject* project) {
    auto edit = ComPtr<IVxProject>(project).As<IVxProjectEdit>();
    ComPtr<IVxElementType> pole;
    ASSERT_EQ(S_OK, edit->CreateElementType("Pole", kVxNode, nullptr, VARIANT_FALSE,
                                            pole.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateElementType("Lamp", kVxNode, pole.Get(), VARIANT_FALSE, nullptr));
    ComPtr<IVxDiagramType> network;
    ASSERT_EQ(S_OK, edit->CreateDiagramType("Network", nullptr, network.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateDiagramType("Street", network.Get(), nullptr));
  });
  // The child's own parent row names the child; or the parent is given one naming the child.
  const std::string ownRow =
      "UPDATE VX_VALUES SET value = ? WHERE field = 'Parent' AND oid = "
      "(SELECT oid FROM VX_OBJECTS WHERE kind = '%s' AND name = '%s')";
  const std::string parentRow =
      "INSERT INTO VX_VALUES(dataset, oid, seq, field, part, code, value) "
      "SELECT dataset, oid, 100000, 'Parent', '', 0, ? FROM VX_OBJECTS "
      "WHERE kind = '%s' AND name = '%s'";
  struct Case {
    const std::string& sql;
    const char* kind;
    const char* parent;
    const char* child;
  };
  for (const Case& c :
       {Case{ownRow, "ElementType", "Pole", "Lamp"}, Case{parentRow, "ElementType", "Pole", "Lamp"},
        Case{ownRow, "DiagramType", "Network", "Street"},
        Case{parentRow, "DiagramType", "Network", "Street"}}) {
    SCOPED_TRACE(c.sql + " " + c.kind);
    const bool own = &c.sql == &ownRow;
    std::string sql = c.sql;
    sql.replace(sql.find("%s"), 2, c.kind);
    sql.replace(sql.find("%s"), 2, own ? c.child : c.parent);
    // Types load in the order they were made, so the child closes the cycle either way.
    ExpectRefused([&] { Store(sql, StoredText(c.child)); },
                  std::string("The stored type '") + c.child +
                      "' descends from itself: the dataset is damaged.");
  }
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, Load(&project));
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(DamagedDataset, a_formatted_attribute_stored_as_its_own_parameter_is_refused) {
  // Two formatted attributes of one type, each formatting the type's constant.
  SaveProject([](IVxProject* project) {
    ComPtr<IVxElementType> pole;
    ASSERT_EQ(S_OK, ComPtr<IVxProject>(project).As<IVxProjectEdit>()->CreateElementType(
                        "Pole", kVxNode, nullptr, VARIANT_FALSE, pole.ReleaseAndGetAddressOf()));
    ComPtr<IVxAttribute> constant;
    ASSERT_EQ(S_OK,
              pole->CreateAttribute("C", kVxConstantAttribute, constant.ReleaseAndGetAddressOf()));
    for (const char* name : {"F1", "F2"}) {
      ComPtr<IVxAttribute> formatted;
      ASSERT_EQ(S_OK, pole->CreateAttribute(name, kVxFormattedAttribute,
                                            formatted.ReleaseAndGetAddressOf()));
      ComPtr<IVxAttributeList> parameters;
      ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxAttributeList, &parameters));
      ASSERT_EQ(S_OK, parameters->Add(constant.Get()));
      ASSERT_EQ(S_OK, formatted.As<IVxFormattedAttribute>()->SetParameters(parameters.Get()));
    }
  });
  const std::string parameterOf =
      "UPDATE VX_VALUES SET value = ? WHERE field = 'Parameter' AND oid = "
      "(SELECT oid FROM VX_OBJECTS WHERE name = '%s')";
  auto store = [&](const char* attribute, const std::string& parameter) {
    std::string sql = parameterOf;
    sql.replace(sql.find("%s"), 2, attribute);
    Store(sql, StoredText(std::string("Pole") + '\x1f' + parameter));
  };
  struct Case {
    std::vector<std::pair<const char*, const char*>> parameters;  // attribute, its parameter
    const char* refused;  // the attribute that closes the loop
  };
  for (const Case& c : {Case{{{"F1", "F1"}}, "F1"}, Case{{{"F1", "F2"}, {"F2", "F1"}}, "F2"}}) {
    SCOPED_TRACE(c.refused);
    ExpectRefused(
        [&] {
          for (const auto& [attribute, parameter] : c.parameters) store(attribute, parameter);
        },
        std::string("The stored attribute '") + c.refused +
            "' is a parameter of itself: the dataset is damaged.");
  }
  // One formatting the other is no loop.
  store("F1", "F2");
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, Load(&project));
  ASSERT_EQ(S_OK, project->Close());
}

}  // namespace damaged_dataset_test
