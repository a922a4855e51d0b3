// The importers: element types from the feature classes and tables of a geodatabase.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SeeingDisplay.h"
#include "com/ClassRegistry.h"
#include "gdb/Catalog.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/Errors.h"
#include "schematic/ImporterInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// The EXPECT records a failed creation but lets the test go on, because the ASSERT macros return
// void and cannot stand in a function that returns a value. The caller then works with whatever
// pointer came back.
template <class I>
ComPtr<I> Create(const CLSID& clsid) {
  ComPtr<I> made;
  EXPECT_EQ(S_OK, com::CreateObject(clsid, &made));
  return made;
}

// Fields of a table, or of a feature class of a shape type.
ComPtr<IFields> Fields(int32_t shapeType) {
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  auto field = Create<IFieldEdit>(gdb::kClsidField);
  // The null shape type stands for a plain table, which gets a single LABEL field. Another shape
  // type gets a single geometry field named SHAPE, and SetUp passes that same name to
  // CreateFeatureClass, so the two must stay equal.
  if (shapeType != geometry::kGeometryNull) {
    field->SetName("SHAPE");
    field->SetType(gdb::kFieldGeometry);
    auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
    definition->SetGeometryType(shapeType);
    field->SetGeometryDef(definition.As<IGeometryDef>().Get());
  } else {
    field->SetName("LABEL");
  }
  // The field is added once its name and geometry definition are set, so nothing here relies on
  // the collection noticing later changes to it.
  fields->AddField(field.As<IField>().Get());
  return fields.As<IFields>();
}

