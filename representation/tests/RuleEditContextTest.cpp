// RuleEditContext: what each Init edits, the remembered rule part, symbol layer changes and
// the modification bracket around rule ids.
#include "rendula/RuleEditContext.h"

#include "RuleEditingFixture.h"
#include "TestRuleParts.h"
#include "com/Persist.h"
#include "gdb/Workspaces.h"

namespace representation::testing::rule_edit_context_test {
namespace {

// Drives RuleEditContext directly, without a panel, through the different forms of Init: a class
// with a rule, an editor with a selection, an editor with one element of a free representation,
// and a lone rule with a geometry type. Changes go through the context and are checked on the rule
// or representations, in the editor's list of operations and in the messages of recording windows.
// Tests that expect operations make their features first, then start editing, then call Init.
// Remembered rule parts are static, and the base SetUp clears them so that no test sees another's.
class RuleEditContextTest : public RuleEditingTest {};

// A representation class with the identifier 7 and nothing else.
class ClassSeven : public com::ComObject<IRepresentationClass> {
 public:
  // The comma operator stores the 7 first and then yields S_OK as the result. The methods below
  // null their out pointer in the same way before returning their code.
  HRESULT ID(LONG* id) override { return *id = 7, S_OK; }
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT FeatureClass(IFeatureClass** out) override { return *out = nullptr, S_FALSE; }
  HRESULT ClassAttributes(IGraphicAttributes** out) override { return *out = nullptr, S_FALSE; }
  HRESULT Rules(IRepresentationRules** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT Representation(IFeature*, IRepresentation** out) override {
    return *out = nullptr, E_NOTIMPL;
  }
};

// A null object, or one without IPersistStream, gives the all-zero CLSID. That equals neither
// class expected below, so a missing placement fails the comparison instead of crashing it.
CLSID ClassOf(IUnknown* object) {
  CLSID clsid{};
  ComPtr<IPersistStream> persist;
  if (object) ComPtr<IUnknown>(object).As(&persist);
  if (persist) persist->GetClassID(&clsid);
  return clsid;
}

// The result code of Layer is dropped, so callers judge by the returned pointer alone.
ComPtr<IBasicSymbol> LayerAt(IRepresentationRule* rule, LONG index) {
  ComPtr<IBasicSymbol> layer;
  rule->Layer(index, layer.ReleaseAndGetAddressOf());
  return layer;
}

TEST_F(RuleEditContextTest, get_rule_tells_rule_and_free_graphics_apart) {
  const LONG ruleId = gdb_.AddMarkerRule("Boundary");
  RuleEditContext context;
  ComPtr<IRepresentationRule> rule;
  // A context that was never initialised answers kNoRule and leaves the caller's pointer empty.
  EXPECT_EQ(context.GetRule(rule.ReleaseAndGetAddressOf()), RuleEditContext::kNoRule);
  EXPECT_FALSE(rule);
  context.Init(gdb_.RepClass().Get(), Rule(ruleId).Get());
  EXPECT_EQ(context.GetRule(rule.ReleaseAndGetAddressOf()), RuleEditContext::kRule);
  // Asking the rules for the same id twice gives the same COM object. The tests below rely on this
  // when they change a rule through the context and look at it through their own pointer.
  EXPECT_TRUE(com::IsSameObject(rule.Get(), Rule(ruleId).Get()));

  // A free representation with one element drawn by its own rule.
  ComPtr<IRepresentation> free = NewRepresentation(0, 0, -1);
  auto graphics = CreateForTest<IFreeGraphics>(display::FreeGraphicsClass::kClsid);
  auto elementRule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  LONG element = 0;
  ASSERT_EQ(graphics->Add(Square(0, 0).Get(), elementRule.Get(), &element), S_OK);
  ASSERT_EQ(free->SetFreeGraphics(graphics.Get()), S_OK);
  // Given an element's id, the context edits the rule that draws that element, not one from the
  // class.
  context.Init(editor_.Get(), free.Get(), element);
  EXPECT_EQ(context.GetRule(rule.ReleaseAndGetAddressOf()), RuleEditContext::kFreeGraphicsRule);
  EXPECT_TRUE(com::IsSameObject(rule.Get(), elementRule.Get()));
  EXPECT_EQ(context.GetSelectedCount(), 1);
  // No element has this id, so the kind still says free graphics but there is no rule to edit.
  context.Init(editor_.Get(), free.Get(), element + 1);
  EXPECT_EQ(context.GetRule(rule.ReleaseAndGetAddressOf()), RuleEditContext::kFreeGraphicsNoRule);
}

TEST_F(RuleEditContextTest, a_lone_rule_drops_the_selection_and_the_class) {
  const LONG ruleId = gdb_.AddMarkerRule("Boundary");
  RuleEditContext context;
  context.Init(
      editor_.Get(),
      Selection({NewRepresentation(0, 0, ruleId), NewRepresentation(20, 0, ruleId)}).Get());
  EXPECT_EQ(context.GetSelectedCount(), 2);
  ComPtr<IRepresentationClass> repClass;
  context.GetRepresentationClass(repClass.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(repClass.Get(), gdb_.RepClass().Get()));
  EXPECT_TRUE(context.AllSelectedRepsHaveSameClass());
  LONG common = 0;
  EXPECT_TRUE(context.AllSelectedRepsHaveSameRule(&common));
  EXPECT_EQ(common, ruleId);

  auto lone = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  // One layer gives the current part a layer to start on, index 0. A rule with no layers has part
  // -1, as the layer removal test shows.
  lone->InsertLayer(0, CreateForTest<IBasicSymbol>(display::StrokeLayerClass::kClsid).Get());
  // The same context is initialised again on purpose: the count, the class and the common rule
  // must all be gone, not merely absent from a new object.
  context.Init(lone.Get(), 3);
  EXPECT_EQ(context.GetSelectedCount(), 0);
  context.GetRepresentationClass(repClass.ReleaseAndGetAddressOf());
  EXPECT_FALSE(repClass);
  EXPECT_EQ(context.GetCurrentRulePart(), 0);
  ovraGeometryType type = 0;
  context.GetInputGeometryType(&type);
  EXPECT_EQ(type, 3);
  EXPECT_FALSE(context.AllSelectedRepsHaveSameRule(&common));
  // -2 is the answer when no rule is shared. It differs from -1, which these tests use as the id
  // of a representation without a rule.
  EXPECT_EQ(common, -2);
}

TEST_F(RuleEditContextTest, removing_layers_walks_down_to_the_global_effects) {
  const LONG ruleId = gdb_.AddMarkerRule("Boundary");
  ComPtr<IRepresentationRule> rule = Rule(ruleId);
  const ComPtr<IBasicSymbol> a = LayerAt(rule.Get(), 0);
  // Inserted on the rule directly, so it adds nothing to the operations counted at the end.
  rule->InsertLayer(1, CreateForTest<IBasicSymbol>(display::StrokeLayerClass::kClsid).Get());
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  StartEditing();
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  context.PutCurrentRulePart(1);

  context.MoveCurrentSymbolLayerUp();  // the last layer stays
  // Removing layer 1 of 2 moves the current part to 0, the layer below; removing that one then
  // moves it to -1.
  context.RemoveCurrentSymbolLayer();
  EXPECT_EQ(context.GetRuleLayersCount(), 1);
  EXPECT_TRUE(com::IsSameObject(LayerAt(rule.Get(), 0).Get(), a.Get()));
  EXPECT_EQ(context.GetCurrentRulePart(), 0);
  context.MoveCurrentSymbolLayerDown();  // layer 0 has nowhere to go
  EXPECT_EQ(context.GetCurrentRulePart(), 0);
  context.RemoveCurrentSymbolLayer();
  EXPECT_EQ(context.GetRuleLayersCount(), 0);
  EXPECT_EQ(context.GetCurrentRulePart(), -1);
  // At part -1 there is no current layer, and all three calls must leave the part as it is.
  context.RemoveCurrentSymbolLayer();
  context.MoveCurrentSymbolLayerUp();
  context.MoveCurrentSymbolLayerDown();
  EXPECT_EQ(context.GetCurrentRulePart(), -1);
  // Two operations for the two removals. The moves and the removal that had nothing to do must not
  // leave an empty entry behind.
  EXPECT_EQ(Operations(), (std::vector<std::string>(2, "Modify representation")));
}

TEST_F(RuleEditContextTest, moving_a_layer_up_and_down_swaps_it_with_its_neighbour) {
  const LONG ruleId = gdb_.AddMarkerRule("Boundary");
  ComPtr<IRepresentationRule> rule = Rule(ruleId);
  const ComPtr<IBasicSymbol> a = LayerAt(rule.Get(), 0);
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  StartEditing();
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  // The new layer goes in above the existing one and becomes the current part, so the layers are
  // now a, b.
  context.AddStrokeLayer();
  EXPECT_EQ(context.GetCurrentRulePart(), 1);
  const ComPtr<IBasicSymbol> b = LayerAt(rule.Get(), 1);
  // Down means towards index 0. The order becomes b, a and the current part follows b from 1 to 0;
  // the move up then restores a, b and part 1.
  context.MoveCurrentSymbolLayerDown();
  EXPECT_EQ(context.GetCurrentRulePart(), 0);
  EXPECT_TRUE(com::IsSameObject(LayerAt(rule.Get(), 0).Get(), b.Get()));
  context.MoveCurrentSymbolLayerUp();
  EXPECT_EQ(context.GetCurrentRulePart(), 1);
  EXPECT_TRUE(com::IsSameObject(LayerAt(rule.Get(), 0).Get(), a.Get()));
  // One operation each for the add, the move down and the move up.
  EXPECT_EQ(Operations(), (std::vector<std::string>(3, "Modify representation")));
}

TEST_F(RuleEditContextTest, a_new_marker_layer_is_placed_for_the_type_the_global_effects_make) {
  const CLSID polygonInput = com::GuidLiteral("{C2DA7EF9-5AE1-4D6B-95BC-AD78771962E4}");
  const CLSID lineInput = com::GuidLiteral("{5955E642-623B-4D55-86E9-0442C6272942}");
  struct Case {
    bool outlineEffect;  // a global effect making lines of polygons and nothing of lines
    LONG currentPart;
    CLSID placement;
  };
  // The class draws polygons. Without the effect the new layer gets polygons, with it lines,
  // whichever part is current. As the effect makes nothing of lines, a type worked out by applying
  // it twice would be lost.
  for (const Case& c :
       {Case{false, -1, polygonInput}, Case{true, -1, lineInput}, Case{true, 0, lineInput}}) {
    ComPtr<IRepresentationRule> rule = Rule(gdb_.AddMarkerRule("Boundary"));
    if (c.outlineEffect) {
      ComPtr<OutputTypeEffect> outline;
      ASSERT_EQ(com::MakeObject(&outline, 0, 0, 3), S_OK);
      // Inserted on the rule itself rather than on a layer, which makes the effect global.
      ASSERT_EQ(rule.As<IGeometricEffects>()->InsertEffect(0, outline.Get()), S_OK);
    }
    RuleEditContext context;
    // Initialised without an editor: adding a layer to a rule of a class needs no edit session.
    context.Init(gdb_.RepClass().Get(), rule.Get());
    context.PutCurrentRulePart(c.currentPart);
    context.AddMarkerLayer();
    // The rule starts with one marker layer, so the new one is at index 1. The assertion stops the
    // test before a missing layer is dereferenced.
    ASSERT_EQ(context.GetRuleLayersCount(), 2);
    EXPECT_EQ(context.GetCurrentRulePart(), 1);
    ComPtr<IMarkerPlacement> placement;
    LayerAt(rule.Get(), 1)
        .As<IBasicMarkerSymbol>()
        ->MarkerPlacement(placement.ReleaseAndGetAddressOf());
    EXPECT_EQ(ClassOf(placement.Get()), c.placement) << c.outlineEffect << c.currentPart;
  }
}

TEST_F(RuleEditContextTest, a_marker_layer_whose_placement_fails_is_not_added) {
  const LONG ruleId = gdb_.AddMarkerRule("Boundary");
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  StartEditing();
  RecordingWindow warned("Warned");
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  context.SetWindowToWarnAboutChanges(warned.Handle());
  // First the placement is made but cannot be set on the symbol; further down it cannot even be
  // created. TearDown clears both injected failures.
  com::testing::FailCall("IBasicMarkerSymbol.SetMarkerPlacement", E_FAIL);
  context.AddMarkerLayer();
  // This is the placement class chosen for polygons when no global effect changes the type, which
  // is the case for this rule.
  com::testing::FailCreation(com::GuidLiteral("{C2DA7EF9-5AE1-4D6B-95BC-AD78771962E4}"), E_FAIL);
  context.AddMarkerLayer();
  // Checked once for both attempts: the one original layer remains, no operation is recorded and
  // the window gets no message.
  EXPECT_EQ(context.GetRuleLayersCount(), 1);
  EXPECT_TRUE(Operations().empty());
  EXPECT_EQ(warned.Count(RuleModifiedMessage), 0);
}

TEST_F(RuleEditContextTest, each_rule_of_a_class_remembers_its_current_part) {
  // Four rules are added because the test names ids 3 and 4 outright, relying on ids that count up
  // from 1.
  for (const char* name : {"One", "Two", "Three", "Four"}) gdb_.AddMarkerRule(name);
  ComPtr<ClassSeven> seven;
  ASSERT_EQ(com::MakeObject(&seven), S_OK);
  RuleEditContext first;
  first.Init(seven.Get(), Rule(3).Get());
  EXPECT_EQ(first.GetCurrentRulePart(), 0);
  // The part is kept as given, without a check against the layers: this rule has only layer 0.
  first.PutCurrentRulePart(1);

  RuleEditContext second;
  // A separate context sees the 1 because parts are remembered by class id and rule id, here {7,
  // 3}, and not in the object. Rule 4 has its own key, {7, 4}, and starts at 0.
  second.Init(seven.Get(), Rule(3).Get());
  EXPECT_EQ(second.GetCurrentRulePart(), 1);
  second.Init(seven.Get(), Rule(4).Get());
  EXPECT_EQ(second.GetCurrentRulePart(), 0);
  // A copy edits the same thing.
  RuleEditContext copy = first;
  EXPECT_EQ(copy.GetCurrentRulePart(), 1);
  // A null out pointer is accepted when only the kind of rule is wanted.
  EXPECT_EQ(copy.GetRule(nullptr), RuleEditContext::kRule);
  EXPECT_EQ((RuleEditContext::s_SymbId2UIStatus.at({7, 3}).rulePart), 1);
}

TEST_F(RuleEditContextTest, a_new_rule_id_is_stored_in_one_operation_and_announced) {
  for (const char* name : {"One", "Two", "Three", "Four"}) gdb_.AddMarkerRule(name);
  ComPtr<IRepresentation> low = NewRepresentation(0, 0, 1);
  ComPtr<IRepresentation> high = NewRepresentation(20, 20, 2);
  StartEditing();
  RecordingWindow panel("Panel");
  RecordingWindow warned("Warned");
  // Pushed twice on purpose. The window must still get one message, and the single pop further
  // down must empty the list.
  RuleEditContext::PushWindowToWarnAboutRuleIdChanges(panel.Handle());
  RuleEditContext::PushWindowToWarnAboutRuleIdChanges(panel.Handle());
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({low, high}).Get());
  context.SetWindowToWarnAboutChanges(warned.Handle());
  LONG common = 0;
  // The two representations start with rules 1 and 2, so there is no common rule until PutRuleId
  // gives both rule 4.
  EXPECT_FALSE(context.AllSelectedRepsHaveSameRule(&common));

