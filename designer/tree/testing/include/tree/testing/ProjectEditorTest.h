// ProjectEditorTest: the project editor over a new project of the application object, with the
// designer's string service, settings and a dataset manager whose open dataset is "Feeders". The
// application object is the fake, with the program's policy; the main window's tests put the
// real one in its place (NewApplicationObject).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/ModelTree.h"
#include "grid/testing/ProgramPolicy.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "testing/FakeDataset.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace designer::testing {

// A dataset manager with a dataset open.
class EditorDatasetManager : public SchematicObjectMgr {
 public:
  explicit EditorDatasetManager(const std::string& name, LONG number = 1) {
    com::ComPtr<FakeDataset> dataset;
    EXPECT_EQ(com::MakeObject(&dataset, name, number), S_OK);
    schematicDataset_ = dataset;
  }
};

class ProjectEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frmVXTree::RegisterAsProjectEditor();
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    Start::Program().g_oResource = resource;
    Start::Program().g_oRegistry = std::make_shared<RegObject>();
    Start::Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
    Start::Program().g_oRegistry->SetSubKey(Start::kSettingsKey);
    Start::Program().g_oSchematicObjectMgr = std::make_shared<EditorDatasetManager>("Feeders");
    Start::Program().g_oVXO = NewApplicationObject();
    edit_ = Start::Program().g_oProject.As<IVxProjectEdit>();
    ASSERT_TRUE(edit_);
    ASSERT_EQ(edit_->NewProject(), S_OK);
    Start::Program().g_bEditLockHeld = true;
  }
  void TearDown() override { Start::Reset(); }

  // The application object, which makes a new project the program's.
  virtual std::shared_ptr<IVxObjApp> NewApplicationObject() { return FakeVxoWithProgramPolicy(); }

  frmVXTree& Editor() { return ui::App().DefaultInstance<frmVXTree>(); }
  frmVXTree& Loaded() {
    Editor().Load();
    return Editor();
  }
  const ModelTree& Tree() { return *Editor().MdlTree(); }

  void Store(const char* valueName, const com::Variant& value) {
    Start::Program().g_oRegistry->SetValueName(valueName);
    Start::Program().g_oRegistry->SetValue(value);
  }
  // The setting's text as stored under the designer's key; kAbsent when none is.
  static constexpr const char* kAbsent = "absent";
  static std::string Stored(const char* valueName) {
    RegObject& settings = *Start::Program().g_oRegistry;
    settings.SetClassKey(win::HKEY_CURRENT_USER);
    settings.SetSubKey(Start::kSettingsKey);
    settings.SetValueName(valueName);
    settings.SetDefault(com::Variant(kAbsent));
    return com::ToText(settings.Value());
  }

  com::ComPtr<IVxElementType> ElementType(const char* name, LONG kind = kVxNode,
                                          bool group = false) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(edit_->CreateElementType(name, kind, nullptr, group ? VARIANT_TRUE : VARIANT_FALSE,
                                       made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  com::ComPtr<IVxDiagramType> DiagramType(const char* name) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(edit_->CreateDiagramType(name, nullptr, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  com::ComPtr<IVxAttribute> Attribute(IVxObjectType* owner, const char* name, LONG kind) {
    com::ComPtr<IVxAttribute> made;
    EXPECT_EQ(owner->CreateAttribute(name, kind, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }

  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  com::ComPtr<IVxProjectEdit> edit_;
};

}  // namespace designer::testing