// Gives a test its own geodatabase, with the line class Pipes, the point class Stations and the
// table Notes, and a project holding the diagram type Network. An element type named Pipes exists
// before the test starts, so numbering of taken names can be seen and a count of one means that
// nothing was imported.
class Importers : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    path_ = dir_.File("plant.gpkg");
    workspace_ = gdb::CreateWorkspace(path_);
    auto features = workspace_.As<IFeatureWorkspace>();
    // The two feature classes are let go when SetUp ends, since the tests reach them by catalog
    // path. The table stays in notes_ because one test hands the open table itself to the
    // importer.
    ComPtr<IFeatureClass> pipes, stations;
    ASSERT_EQ(S_OK, features->CreateFeatureClass("Pipes", Fields(geometry::kGeometryPolyline).Get(),
                                                 nullptr, nullptr, 1, "SHAPE", "",
                                                 pipes.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, features->CreateFeatureClass("Stations", Fields(geometry::kGeometryPoint).Get(),
                                                 nullptr, nullptr, 1, "SHAPE", "",
                                                 stations.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, features->CreateTable("Notes", Fields(geometry::kGeometryNull).Get(), nullptr,
                                          nullptr, "", notes_.ReleaseAndGetAddressOf()));
    dataset_ = schematic::CreateDataset(workspace_.Get(), "Plant");
    // The importers are given dataset_, while the checks read project_. Both must therefore stand
    // for the same project, which is why the project comes from converting the dataset.
    auto converter = Create<IVxDatasetConverter>(schematic::kClsidVxDatasetConverter);
    ASSERT_EQ(S_OK, converter->ConvertToProject(dataset_.Get(), project_.ReleaseAndGetAddressOf()));
    auto edit = project_.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->CreateDiagramType("Network", nullptr, network_.ReleaseAndGetAddressOf()));
    // Takes the name Pipes before an import can, and without associating the type with Network
    // here.
    ASSERT_EQ(S_OK, edit->CreateElementType("Pipes", kVxLink, nullptr, VARIANT_FALSE, nullptr));
  }
  void TearDown() override {
    // One test closes the project itself, so this may be a second Close; its result is left
    // unchecked.
    project_->Close();
    ui::App().Reset();
  }

  // The result code is dropped, so callers assert the returned pointer before they use it.
  ComPtr<IVxElementType> ElementType(const char* name) {
    ComPtr<IVxElementType> found;
    project_->GetElementType(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Counts the Pipes type made by SetUp too: 1 means no import left a type behind.
  LONG ElementTypeCount() {
    ComPtr<IVxElementTypeSet> all;
    EXPECT_EQ(S_OK, project_->ElementTypes(all.ReleaseAndGetAddressOf()));
    LONG count = 0;
    all->Count(&count);
    return count;
  }
  // Reads a value stored under a user data key on the type. The result code is dropped, so a
  // missing key shows itself in what the caller makes of the value.
  com::Variant Named(IVxElementType* type, const char* name) {
    com::Variant value;
    ComPtr<IUnknown>(type).As<IVxUserDataValues>()->GetValue(schematic::UserDataKey(name).Get(),
                                                             &value);
    return value;
  }
  bool Associated(IVxElementType* type) {
    VARIANT_BOOL associated = VARIANT_FALSE;
    EXPECT_EQ(S_OK, network_->IsAssociated(type, &associated));
    return associated != VARIANT_FALSE;
  }
  // An imported element type: its kind, its association and the class it came from.
  void ExpectImported(IVxElementType* type, LONG kind, bool associated, const char* objectClass) {
    LONG actual = 0;
    type->Kind(&actual);
    EXPECT_EQ(actual, kind);
    EXPECT_EQ(Associated(type), associated);
    // The expected id is looked up in the geodatabase rather than written as a number, so the
    // check does not depend on the order in which SetUp creates the classes.
    EXPECT_EQ(com::ToInt32(Named(type, "_ObjectClassID")), ClassId(objectClass));
  }
  // Resolves the catalog path, opens the objects found in turn and takes the id of the first that
  // answers to IObjectClassInfo. This serves feature classes and the Notes table alike; -1 means
  // that none answered.
  int32_t ClassId(const char* name) {
    ComPtr<IDataset> dataset;
    for (auto& object : gdb::ResolveCatalogPath(gdb::JoinCatalogPath(path_, name))) {
      ComPtr<IName> opened;
      object.As<ICatalogObjectName>()->InternalObjectName(opened.ReleaseAndGetAddressOf());
      ComPtr<IUnknown> item;
      opened->Open(item.ReleaseAndGetAddressOf());
      if (auto info = item.As<IObjectClassInfo>()) {
        int32_t id = 0;
        info->ObjectClassID(&id);
        return id;
      }
    }
    return -1;
  }

  // Members are destroyed in reverse order, so the directory, declared first, outlives the
  // interface pointers to the geodatabase inside it.
  win::testing::ScopedTempDir dir_;
  std::string path_;
  ComPtr<IDataWorkspace> workspace_;
  ComPtr<ITable> notes_;
  ComPtr<IVxDatasetIdentity> dataset_;
  ComPtr<IVxProject> project_;
  ComPtr<IVxDiagramType> network_;
};

TEST_F(Importers, layers_become_element_types_of_the_diagram_type_with_their_class) {
  auto importer = Create<IVxFeatureImporter>(schematic::kClsidVxFeatureLayerImporter);
  // The answer mixes a CRLF, an empty line and a closing newline. The importer must still find
  // exactly two paths in it, without a stray carriage return on the first.
  ui::Script().QueueEditorAnswer({true,
                                  gdb::JoinCatalogPath(path_, "Pipes") + "\r\n\n" +
                                      gdb::JoinCatalogPath(path_, "Stations") + "\n",
                                  nullptr});
  // Starts out false, so the later check shows that the importer set it.
  VARIANT_BOOL imported = VARIANT_FALSE;
  ASSERT_EQ(S_OK, importer->Import(0, dataset_.Get(), "Network", &imported));
  EXPECT_TRUE(imported);
  ASSERT_EQ(1u, ui::Records().editors.size());
  EXPECT_EQ(schematic::kFeatureLayerImporterEditor, ui::Records().editors[0].editor);

  // "Pipes" was taken: the import is numbered.
  const struct {
    const char* elementType;
    const char* featureClass;
    LONG kind;
  } cases[] = {{"Pipes1", "Pipes", kVxLink}, {"Stations", "Stations", kVxNode}};
  ComPtr<IUnknown> firstSource;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elementType);
    auto type = ElementType(c.elementType);
    ASSERT_TRUE(type);
    ExpectImported(type.Get(), c.kind, true, c.featureClass);
    auto source = Named(type.Get(), "_ObjectClassDS").punkVal.As<IVxDataSource>();
    ASSERT_TRUE(source);
    // Both classes share one data source of the geodatabase, on its workspace.
    if (!firstSource) firstSource = source;
    EXPECT_TRUE(com::IsSameObject(firstSource.Get(), source.Get()));
    ComPtr<IUnknown> connection;
    ASSERT_EQ(S_OK, source->Connection(connection.ReleaseAndGetAddressOf()));
    EXPECT_TRUE(com::IsSameObject(connection.Get(), workspace_.Get()));
  }
  // The data source is also listed in the project, under the geodatabase's file name without its
  // extension: plant.gpkg gives "plant".
  ComPtr<IVxDataSource> listed;
  ASSERT_EQ(S_OK, project_->GetDataSource("plant", listed.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(listed.Get(), firstSource.Get()));
}