  context.PutRuleId(4);
  EXPECT_EQ(Operations(), std::vector<std::string>{"Modify representation"});
  EXPECT_EQ(panel.Count(RuleIdChangedMessage), 1);
  EXPECT_EQ(warned.Count(RuleModifiedMessage), 1);
  // The two kinds of listener stay apart: windows on the static list hear of rule ids, the
  // context's own window hears of modifications.
  EXPECT_EQ(panel.Count(RuleModifiedMessage), 0);
  EXPECT_TRUE(context.AllSelectedRepsHaveSameRule(&common));
  EXPECT_EQ(common, 4);
  ComPtr<IRepresentationRule> rule;
  // The context has to follow the change and now edit rule 4 itself, not only store its id on the
  // representations.
  context.GetRule(rule.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(rule.Get(), Rule(4).Get()));
  // Both squares, before and after, in one area of the whole display cache.
  ASSERT_EQ(screen_->Invalidations().size(), 1u);
  const auto& area = screen_->Invalidations()[0];
  EXPECT_EQ(area.xMin, 0);
  EXPECT_EQ(area.yMin, 0);
  EXPECT_EQ(area.xMax, 30);
  EXPECT_EQ(area.yMax, 30);
  EXPECT_EQ(area.cacheId, -2);
  RuleEditContext::PopWindowToWarnAboutRuleIdChanges(panel.Handle());
  EXPECT_TRUE(RuleEditContext::s_WndsToWarn.empty());

  // The session is ended and the geodatabase opened again by its path, so the ids below are read
  // from what was stored and not from the objects just edited.
  ASSERT_EQ(editor_->StopEditing(true), S_OK);
  ComPtr<IRepresentationClass> reopened;
  ASSERT_EQ(
      display::testing::RepresentationExtensionOf(gdb::OpenWorkspace(Path()).Get())
          ->OpenRepresentationClass(com::Bstr("ParcelRep"), reopened.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<IFeatureClass> parcels;
  reopened->FeatureClass(parcels.ReleaseAndGetAddressOf());
  // Object ids 1 and 2 belong to the features made for `low` and `high`, the first two in this new
  // geodatabase.
  for (LONG oid : {1, 2}) {
    ComPtr<IFeature> feature;
    ASSERT_EQ(parcels->GetFeature(oid, feature.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IRepresentation> representation;
    reopened->Representation(feature.Get(), representation.ReleaseAndGetAddressOf());
    LONG ruleId = 0;
    representation->RuleID(&ruleId);
    EXPECT_EQ(ruleId, 4) << oid;
  }
}

}  // namespace
}  // namespace representation::testing::rule_edit_context_test
