// Representation classes kept in a geodatabase: the workspace extension, rules stored with the
// class, representations of features with their rule ids and overrides, stored inside the
// editor's operation; a file's and a server schema's alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../src/RepresentationStore.h"
#include "com/FailureInjection.h"
#include "display/Editor.h"
#include "display/testing/RepresentationGeodatabase.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/Savepoint.h"
#include "gdb/testing/EngineWorkspace.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using display::testing::RepresentationGeodatabase;

// Each test gets a directory and geodatabase path of its own, so ids start from 1 in every test
// and the exact numbers expected below do not depend on test order.
class RepresentationStoreTest : public ::testing::Test {
 protected:
  // Runs even when a test stops at a failed ASSERT, so a failure left set by FailCall cannot reach
  // a later test in the same process.
  void TearDown() override { com::testing::ClearFailures(); }

  std::string Path() const { return dir_.File("representations.gdb"); }

  // A member rather than a local: the objects a test body declares are destroyed when the body
  // returns, before the directory under their file goes.
  win::testing::ScopedTempDir dir_;
};

TEST_F(RepresentationStoreTest,
       a_rule_id_stored_in_one_editor_operation_reads_back_in_a_new_process) {
  {
    const RepresentationGeodatabase gdb(Path());
    gdb.AddMarkerRule("Boundary");
    // Rule ids count up from 1, so "Boundary" has 1 and "Corner" 2. Storing the second shows that
    // the id read back is the one set, not a first or default rule.
    const LONG second = gdb.AddMarkerRule("Corner");
    ComPtr<IFeature> feature = gdb.NewFeature(0);

    ComPtr<display::Editor> editor;
    ASSERT_EQ(com::MakeObject(&editor), S_OK);
    ASSERT_EQ(editor->StartEditing(gdb.Workspace().Get()), S_OK);
    ComPtr<IRepresentation> representation = gdb.RepresentationOf(feature.Get());
    // The operation opens before the first change and closes after the feature's Store, so all of
    // it falls into one named operation. UpdateFinish has to come before Store, so that the row is
    // written with the new rule id in it.
    ASSERT_EQ(editor->StartOperation(), S_OK);
    ASSERT_EQ(representation->SetRuleID(second), S_OK);
    ASSERT_EQ(representation->UpdateFinish(), S_OK);
    ASSERT_EQ(feature->Store(), S_OK);
    ASSERT_EQ(editor->StopOperation(com::Bstr("Modify representation")), S_OK);
    ASSERT_EQ(editor->StopEditing(true), S_OK);
    EXPECT_EQ(editor->Operations(), std::vector<std::string>{"Modify representation"});
    std::vector<std::string> calls;
    ASSERT_EQ(gdb.Workspace().As<IWorkspaceTesting>()->CallLog(&calls), S_OK);
    // The workspace's own log must agree with the editor's list: one operation ended. A second
    // entry would mean that some step of the write had ended an operation besides the editor's.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StopEditOperation"), 1);

    // The extension names the class's two fields, and the feature class its workspace.
    std::vector<ComPtr<IRepresentationClass>> classes;
    // A feature class can carry several representation classes, so the answer is a list; here it
    // must hold just the one the test geodatabase made.
    ASSERT_EQ(gdb.Extension()->FeatureClassRepresentations(gdb.Parcels().Get(), &classes), S_OK);
    ASSERT_EQ(classes.size(), 1u);
    com::Bstr ruleIdField, overrideField;
    ASSERT_EQ(classes[0].As<IRepresentationClassFields>()->RuleIDFieldName(&ruleIdField), S_OK);
    ASSERT_EQ(classes[0].As<IRepresentationClassFields>()->OverrideFieldName(&overrideField), S_OK);
    EXPECT_EQ(ruleIdField.str(), "ParcelRep_RULEID");
    EXPECT_EQ(overrideField.str(), "ParcelRep_OVERRIDE");
    ComPtr<IDataWorkspace> owner;
    ASSERT_EQ(gdb.Parcels().As<IDatasetItem>()->Workspace(owner.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(owner.Get(), gdb.Workspace().Get()));
  }
  // Everything is released, so the child reads the file afresh.
  const std::string path = Path();
  // The child can report only through its exit code, so its calls go unchecked. If one fails,
  // ruleId stays 0, the name does not match or the process crashes, and none of these ends with
  // code 0.
  EXPECT_EXIT(
      {
        ComPtr<IDataWorkspace> workspace = gdb::OpenWorkspace(path);
        ComPtr<IRepresentationClass> repClass;
        display::testing::RepresentationExtensionOf(workspace.Get())
            ->OpenRepresentationClass(com::Bstr("ParcelRep"), repClass.ReleaseAndGetAddressOf());
        ComPtr<IFeatureClass> parcels;
        repClass->FeatureClass(parcels.ReleaseAndGetAddressOf());
        ComPtr<IFeature> feature;
        parcels->GetFeature(1, feature.ReleaseAndGetAddressOf());
        ComPtr<IRepresentation> representation;
        repClass->Representation(feature.Get(), representation.ReleaseAndGetAddressOf());
        LONG ruleId = 0;
        representation->RuleID(&ruleId);
        ComPtr<IRepresentationRules> rules;
        repClass->Rules(rules.ReleaseAndGetAddressOf());
        ComPtr<IRepresentationRule> rule;
        rules->Rule(ruleId, rule.ReleaseAndGetAddressOf());
        com::Bstr name;
        rule->Name(&name);
        std::exit(ruleId == 2 && name.str() == "Corner" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Both representations use the same rule and so the same layer object as the override's owner.
// Only the feature differs, which makes an override kept by owner and attribute alone show up when
// one of the two is removed.
TEST_F(RepresentationStoreTest, overrides_are_kept_per_representation) {
  const RepresentationGeodatabase gdb(Path());
  const LONG ruleId = gdb.AddMarkerRule("Corner");
  const ComPtr<IFeature> features[] = {gdb.NewFeature(0), gdb.NewFeature(20)};
  const ComPtr<IRepresentation> reps[] = {gdb.RepresentationOf(features[0].Get()),
                                          gdb.RepresentationOf(features[1].Get())};
  for (const auto& rep : reps) ASSERT_EQ(rep->SetRuleID(ruleId), S_OK);
  const ComPtr<IGraphicAttributes> layer = gdb.FirstLayerOf(ruleId);
  const LONG size = display::MarkerLayerClass::kSize;
  // The id that OverrideSource must report for an overridden value.
  LONG classId = 0;
  ASSERT_EQ(gdb.RepClass()->ID(&classId), S_OK);

  // Both overrides are in place before either is read or removed, so the removal below starts from
  // two live ones.
  for (const auto& rep : reps)
    ASSERT_EQ(rep->SetValue(layer.Get(), size, com::Variant(12.0)), S_OK);
  for (const auto& rep : reps) {
    com::Variant value;
    ASSERT_EQ(rep->Value(layer.Get(), size, &value), S_OK);
    EXPECT_EQ(value, com::Variant(12.0));
    // OverrideSource tells the two cases apart by its result: S_OK with the class's id when the
    // representation overrides the value, S_FALSE when the value comes from the rule. Both are
    // success codes, so a FAILED test would not separate them.
    LONG source = 0;
    EXPECT_EQ(rep.As<IRepresentationOverrides>()->OverrideSource(layer.Get(), size, &source), S_OK);
    EXPECT_EQ(source, classId);
  }

  // Only the first representation loses its override; the second must still answer S_OK for the
  // same layer and attribute.
  ASSERT_EQ(reps[0].As<IRepresentationOverrides>()->RemoveOverride(layer.Get(), size), S_OK);
  LONG source = 0;
  EXPECT_EQ(reps[0].As<IRepresentationOverrides>()->OverrideSource(layer.Get(), size, &source),
            S_FALSE);
  EXPECT_EQ(reps[1].As<IRepresentationOverrides>()->OverrideSource(layer.Get(), size, &source),
            S_OK);
  // Value looks for an override first and falls back to the rule's layer: it gave 12.0 while the
  // override stood and gives 8.0 once it is gone.
  com::Variant value;
  ASSERT_EQ(reps[0]->Value(layer.Get(), size, &value), S_OK);
  EXPECT_EQ(value, com::Variant(8.0));  // the layer's own size again

  // Stored with the feature, the override reads back through a new representation.
  ASSERT_EQ(reps[1]->UpdateFinish(), S_OK);
  ASSERT_EQ(features[1]->Store(), S_OK);
  // The feature is fetched again by its id and given a new representation, so the 12.0 must come
  // by way of the stored fields and not from what reps[1] holds in memory.
  int32_t oid = 0;
  features[1]->OID(&oid);
  ComPtr<IFeature> reread;
  ASSERT_EQ(gdb.Parcels()->GetFeature(oid, reread.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(gdb.RepresentationOf(reread.Get())->Value(layer.Get(), size, &value), S_OK);
  EXPECT_EQ(value, com::Variant(12.0));

  // An owner that is no part of the representation's rule is refused.
  EXPECT_EQ(reps[0]->SetValue(display::testing::CreateForTest<IGraphicAttributes>(
                                  display::MarkerLayerClass::kClsid)
                                  .Get(),
                              size, com::Variant(1.0)),
            E_INVALIDARG);
}

TEST_F(RepresentationStoreTest, a_refused_value_put_changes_nothing) {
  const RepresentationGeodatabase gdb(Path());
  const LONG ruleId = gdb.AddMarkerRule("Corner");
  const ComPtr<IRepresentation> rep = gdb.RepresentationOf(gdb.NewFeature(0).Get());
  rep->SetRuleID(ruleId);
  const ComPtr<IGraphicAttributes> layer = gdb.FirstLayerOf(ruleId);

  // The injected failure answers one call only. The later SetValue with a string gets past it and
  // fails for its own reason, DISP_E_TYPEMISMATCH.
  com::testing::FailCall("IRepresentation.SetValue", E_ACCESSDENIED);
  EXPECT_EQ(rep->SetValue(layer.Get(), display::MarkerLayerClass::kSize, com::Variant(3.0)),
            E_ACCESSDENIED);
  // S_FALSE shows that the refused call left no override behind, not even one holding the old
  // value.
  LONG source = 0;
  EXPECT_EQ(rep.As<IRepresentationOverrides>()->OverrideSource(
                layer.Get(), display::MarkerLayerClass::kSize, &source),
            S_FALSE);
  // A value the attribute's type does not take is refused too.
  EXPECT_EQ(rep->SetValue(layer.Get(), display::MarkerLayerClass::kSize, com::Variant("big")),
            DISP_E_TYPEMISMATCH);
}

TEST_F(RepresentationStoreTest, rules_keep_their_ids_and_a_removed_id_is_not_given_again) {
  const RepresentationGeodatabase gdb(Path());
  EXPECT_EQ(gdb.AddMarkerRule("One"), 1);
  EXPECT_EQ(gdb.AddMarkerRule("Two"), 2);
  // The highest id is removed on purpose. Taking the largest remaining id plus one would give 2
  // again, while a counter kept with the class gives 3, so a feature still holding rule id 2 can
  // never come to point at a different rule.
  ASSERT_EQ(gdb.Rules()->Remove(2), S_OK);
  EXPECT_EQ(gdb.AddMarkerRule("Three"), 3);

  // The class is opened again by name, in lower case, so the rules checked below come through the
  // extension and not from the object that added them.
  const auto extension = gdb.Extension();
  ComPtr<IRepresentationClass> reopened;
  ASSERT_EQ(
      extension->OpenRepresentationClass(com::Bstr("parcelrep"), reopened.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<IRepresentationRules> stored;
  reopened->Rules(stored.ReleaseAndGetAddressOf());
  std::vector<LONG> ids;
  LONG id = 0;
  ComPtr<IRepresentationRule> rule;
  // Reset puts the enumeration at its start; Next then gives each id with its rule until it
  // answers something other than S_OK.
  stored->Reset();
  while (stored->Next(&id, rule.ReleaseAndGetAddressOf()) == S_OK) {
    // The rule carries its id as well, and the two must agree, or code holding only the rule would
    // store a wrong id with a feature.
    LONG own = 0;
    rule.As<IRepresentationRuleId>()->RuleID(&own);
    EXPECT_EQ(own, id);
    ids.push_back(id);
  }
  // The gap stays: the remaining rules are not renumbered to close it.
  EXPECT_EQ(ids, (std::vector<LONG>{1, 3}));
  LONG layers = 0;
  // The layer count shows that the rule's content was kept along with its id.
  ASSERT_EQ(stored->Rule(3, rule.ReleaseAndGetAddressOf()), S_OK);
  rule->LayerCount(&layers);
  EXPECT_EQ(layers, 1);

  // A second class of that name, or a name that cannot make field names, is refused.
  ComPtr<IRepresentationClass> other;
  // The result is compared as a raw number, so a changed value of the constant behind it would
  // show here.
  EXPECT_EQ(extension->CreateRepresentationClass(gdb.Parcels().Get(), com::Bstr("ParcelRep"),
                                                 other.ReleaseAndGetAddressOf()),
            static_cast<HRESULT>(0x8004105A));
  // The class's name becomes the front part of its field names, as in ParcelRep_RULEID, and a
  // space cannot stand there.
  EXPECT_EQ(extension->CreateRepresentationClass(gdb.Parcels().Get(), com::Bstr("a b"),
                                                 other.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
  // A name that is not found is S_FALSE, a success code, so a caller has to compare with S_OK
  // before using the pointer.
  EXPECT_EQ(
      extension->OpenRepresentationClass(com::Bstr("Missing"), other.ReleaseAndGetAddressOf()),
      S_FALSE);
}

// SQLite keeps the text of each CREATE TABLE statement, so this comparison is exact: even a change
// of spacing or column order in the statement fails the test.
TEST_F(RepresentationStoreTest, a_files_tables_keep_their_stored_layout) {
  const RepresentationGeodatabase gdb(Path());
  // The file is opened directly, past the representation classes, to see what is really in it.
  // Ordering by name puts rep_classes before rep_rules, as the expected list has them.
  gdb::Statement tables = gdb::Database::Open(Path(), false)
                              ->Prepare(
                                  "SELECT sql FROM sqlite_master WHERE name IN ('rep_classes', "
                                  "'rep_rules') ORDER BY name");
  std::vector<std::string> stored;
  while (tables.Step()) stored.push_back(tables.Text(0));
  // The layout carries rules the other tests rely on: NOCASE lets "parcelrep" find ParcelRep,
  // next_rule_id starts a class's rules at 1, and the key on class_id with rule_id lets two
  // classes use the same rule ids.
  EXPECT_EQ(stored, (std::vector<std::string>{
                        "CREATE TABLE rep_classes (id INTEGER PRIMARY KEY, name TEXT NOT NULL "
                        "UNIQUE COLLATE NOCASE, feature_class TEXT NOT NULL, rule_id_field TEXT "
                        "NOT NULL, override_field TEXT NOT NULL, next_rule_id INTEGER NOT NULL "
                        "DEFAULT 1)",
                        "CREATE TABLE rep_rules (class_id INTEGER NOT NULL, rule_id INTEGER NOT "
                        "NULL, definition BLOB NOT NULL, PRIMARY KEY (class_id, rule_id))"}));
}

// The same on each engine: the workspace's geodatabase (a file, a server schema) holds the class.
class RepresentationStoreEngineTest : public gdb::testing::EngineWorkspaceTest {};

// Runs each TEST_P of the suite once per engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, RepresentationStoreEngineTest,
                         ::testing::Values(gdb::testing::Engine::File,
                                           gdb::testing::Engine::Server),
                         gdb::testing::EngineName);

TEST_P(RepresentationStoreEngineTest,
       rules_created_changed_and_removed_read_back_through_a_new_connection) {
  const LONG size = display::MarkerLayerClass::kSize;
  {
    // The block closes before workspace_ is dropped. The objects made in it hold on to the
    // workspace, and with one of them alive the connection would stay open and the reading below
    // would not start afresh.
    const RepresentationGeodatabase gdb(location_);
    EXPECT_EQ(gdb.AddMarkerRule("Boundary"), 1);
    ASSERT_EQ(gdb.AddMarkerRule("Corner"), 2);
    // Setting the size changes the layer in memory; Update(1) is what stores the rule again with
    // it.
    ASSERT_EQ(gdb.FirstLayerOf(1)->SetValue(size, com::Variant(14.0)), S_OK);
    ASSERT_EQ(gdb.Rules()->Update(1), S_OK);
    ASSERT_EQ(gdb.Rules()->Remove(2), S_OK);
    ASSERT_EQ(gdb.AddMarkerRule("Well"), 3);

    const ComPtr<IFeature> feature = gdb.NewFeature(0);
    const ComPtr<IRepresentation> rep = gdb.RepresentationOf(feature.Get());
    ASSERT_EQ(rep->SetRuleID(3), S_OK);
    // The sizes are chosen to tell where a value came from: 14.0 is rule 1's changed layer, 12.0
    // this feature's override, and 8.0 what a marker layer has when nobody changed it.
    ASSERT_EQ(rep->SetValue(gdb.FirstLayerOf(3).Get(), size, com::Variant(12.0)), S_OK);
    ASSERT_EQ(rep->UpdateFinish(), S_OK);
    ASSERT_EQ(feature->Store(), S_OK);
  }
  workspace_ = nullptr;  // the workspace goes, and its connection with it

  const ComPtr<IDataWorkspace> workspace = gdb::OpenWorkspace(location_);
  const auto extension = display::testing::RepresentationExtensionOf(workspace.Get());
  ComPtr<IRepresentationClass> repClass;
  ASSERT_EQ(
      extension->OpenRepresentationClass(com::Bstr("PARCELREP"), repClass.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<IRepresentationRules> rules;
  ASSERT_EQ(repClass->Rules(rules.ReleaseAndGetAddressOf()), S_OK);
  // Ids are collected with names, so a rule stored under another's id would show as well as a
  // missing or extra one.
  std::vector<std::pair<LONG, std::string>> stored;
  LONG id = 0;
  ComPtr<IRepresentationRule> rule;
  rules->Reset();
  while (rules->Next(&id, rule.ReleaseAndGetAddressOf()) == S_OK) {
    com::Bstr name;
    rule->Name(&name);
    stored.emplace_back(id, name.str());
  }
  EXPECT_EQ(stored, (std::vector<std::pair<LONG, std::string>>{{1, "Boundary"}, {3, "Well"}}));
  ComPtr<IBasicSymbol> layer;
  ASSERT_EQ(rules->Rule(1, rule.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(rule->Layer(0, layer.ReleaseAndGetAddressOf()), S_OK);
  com::Variant value;
  // 14.0 here means the change reached the database through Update; 8.0 would mean that only the
  // rule as first added was stored.
  ASSERT_EQ(layer.As<IGraphicAttributes>()->Value(size, &value), S_OK);
  EXPECT_EQ(value, com::Variant(14.0));

  // The feature's rule id and override, through its class's two fields.
  ComPtr<IFeatureClass> parcels;
  ASSERT_EQ(repClass->FeatureClass(parcels.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IFeature> feature;
  ASSERT_EQ(parcels->GetFeature(1, feature.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IRepresentation> rep;
  ASSERT_EQ(repClass->Representation(feature.Get(), rep.ReleaseAndGetAddressOf()), S_OK);
  LONG ruleId = 0;
  ASSERT_EQ(rep->RuleID(&ruleId), S_OK);
  EXPECT_EQ(ruleId, 3);
  ASSERT_EQ(rules->Rule(3, rule.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(rule->Layer(0, layer.ReleaseAndGetAddressOf()), S_OK);
  // This layer object was made by the new connection and is not the one the override was set on.
  // The override must therefore be matched by something stored with it, not by the object's
  // address.
  ASSERT_EQ(rep->Value(layer.As<IGraphicAttributes>().Get(), size, &value), S_OK);
  EXPECT_EQ(value, com::Variant(12.0));

  // Names compare in any letter case; a second class takes the next id.
  ComPtr<IRepresentationClass> other;
  EXPECT_EQ(extension->CreateRepresentationClass(parcels.Get(), com::Bstr("parcelrep"),
                                                 other.ReleaseAndGetAddressOf()),
            gdb::kNameExists);
  // ParcelRep has class id 1, so this one gets 2. The refused "parcelrep" before it used up no id.
  ASSERT_EQ(extension->CreateRepresentationClass(parcels.Get(), com::Bstr("Outline"),
                                                 other.ReleaseAndGetAddressOf()),
            S_OK);
  LONG classId = 0;
  ASSERT_EQ(other->ID(&classId), S_OK);
  EXPECT_EQ(classId, 2);
  std::vector<ComPtr<IRepresentationClass>> classes;
  // Both classes stand on the same feature class, so the list now has ParcelRep and Outline.
  ASSERT_EQ(extension->FeatureClassRepresentations(parcels.Get(), &classes), S_OK);
  EXPECT_EQ(classes.size(), 2u);
}

// Two writers each make a class inside a transaction of their own, and both save. On a server
// the two are open at once; a file takes one writer at a time, from its transaction's start, so
// there the first saves before the second begins.
TEST_P(RepresentationStoreEngineTest, classes_made_in_two_open_transactions_take_different_ids) {
  // schema_ is set only when the engine is a server, so it also decides which kind of connection
  // to open.
  const auto connect = [this] {
    return schema_ ? gdb::Database::Open(schema_->Connection())
                   : gdb::Database::Open(location_, false);
  };
  // The id is 0 because CreateClass gives the real one. For "Fill" the field names come out as
  // Fill_RULEID and Fill_OVERRIDE.
  const auto record = [](const std::string& name) {
    return display::RepresentationClassRecord{0, name, "Parcels", name + "_RULEID",
                                              name + "_OVERRIDE"};
  };
  // A transaction belongs to its connection, so two writers need two connections; two stores over
  // one would share a transaction.
  const std::shared_ptr<gdb::Database> firstDb = connect(), secondDb = connect();
  display::RepresentationStore first(firstDb);  // makes the tables both write to
  display::RepresentationStore second(secondDb);
  const bool oneWriter = GetParam() == gdb::testing::Engine::File;
  // A write held up by the other's transaction fails, as a file's busy writer gives up, rather
  // than wait for a commit that only this test would make.
  if (!oneWriter) secondDb->Execute("SET lock_timeout = '2s'");

  gdb::Savepoint firstWrite(*firstDb, "make_class");
  // Optional because its start depends on the engine: before the first class is made on a server,
  // after the first has saved on a file.
  std::optional<gdb::Savepoint> secondWrite;
  if (!oneWriter) secondWrite.emplace(*secondDb, "make_class");
  const LONG firstId = first.CreateClass(record("Outline"));
  if (oneWriter) {
    firstWrite.Release();
    secondWrite.emplace(*secondDb, "make_class");
  }
  // On a server the first class is still uncommitted here, so this session cannot see its row. An
  // id worked out from the visible rows would be 1 again; it must be 2, and without waiting, as
  // both writers run on this one thread.
  const LONG secondId = second.CreateClass(record("Fill"));
  if (!oneWriter) firstWrite.Release();
  secondWrite->Release();
  EXPECT_EQ(firstId, 1);
  EXPECT_EQ(secondId, 2);

  // A third connection sees only what was committed, so finding both names shows that both
  // transactions were saved.
  display::RepresentationStore reread(connect());
  const auto outline = reread.FindClass("Outline"), fill = reread.FindClass("Fill");
  ASSERT_TRUE(outline && fill);
  EXPECT_EQ(outline->id, firstId);
  EXPECT_EQ(fill->id, secondId);
}

// A server's sessions add rules to one class at once: the second waits for the first's commit
// and then takes the id after it, rather than the one the first took.
TEST_P(RepresentationStoreEngineTest, rules_added_in_two_open_transactions_take_different_ids) {
  if (GetParam() == gdb::testing::Engine::File) GTEST_SKIP() << "a file takes one writer at once";
  const std::shared_ptr<gdb::Database> firstDb = gdb::Database::Open(schema_->Connection());
  const std::shared_ptr<gdb::Database> secondDb = gdb::Database::Open(schema_->Connection());
  display::RepresentationStore first(firstDb), second(secondDb);
  // Made outside any savepoint, so it is committed at once and the second session can find the
  // class.
  const LONG classId = first.CreateClass({0, "Outline", "Parcels", "RULEID", "OVERRIDE"});

  auto firstWrite = std::make_unique<gdb::Savepoint>(*firstDb, "add_rule");
  const LONG firstRule = first.NewRuleId(classId);
  LONG secondRule = 0;
  // The second NewRuleId blocks until the first transaction ends, so it needs a thread of its own;
  // on this thread the Release that frees it would never be reached.
  std::thread other([&] {
    gdb::Savepoint secondWrite(*secondDb, "add_rule");
    secondRule = second.NewRuleId(classId);
    secondWrite.Release();
  });
  // Time for the other session to reach the class's row before this one commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Release comes before join: joining first would wait for a thread that is itself waiting for
  // this commit. The pause only makes the overlap likely, and the ids are 1 and 2 even if the
  // other session starts late. secondRule is read only after the join, so the threads do not race
  // on it.
  firstWrite->Release();
  other.join();
  EXPECT_EQ(firstRule, 1);
  EXPECT_EQ(secondRule, 2);
}

}  // namespace
