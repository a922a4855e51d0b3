// The tree model's vocabulary: picture indexes and lookups.
#include <functional>

#include "TreeFixture.h"
#include "com/Object.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"

namespace designer {
namespace {

using testing::TreeFixture;

// An attribute or property of a kind the model itself never makes.
class OddAttribute : public com::ComObject<IVxAttribute> {
 public:
  HRESULT Name(com::Bstr* name) override { return Put(name); }
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  // Kind 6 is missing from the attribute table below, which covers 0 to 5 and 8, so this object
  // reaches the model's answer for a kind it does not know.
  HRESULT Kind(LONG* kind) override {
    *kind = 6;
    return S_OK;
  }
  HRESULT Owner(IVxObjectType**) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  // Static, so that OddProperty can share it although the two classes have no common base of their
  // own.
  static HRESULT Put(com::Bstr* name) {
    *name = "Odd";
    return S_OK;
  }
};
class OddProperty : public com::ComObject<IVxProperty> {
 public:
  HRESULT Name(com::Bstr* name) override { return OddAttribute::Put(name); }
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  // 2062 falls in the gap between the kinds 2061 and 2063 that the property table below creates.
  HRESULT Kind(LONG* kind) override {
    *kind = 2062;
    return S_OK;
  }
  HRESULT ElementType(IVxElementType**) override { return E_NOTIMPL; }
  HRESULT FlagModel(IVxFlagModel**) override { return E_NOTIMPL; }
  HRESULT SetFlagModel(IVxFlagModel*) override { return E_NOTIMPL; }
  HRESULT Attribute(IVxAttribute**) override { return E_NOTIMPL; }
  HRESULT GetEffect(LONG, com::Variant*) override { return E_NOTIMPL; }
  HRESULT SetEffect(LONG, const com::Variant&) override { return E_NOTIMPL; }
  HRESULT RemoveEffect(LONG) override { return E_NOTIMPL; }
  HRESULT IsEffectSet(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
};

// Adds nothing to the fixture. It gives these tests a suite name of their own, while model_,
// tree_, edit_ and project_ come from the base.
class ModelTreeTest : public TreeFixture {};

// In the rows for known kinds the group picture is the plain one plus 2, and both methods agree.
// The last row shows where they part: for the unknown kind 2000 GetElementTypeImage gives 0, while
// GetObjectImage falls back to the node pictures 6 and 8.
TEST_F(ModelTreeTest, element_type_pictures_by_kind_and_group_also_without_a_tree) {
  // The pictures depend on the object alone, so a model with a null tree must answer as well.
  ModelTree loose(nullptr);
  const struct {
    LONG kind;
    int32_t plain, group;
    int32_t object, objectGroup;  // GetObjectImage
  } cases[] = {{kVxNode, 6, 8, 6, 8},        {kVxLink, 10, 12, 10, 12},
               {kVxDrawing, 14, 16, 14, 16}, {kVxNodeOnLink, 7, 9, 7, 9},
               {kVxSubLink, 11, 13, 11, 13}, {2000, 0, 0, 6, 8}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The counter goes up here and is reused for the group, so each row gets a distinct pair of
    // names, such as Plain1 and Group1.
    auto plain = ElementType(("Plain" + std::to_string(++n)).c_str(), c.kind);
    auto group = ElementType(("Group" + std::to_string(n)).c_str(), c.kind, true);
    EXPECT_EQ(loose.GetElementTypeImage(plain.Get()), c.plain);
    EXPECT_EQ(loose.GetElementTypeImage(group.Get()), c.group);
    EXPECT_EQ(loose.GetObjectImage(plain.Get()), c.object);
    EXPECT_EQ(loose.GetObjectImage(group.Get()), c.objectGroup);
  }
}

TEST_F(ModelTreeTest, object_pictures_follow_the_first_kind_the_object_is) {
  auto pipe = ElementType("Pipe", kVxLink);
  auto feeders = DiagramType("Feeders");
  // Kind 8 has two rows because the name takes part in the choice there: the same kind gives 38
  // for one name and 39 for the other.
  const struct {
    LONG kind;
    const char* name;
    int32_t picture;
  } attributes[] = {{0, "A0", 18},
                    {1, "A1", 19},
                    {2, "A2", 20},
                    {3, "A3", 21},
                    {4, "A4", 22},
                    {5, "A5", 23},
                    {8, "InitialListPoints", 38},
                    {8, "initiallistpoints2", 39}};
  for (const auto& a : attributes) {
    com::ComPtr<IVxAttribute> attribute;
    ASSERT_EQ(pipe->CreateAttribute(a.name, a.kind, attribute.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(model_->GetObjectImage(attribute.Get()), a.picture) << a.name;
  }
  com::ComPtr<OddAttribute> odd;
  ASSERT_EQ(com::MakeObject(&odd), S_OK);
  // An attribute of an unknown kind gets 2, a picture that no row of the table above uses.
  EXPECT_EQ(model_->GetObjectImage(static_cast<IVxAttribute*>(odd.Get())), 2);

  // The pictures do not rise with the kinds (2063 has the lowest, 24), so the mapping cannot be
  // replaced by adding an offset to the kind.
  const struct {
    LONG kind;
    int32_t picture;
  } properties[] = {{2060, 25}, {2061, 26}, {2063, 24}, {2064, 27}};
  for (const auto& p : properties) {
    com::ComPtr<IVxProperty> property;
    ASSERT_EQ(pipe->CreateProperty(("P" + std::to_string(p.kind)).c_str(), p.kind, 0, 0,
                                   property.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(model_->GetObjectImage(property.Get()), p.picture) << p.kind;
  }
  com::ComPtr<OddProperty> oddProperty;
  ASSERT_EQ(com::MakeObject(&oddProperty), S_OK);
  // Unlike the odd attribute, an unknown property kind shares a picture with a known one: 26 is
  // also what 2061 gives.
  EXPECT_EQ(model_->GetObjectImage(static_cast<IVxProperty*>(oddProperty.Get())), 26);

  com::ComPtr<IVxDataSource> source;
  com::ComPtr<IVxFlagModel> flag;
  com::ComPtr<IVxPatternModel> symbolPattern, textPattern;
  com::ComPtr<IVxUserAttributeSet> attributeSet;
  com::ComPtr<IVxUserProcedureSet> procedureSet;
  com::ComPtr<IVxBehavior> behavior;
  com::ComPtr<IVxValueList> other;
  ASSERT_EQ(edit_->CreateDataSource("Main", source.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateFlagModel("Valve", flag.ReleaseAndGetAddressOf()), S_OK);
  // This pattern model and the next are held through the same interface yet expect 33 and 37, so
  // the interface alone cannot decide the picture.
  ASSERT_EQ(edit_->CreatePatternModel("Sym", 1021, "", symbolPattern.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(edit_->CreatePatternModel("Txt", 1109, "x", textPattern.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(edit_->CreateUserAttributeSet("UA", attributeSet.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateUserProcedureSet("UP", procedureSet.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateBehavior("OnClick", 0, "Pipe", behavior.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxValueList, &other), S_OK);
  auto userData = schematic::UserDataKey("Owner");
  // The pairs hold raw pointers without a reference of their own, so the ComPtr variables above
  // must outlive the loop. The value list at the end is none of the kinds the model has a picture
  // for and gets 0.
  const std::pair<IUnknown*, int32_t> objects[] = {
      {project_.Get(), 36}, {source.Get(), 29},        {feeders.Get(), 5},
      {flag.Get(), 32},     {symbolPattern.Get(), 33}, {textPattern.Get(), 37},
      {userData.Get(), 35}, {attributeSet.Get(), 30},  {procedureSet.Get(), 31},
      {behavior.Get(), 34}, {other.Get(), 0}};
  for (const auto& [object, picture] : objects) EXPECT_EQ(model_->GetObjectImage(object), picture);
}

TEST_F(ModelTreeTest, lookups_find_by_tag_and_exact_text_depth_first) {
  model_->CreateFolders();
  ElementType("Valve", kVxNode);
  auto group = ElementType("Fittings", kVxNode, true);
  auto nested = ElementType("Tap", kVxNode, false, group.Get());
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(nested->CreateAttribute("Diameter", 1, attribute.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IVxProperty> property;
  ASSERT_EQ(nested->CreateProperty("Size", 2060, 0, 0, property.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(nested->AssociateProperty(property.Get(), "Diameter"), S_OK);
  com::ComPtr<IVxBehavior> behavior;
  // Both behaviors have the same name and element type and therefore the same text, OnClick-Tap.
  // Just the second argument, 2 or 4, tells them apart in the lookups below.
  ASSERT_EQ(edit_->CreateBehavior("OnClick", 2, "Tap", behavior.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateBehavior("OnClick", 4, "Tap", behavior.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(edit_->CreateDataSource("Roads", source.ReleaseAndGetAddressOf()), S_OK);
  // Refreshed once everything exists, so that the lookups search nodes made from the finished
  // project.
  model_->RefreshTree();

  ui::Node* tap = model_->GetElementTypeNode("Tap");
  ASSERT_TRUE(tap);
  // One node stands between a nested element type and its group, hence two steps up.
  EXPECT_EQ(tap->Parent()->Parent(), model_->GetElementTypeNode("Fittings"));
  // Element type names are matched with their case, whereas the data source lookup on the next
  // line ignores it.
  EXPECT_FALSE(model_->GetElementTypeNode("tap"));
  EXPECT_EQ(model_->GetDataSourceNode("ROADS"), model_->GetDataSourceNode("Roads"));
  // Needed beside the comparison above, which two null results would pass as well.
  EXPECT_TRUE(model_->GetDataSourceNode("Roads"));

  EXPECT_TRUE(model_->GetAttributeNode(tap, "Diameter"));
  // The search stays below the node it is given: Diameter exists in the tree, but under Tap and
  // not under Valve.
  EXPECT_FALSE(model_->GetAttributeNode(model_->GetElementTypeNode("Valve"), "Diameter"));
  // A null parent is allowed and finds nothing.
  EXPECT_FALSE(model_->GetAttributeNode(nullptr, "Diameter"));
  // The property's node shows its attribute: the bare name misses.
  EXPECT_TRUE(model_->GetPropertyNode(tap, "Size - (Diameter)"));
  EXPECT_FALSE(model_->GetPropertyNode(tap, "Size"));

  ui::Node* grp = model_->GetBehaviorNode("OnClick-Tap", 2);
  ASSERT_TRUE(grp);
  // The meta type is turned into a tag that the node must carry besides the text: 2 looks for
  // GrpBvr and 4 for ProBvr.
  EXPECT_EQ(grp->Tag(), "GrpBvr");
  EXPECT_EQ(model_->GetBehaviorNode("OnClick-Tap", 4)->Tag(), "ProBvr");
  // A meta type without a tag finds nothing, even though nodes with this text exist.
  for (int32_t metaType : {7, -1, 0})
    EXPECT_FALSE(model_->GetBehaviorNode("OnClick-Tap", metaType));

  // A second model on the same tree finds nodes, but keeps no data-source map.
  ModelTree other(tree_.get());
  EXPECT_EQ(other.GetElementTypeNode("Tap"), tap);
  EXPECT_FALSE(other.GetDataSourceNode("Roads"));
  ModelTree loose(nullptr);
  // Without a tree a lookup returns null, so callers need no check of their own before asking.
  EXPECT_FALSE(loose.GetElementTypeNode("Tap"));
}

}  // namespace
}  // namespace designer