TEST_F(Importers, a_cancel_or_a_path_that_is_no_feature_class_imports_nothing) {
  auto importer = Create<IVxFeatureImporter>(schematic::kClsidVxFeatureLayerImporter);
  // Starts out true, so the false expected below has to be written by the importer.
  VARIANT_BOOL imported = VARIANT_TRUE;
  ASSERT_EQ(S_OK, importer->Import(0, dataset_.Get(), "Network", &imported));  // no answer: cancel
  EXPECT_FALSE(imported);
  for (const char* wrong : {"Notes", "Nothing"}) {
    SCOPED_TRACE(wrong);
    // The good path comes before the wrong one. Since the count below must stay at 1, a bad second
    // path may not leave Stations half imported. Notes exists but has no geometry; Nothing does
    // not exist.
    ui::Script().QueueEditorAnswer(
        {true, gdb::JoinCatalogPath(path_, "Stations") + "\n" + gdb::JoinCatalogPath(path_, wrong),
         nullptr});
    EXPECT_EQ(E_INVALIDARG, importer->Import(0, dataset_.Get(), "Network", &imported));
  }
  EXPECT_EQ(ElementTypeCount(), 1);
  // An unknown diagram type, and then a project where the dataset belongs, are refused as invalid
  // arguments, unlike a cancel, which succeeds with false.
  EXPECT_EQ(E_INVALIDARG, importer->Import(0, dataset_.Get(), "Elsewhere", &imported));
  EXPECT_EQ(E_INVALIDARG, importer->Import(0, project_.Get(), "Network", &imported));
}

TEST_F(Importers, on_a_display_the_layer_importer_says_there_is_no_map_to_take_layers_from) {
  auto importer = Create<IVxFeatureImporter>(schematic::kClsidVxFeatureLayerImporter);
  schematic::testing::SeeingDisplay person;
  // Declared after person, so it ends first and the display does not outlast the object it points
  // to.
  ui::ScopedDisplay shown(&person);
  VARIANT_BOOL imported = VARIANT_TRUE;
  ASSERT_EQ(S_OK, importer->Import(0, dataset_.Get(), "Network", &imported));
  EXPECT_FALSE(imported);
  ASSERT_EQ(person.seen.size(), 1u);
  // Finding the text at position 0 makes this a prefix test; the rest of the message may change
  // freely.
  EXPECT_EQ(person.seen[0].rfind("Import From Feature Layers: There are no feature layers", 0), 0u)
      << person.seen[0];
  EXPECT_EQ(ElementTypeCount(), 1);
}

TEST_F(Importers, one_object_becomes_an_element_type_of_the_kind_given) {
  auto importer = Create<IObjectImporter>(schematic::kClsidVxObjectImporter);
  // The table itself, then its catalog object; associated only when asked.
  ASSERT_EQ(S_OK, importer->Import(notes_.Get(), dataset_.Get(), "Network", VARIANT_TRUE, kVxNode));
  auto catalogNotes = gdb::ResolveCatalogPath(gdb::JoinCatalogPath(path_, "Notes"));
  ASSERT_FALSE(catalogNotes.empty());
  ASSERT_EQ(S_OK, importer->Import(catalogNotes[0].Get(), dataset_.Get(), "Network", VARIANT_FALSE,
                                   kVxDrawing));
  // The second import finds Notes taken and becomes Notes1. Both types must carry the id of the
  // same table, although one came from the open table and the other from its catalog object. The
  // kind is the one the caller passed.
  const struct {
    const char* name;
    LONG kind;
    bool associated;
  } cases[] = {{"Notes", kVxNode, true}, {"Notes1", kVxDrawing, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto type = ElementType(c.name);
    ASSERT_TRUE(type);
    ExpectImported(type.Get(), c.kind, c.associated, "Notes");
  }
  EXPECT_EQ(E_INVALIDARG,
            importer->Import(project_.Get(), dataset_.Get(), "Network", VARIANT_TRUE, kVxNode));
  // A dataset whose project is closed has nothing to import into.
  ASSERT_EQ(S_OK, project_->Close());
  EXPECT_EQ(schematic::kVxNoDataset,
            importer->Import(notes_.Get(), dataset_.Get(), "Network", VARIANT_TRUE, kVxNode));
}

}  // namespace
