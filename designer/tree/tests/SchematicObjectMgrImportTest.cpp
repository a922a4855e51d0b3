// Import of feature layers and feature classes, and the customisation of imported element
// types, over a geodatabase holding the dataset "Feeders" with tables and feature classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "foundation/RegObject.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/Codes.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "schematic/AttributeInterfaces.h"
#include "tree/frmImportObjects.h"
#include "tree/frmVXTree.h"
#include "tree/testing/DatasetTest.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace {

// Exercises the dataset manager's import commands and its customisation of element types against a
// real geodatabase file. ImportTest creates tables, a feature class and views, opens the project,
// and prepares a diagram type whose Owner attribute drives the generated queries. Some tests build
// an element type with Imported and pass it to Customize; others run a whole import, with dialogs
// answered from a script queued beforehand. Answers and editor actions must therefore be queued
// before the call that opens the window. The results are read back from the element type, the
// recorded forms and message boxes, and the manager's list of data sources.
constexpr const char* kStandardBuilder = "{54f59a65-e433-40d5-9aed-eeb956f915e3}";

// Reports a failed creation but still returns the pointer, which is then empty, so the caller's
// next use of it would fail as well.
template <class I>
com::ComPtr<I> Make(const CLSID& clsid) {
  com::ComPtr<I> made;
  EXPECT_EQ(com::CreateObject(clsid, &made), S_OK);
  return made;
}

// One editor the customisation opened: its window, the object's name and the instruction.
struct Opened {
  std::string form;
  std::string object;
  std::string instruction;
  // Memberwise comparison lets a test check a whole sequence of opened editors with one EXPECT_EQ.
  bool operator==(const Opened&) const = default;
};

class ImportTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    auto features = workspace_.As<IFeatureWorkspace>();
    pipesId_ = CreateTable(*features, "Pipes");
    // Line and Line1 both exist, so that a trailing digit can be part of a real table name in one
    // case and an added number in another.
    CreateTable(*features, "Line");
    line1Id_ = CreateTable(*features, "Line1");
    com::ComPtr<IFeatureClass> stations;
    ASSERT_EQ(features->CreateFeatureClass("Stations", Fields(true).Get(), nullptr, nullptr, 1,
                                           "SHAPE", "", stations.ReleaseAndGetAddressOf()),
              S_OK);
    stationsId_ = IdOf(stations.Get());
    std::shared_ptr<gdb::Database> database;
    ASSERT_EQ(workspace_.As<IWorkspaceConnection>()->Connection(&database), S_OK);
    // The two views differ in the letter case of WHERE, which decides how conditions are joined to
    // their definitions.
    database->Execute("CREATE VIEW Wet AS SELECT * FROM Pipes WHERE DIAM > 0");
    database->Execute("CREATE VIEW Dry AS SELECT * FROM Pipes where DIAM = 0");

    // A fatal assertion inside a helper returns only from that helper, so this wrapper is needed
    // to stop SetUp too. The tables and views are created before the project is opened.
    ASSERT_NO_FATAL_FAILURE(OpenForEditing());
    edit_ = Start::Program().g_oProject.As<IVxProjectEdit>();
    ASSERT_EQ(edit_->CreateDiagramType("Network", nullptr, network_.ReleaseAndGetAddressOf()),
              S_OK);
    // Element types are customised only under this builder; another test swaps it to show that.
    PlexisUtil::SetBuilderCLSID(network_.Get(), ClassId(kStandardBuilder).Get());
    auto owner = Attribute(network_.Get(), "Owner", kVxFieldAttribute);
    // One text and one numeric column, so the generated query gets two conditions and two
    // parameters, both named Owner but of different type.
    SetFields(owner.Get(), {"NAME", "DIAM"});
    geodatabase_ = Make<IVxDataSource>(schematic::kClsidVxDataSourceKind6);
    geodatabase_->SetName("Network.gdb");
    geodatabase_->SetConnectionString(file_);
  }

  static com::ComPtr<IFields> Fields(bool withShape) {
    auto fields = Make<IFieldsEdit>(gdb::kClsidFields);
    auto add = [&](const char* name, int32_t type) {
      auto field = Make<IFieldEdit>(gdb::kClsidField);
      field->SetName(name);
      field->SetType(type);
      // Only a geometry field needs a geometry definition; it is attached before the field joins
      // the collection.
      if (type == gdb::kFieldGeometry) {
        auto definition = Make<IGeometryDefEdit>(gdb::kClsidGeometryDef);
        definition->SetGeometryType(geometry::kGeometryPoint);
        field->SetGeometryDef(definition.As<IGeometryDef>().Get());
      }
      fields->AddField(field.As<IField>().Get());
    };
    add("NAME", gdb::kFieldString);
    add("DIAM", gdb::kFieldDouble);
    if (withShape) add("SHAPE", gdb::kFieldGeometry);
    return fields.As<IFields>();
  }
  // The result stays 0 if the id cannot be read, and Imported treats 0 as having no class.
  static int32_t IdOf(IUnknown* objectClass) {
    int32_t id = 0;
    com::ComPtr<IUnknown>(objectClass).As<IObjectClassInfo>()->ObjectClassID(&id);
    return id;
  }
  static int32_t CreateTable(IFeatureWorkspace& features, const char* name) {
    com::ComPtr<ITable> table;
    EXPECT_EQ(features.CreateTable(name, Fields(false).Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
              S_OK);
    return IdOf(table.Get());
  }

  com::ComPtr<IVxAttribute> Attribute(IVxObjectType* owner, const char* name, LONG kind) {
    com::ComPtr<IVxAttribute> made;
    EXPECT_EQ(owner->CreateAttribute(name, kind, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  // Replaces the whole field list of a field attribute; the order of the names is the order of the
  // conditions in the generated query.
  static void SetFields(IVxAttribute* attribute, const std::vector<std::string>& names) {
    auto list = Make<IVxFieldNameList>(schematic::kClsidVxFieldNameList);
    for (const std::string& name : names) {
      auto field = Make<IVxFieldName>(schematic::kClsidVxFieldName);
      field->SetName(name);
      list->Add(field.Get());
    }
    com::ComPtr<IUnknown>(attribute).As<IVxFieldAttribute>()->SetFieldNames(list.Get());
  }
  // An element type as an import makes it: associated with its class through named values.
  com::ComPtr<IVxElementType> Imported(const char* name, LONG kind, int32_t classId) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(
        edit_->CreateElementType(name, kind, nullptr, VARIANT_FALSE, made.ReleaseAndGetAddressOf()),
        S_OK);
    // With a class id, the data source and the id are stored as named values and the type itself
    // stays unbound. With 0 the data source is set directly, and only the element type's name can
    // lead to a table or view.
    if (classId > 0) {
      auto values = made.As<IVxUserDataValues>();
      values->SetValue(schematic::UserDataKey("_ObjectClassDS").Get(), com::Variant(geodatabase_));
      values->SetValue(schematic::UserDataKey("_ObjectClassID").Get(), com::Variant(classId));
    } else {
      made->SetDataSource(geodatabase_.Get());
    }
    return made;
  }
  std::string Query(IVxObjectType* type) {
    com::Bstr text;
    type->Query(&text);
    return text.str();
  }
  // "name:T" or "name:N" per parameter.
  std::vector<std::string> Parameters(IVxObjectType* type) {
    com::ComPtr<IVxQueryParameters> parameters;
    type->QueryParameters(parameters.ReleaseAndGetAddressOf());
    std::vector<std::string> out;
    LONG count = 0;
    if (parameters) parameters->Count(&count);
    // Item counts from 1, so the loop runs up to and including count.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxQueryParameter> parameter;
      parameters->Item(i, parameter.ReleaseAndGetAddressOf());
      com::Bstr name;
      VARIANT_BOOL text = VARIANT_FALSE;
      parameter->Name(&name);
      parameter->IsText(&text);
      out.push_back(name.str() + (text ? ":T" : ":N"));
    }
    return out;
  }
  com::ComPtr<IVxAttribute> Find(IVxObjectType* type, const char* name) {
    com::ComPtr<IVxAttribute> found;
    type->FindAttribute(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  LONG KindOf(IVxAttribute* attribute) {
    // Starts at -1 so that a failed read is not mistaken for a valid kind.
    LONG kind = -1;
    attribute->Kind(&kind);
    return kind;
  }

  // Notes the next `count` editors shown and cancels each.
  void WatchEditors(int count) {
    ui::Script().QueueAction("frmVXQuery", [this](ui::Form& shown) {
      const ObjectEditorHeader& header = dynamic_cast<frmVXQuery&>(shown).header;
      opened_.push_back(
          {shown.Name(), header.lblObjectName.Caption(), header.lblInstructions.Caption()});
      ui::act::Click("m_btnCancel")(shown);
    });
    for (int i = 1; i < count; ++i) {
      ui::Script().QueueAction("frmVXIDEditor", [this](ui::Form& shown) {
        const ObjectEditorHeader& header = dynamic_cast<frmVXIDEditor&>(shown).header;
        opened_.push_back(
            {shown.Name(), header.lblObjectName.Caption(), header.lblInstructions.Caption()});
        ui::act::Click("m_btnCancel")(shown);
      });
    }
  }
  // Whether the data source list holds an entry for the element type's data source.
  bool DataSourceListed(IVxElementType* elementType) {
    com::ComPtr<IVxDataSource> source;
    elementType->DataSource(source.ReleaseAndGetAddressOf());
    com::Bstr name;
    if (source) source->Name(&name);
    return source && manager_->DataSource(name.str());
  }
  void Customize(IVxElementType* elementType) {
    manager_->CustomizeElementType(elementType, network_.Get(), false, nullptr);
  }

  int32_t pipesId_ = 0, line1Id_ = 0, stationsId_ = 0;
  com::ComPtr<IVxProjectEdit> edit_;
  com::ComPtr<IVxDiagramType> network_;
  com::ComPtr<IVxDataSource> geodatabase_;
  std::vector<Opened> opened_;
};

// The stored class id leads to the table Pipes although the type is called Pipes2. The fields NAME
// and DIAM of Owner become one condition each, and the column type makes the first parameter text
// and the second not.
TEST_F(ImportTest, the_query_has_a_condition_and_a_typed_parameter_per_field) {
  // "Pipes2" came from "Pipes", numbered to keep names unique.
  auto pipes = Imported("Pipes2", kVxLink, pipesId_);
  Customize(pipes.Get());
  EXPECT_EQ(Query(pipes.Get()), "SELECT * FROM \"Pipes\" WHERE NAME = ? AND DIAM = ?");
  EXPECT_EQ(Parameters(pipes.Get()), (std::vector<std::string>{"Owner:T", "Owner:N"}));
  com::ComPtr<IVxDataSource> bound;
  pipes->DataSource(bound.ReleaseAndGetAddressOf());
  // The source was stored only as a named value, so finding it here proves that customisation
  // bound it to the type.
  EXPECT_TRUE(com::IsSameObject(bound.Get(), geodatabase_.Get()));
}

// Both types lack a class id and are matched by name, Dry3 after its trailing digit is dropped.
// For a view the query starts from the definition's own SELECT, not from the quoted view name.
TEST_F(ImportTest, where_in_a_definition_is_found_with_its_letter_case) {
  auto wet = Imported("Wet", kVxLink, 0);
  auto dry = Imported("Dry3", kVxLink, 0);
  Customize(wet.Get());
  Customize(dry.Get());
  EXPECT_EQ(Query(wet.Get()), "SELECT * FROM Pipes WHERE DIAM > 0 AND NAME = ? AND DIAM = ?");
  EXPECT_EQ(Query(dry.Get()), "SELECT * FROM Pipes where DIAM = 0 WHERE NAME = ? AND DIAM = ?");
  EXPECT_EQ(Parameters(wet.Get()), (std::vector<std::string>{"Owner:T", "Owner:N"}));
  // The doubled WHERE cannot be prepared: no parameter takes text.
  EXPECT_EQ(Parameters(dry.Get()), (std::vector<std::string>{"Owner:N", "Owner:N"}));
}

// Line1 is itself a table, so its digit is kept. No table Line7 exists, so the number is dropped
// and Line is queried.
TEST_F(ImportTest, a_table_named_with_digits_is_queried_under_its_own_name) {
  auto line1 = Imported("Line1", kVxLink, line1Id_);
  auto line7 = Imported("Line7", kVxLink, 0);
  Customize(line1.Get());
  Customize(line7.Get());
  EXPECT_EQ(Query(line1.Get()), "SELECT * FROM \"Line1\" WHERE NAME = ? AND DIAM = ?");
  EXPECT_EQ(Query(line7.Get()), "SELECT * FROM \"Line\" WHERE NAME = ? AND DIAM = ?");
}

// Parameter types come from preparing the query. If that fails, customisation still finishes and
// even the parameter for the string column NAME is marked as not text.
TEST_F(ImportTest, a_source_that_cannot_prepare_marks_no_parameter_as_text) {
  auto pipes = Imported("Pipes", kVxLink, pipesId_);
  com::testing::FailCall("IVxDataSource.PrepareQuery", E_FAIL, 1, -1);
  Customize(pipes.Get());
  EXPECT_EQ(Parameters(pipes.Get()), (std::vector<std::string>{"Owner:N", "Owner:N"}));
}

// A feature class has a shape, so the X position attribute changes from a field to a geometry
// attribute on SHAPE. The Y attribute is of that kind already and must remain the same object,
// still reading OTHER. No position has to be chosen, so only two editors open.
TEST_F(ImportTest, a_node_from_a_feature_class_is_placed_by_its_shape) {
  auto stations = Imported("Stations", kVxNode, stationsId_);
  Attribute(stations.Get(), "InitialXPosition", kVxFieldAttribute);
  auto kept = Attribute(stations.Get(), "InitialYPosition", kVxGeometryAttribute);
  kept.As<IVxGeometryAttribute>()->SetFieldName("OTHER");
  WatchEditors(2);
  Customize(stations.Get());
  EXPECT_EQ(opened_, (std::vector<Opened>{
                         {"frmVXQuery", "Stations", "Edit or verify custom builder query for:"},
                         {"frmVXIDEditor", "Stations", "Select identifiers for:"}}));
  auto x = Find(stations.Get(), "InitialXPosition");
  ASSERT_EQ(KindOf(x.Get()), kVxGeometryAttribute);
  com::Bstr field;
  LONG coordinate = -1;
  x.As<IVxGeometryAttribute>()->FieldName(&field);
  x.As<IVxGeometryAttribute>()->CoordinateType(&coordinate);
  EXPECT_EQ(field.str(), "SHAPE");
  EXPECT_EQ(coordinate, 0);
  Find(stations.Get(), "InitialYPosition").As<IVxGeometryAttribute>()->FieldName(&field);
  EXPECT_EQ(field.str(), "OTHER");
  EXPECT_TRUE(com::IsSameObject(Find(stations.Get(), "InitialYPosition").Get(), kept.Get()));
}

// A plain table has no shape to place the node by, so an identifier editor opens for each position
// attribute after the two usual ones.
TEST_F(ImportTest, a_node_without_a_feature_class_has_its_position_fields_chosen) {
  auto notes = Imported("Notes", kVxNodeOnLink, pipesId_);
  auto x = Attribute(notes.Get(), "InitialXPosition", kVxFieldAttribute);
  SetFields(x.Get(), {"X"});
  Attribute(notes.Get(), "InitialYPosition", kVxFieldAttribute);
  WatchEditors(4);
  Customize(notes.Get());
  ASSERT_EQ(opened_.size(), 4u);
  EXPECT_EQ(opened_[2], (Opened{"frmVXIDEditor", "InitialXPosition", "Select identifiers for:"}));
  EXPECT_EQ(opened_[3].object, "InitialYPosition");
  // The old field X is removed before the editor opens, so cancelling leaves the attribute without
  // fields instead of restoring it.
  EXPECT_EQ(PlexisUtil::GetReferencedFields(x.Get()), "");
  // The table comes from the class id, not from the name Notes; position 0 means the query begins
  // with this text.
  EXPECT_EQ(Query(notes.Get()).find("SELECT * FROM \"Pipes\""), 0u);

  // A query attribute loses its query, then the identifier editor refuses it.
  auto valves = Imported("Valves", kVxNode, pipesId_);
  auto y = Attribute(valves.Get(), "InitialYPosition", kVxQueryAttribute);
  y.As<IVxQueryAttribute>()->SetQuery("SELECT Y FROM Pipes");
  // The exception leaves Customize, but the query has been erased by then and is not put back.
  EXPECT_THROW(Customize(valves.Get()), com::ComError);
  com::Bstr text;
  y.As<IVxQueryAttribute>()->Query(&text);
  EXPECT_EQ(text.str(), "");
}

// Without a shape there are no vertices to read, so InitialListPoints is deleted. The end nodes
// must come from columns: FROM_ID is cleared and an editor opens for OriginNode, then for
// ExtremityNode.
TEST_F(ImportTest, a_link_from_a_table_loses_its_vertices_and_has_its_end_nodes_chosen) {
  auto pipes = Imported("Pipes", kVxLink, pipesId_);
  Attribute(pipes.Get(), "InitialListPoints", kVxGeometryAttribute);
  auto origin = Attribute(pipes.Get(), "OriginNode", kVxFieldAttribute);
  SetFields(origin.Get(), {"FROM_ID"});
  Attribute(pipes.Get(), "ExtremityNode", kVxFieldAttribute);
  WatchEditors(4);
  Customize(pipes.Get());
  EXPECT_FALSE(Find(pipes.Get(), "InitialListPoints"));
  EXPECT_EQ(PlexisUtil::GetReferencedFields(origin.Get()), "");
  ASSERT_EQ(opened_.size(), 4u);
  EXPECT_EQ(opened_[2].object, "OriginNode");
  EXPECT_EQ(opened_[3].object, "ExtremityNode");
}

TEST_F(ImportTest, layers_are_imported_then_customised_and_their_data_sources_listed) {
  std::string statusDuringImport;
  // The callback runs while the layer browser is being answered, the one moment at which the test
  // can see the status text set for the import.
  ui::Script().QueueEditorAnswer({true, gdb::JoinCatalogPath(file_, "Stations"),
                                  [&] { statusDuringImport = main_->Status(); }});
  EXPECT_TRUE(manager_->ImportFeatureLayers("Network", false, nullptr));
  EXPECT_EQ(statusDuringImport, "Importing feature layers...");
  EXPECT_EQ(main_->Status(), "");
  com::ComPtr<IVxElementType> stations;
  ASSERT_EQ(
      Start::Program().g_oProject->GetElementType("Stations", stations.ReleaseAndGetAddressOf()),
      S_OK);
  // This attribute comes from customisation, since an import under another builder leaves the type
  // without it.
  EXPECT_EQ(KindOf(Find(stations.Get(), "InitialXPosition").Get()), kVxGeometryAttribute);
  // No action was queued for the editors, so they are recorded as unanswered; their order shows
  // that the query is edited before the identifiers.
  EXPECT_EQ(ui::Records().unansweredForms,
            (std::vector<std::string>{"frmVXQuery", "frmVXIDEditor"}));
  EXPECT_TRUE(DataSourceListed(stations.Get()));
}

// Under another builder no editor opens and no position attribute is added, yet the imported
// type's data source still reaches the manager's list.
TEST_F(ImportTest, another_builder_customises_nothing_but_data_sources_are_listed) {
  PlexisUtil::SetBuilderCLSID(network_.Get(),
                              ClassId("{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}").Get());
  ui::Script().QueueEditorAnswer({true, gdb::JoinCatalogPath(file_, "Stations"), {}});
  EXPECT_TRUE(manager_->ImportFeatureLayers("Network", false, nullptr));
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  com::ComPtr<IVxElementType> stations;
  ASSERT_EQ(
      Start::Program().g_oProject->GetElementType("Stations", stations.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_FALSE(Find(stations.Get(), "InitialXPosition"));
  // The source is read from the named value that the import stored, because customisation, which
  // would bind it to the type, did not run.
  auto values = stations.As<IVxUserDataValues>();
  com::Variant source;
  values->GetValue(schematic::UserDataKey("_ObjectClassDS").Get(), &source);
  com::Bstr name;
  com::ComPtr<IUnknown>(source.punkVal).As<IVxDataSource>()->Name(&name);
  EXPECT_TRUE(manager_->DataSource(name.str()));
}

// Two separate failures are covered. If the importer fails, the answer is false and the status
// text is still cleared. If only the later listing of data sources fails, the message is displayed
// but the answer stays true, because the import itself succeeded.
TEST_F(ImportTest, a_failing_import_shows_why_and_keeps_the_importers_answer) {
  // Limited to a single call, so the second import below runs normally without clearing the
  // failure.
  com::testing::FailCall("IVxFeatureImporter.Import", E_FAIL, 1, 1, "No layers here");
  EXPECT_FALSE(manager_->ImportFeatureLayers("Network", false, nullptr));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "No layers here");
  EXPECT_EQ(Boxes()[0].title, "Unable to import");
  EXPECT_EQ(main_->Status(), "");

  ui::Script().QueueEditorAnswer({true, gdb::JoinCatalogPath(file_, "Stations"), {}});
  com::testing::FailCall("IVxProject.DataSources", E_FAIL, 1, -1, "No list");
  EXPECT_TRUE(manager_->ImportFeatureLayers("Network", false, nullptr));
  EXPECT_EQ(Boxes().back().prompt, "No list");
}

TEST_F(ImportTest, feature_classes_are_browsed_for_and_handed_to_the_import_dialog) {
  // A cancelled browse: no dialog.
  ui::Script().QueueAction("frmImportObjects", ui::act::Click("btnImport"));
  // No browse answer is queued, which acts as a cancel. The queued click on btnImport would have
  // made the call succeed if the dialog had opened.
  EXPECT_FALSE(manager_->ImportFeatureClasses("Network", false, nullptr));
  ASSERT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(ui::Records().editors[0].subject,
            "Title: Import From Feature Classes/Tables - Select Features\nButton: Select\nStart: "
            "\nFilters: Feature Classes, Tables, Feature Datasets and Geodatabases\nMultiple: Yes\n"
            "Geodatabase: Yes\nNew: No");
  // Drops the unused btnImport action, which would otherwise answer the next dialog ahead of the
  // cancel.
  ui::Script().Clear();

  const std::string chosen = gdb::JoinCatalogPath(file_, "Pipes");
  // The dialog reaches the project through the project editor.
  ui::App().DefaultInstance<frmVXTree>().Load();
  // A cancelled dialog: nothing listed.
  ui::Script().QueueEditorAnswer({true, chosen, {}});
  ui::Script().QueueAction("frmImportObjects", ui::act::Click("btnCancel"));
  com::ComPtr<IVxDataSource> made;
  // Added to the project behind the manager's back, so Extra appears in the manager's list only
  // once the sources are listed again. It is absent after the cancelled dialog and present after
  // the real import.
  edit_->CreateDataSource("Extra", made.ReleaseAndGetAddressOf());
  EXPECT_FALSE(manager_->ImportFeatureClasses("Network", false, nullptr));
  EXPECT_FALSE(manager_->DataSource("Extra"));

  // Imported: the new element type is customised.
  ui::Script().QueueEditorAnswer({true, chosen, {}});
  ui::Script().QueueAction("frmImportObjects", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmImportObjects&>(shown);
    EXPECT_EQ(dialog.Container(),
              static_cast<IContainer*>(&ui::App().DefaultInstance<frmVXTree>()));
    EXPECT_TRUE(com::IsSameObject(dialog.DiagramType(), network_.Get()));
    EXPECT_TRUE(dialog.EnumGxObject());
    EXPECT_TRUE(com::IsSameObject(dialog.SchematicDataset(), manager_->SchematicDataset().Get()));
    EXPECT_EQ(shown.Owner(), &ui::App().DefaultInstance<frmVXTree>());
    // One browsed path must give exactly one row. The assertion returns from this lambda only,
    // leaving the dialog unanswered by a click.
    ASSERT_EQ(dialog.lvwObjects.Items().Count(), 1);
    // The user's choice of Link makes the new element type a link, which decides how customisation
    // treats it.
    dialog.icbVxElementType.UserSelect(dialog.icbVxElementType.ComboItems().Item("Link"));
    ui::act::Click("btnImport")(shown);
  });
  EXPECT_TRUE(manager_->ImportFeatureClasses("Network", false, nullptr));
  // A link from a table: no end-node attributes to choose.
  EXPECT_EQ(ui::Records().unansweredForms,
            (std::vector<std::string>{"frmVXQuery", "frmVXIDEditor"}));
  EXPECT_TRUE(manager_->DataSource("Extra"));
}

}  // namespace
}  // namespace designer::testing
