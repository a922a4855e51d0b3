// RuleEditContext's attribute rows: common values of a selection, values put in one operation
// (or taken back when a representation refuses), and the override states.
#include <cstdint>

#include "ForwardingRepresentation.h"
#include "RuleEditingFixture.h"
#include "TestRuleParts.h"
#include "com/SafeArray.h"
#include "display/Representation.h"
#include "rendula/ItemData.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"

namespace representation::testing::attribute_values_test {
namespace {

using display::MarkerLayerClass;

// Checks how RuleEditContext compares, reads, writes and resets an attribute across a selection of
// representations. The fixture adds a marker rule and points the row size_ at the size attribute
// of its first layer. A test then gives a context its selection through Init, calls it with a row,
// and looks at the representations, the row's icon and the recorded operations. Where a test has
// to dictate what the context reads, it wraps the representation in a ForwardingRepresentation.
// StartEditing comes before the steps whose operations are counted.
class AttributeValuesTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    ruleId_ = gdb_.AddMarkerRule("Corner");
    size_.owner = gdb_.FirstLayerOf(ruleId_);
    size_.attributeId = MarkerLayerClass::kSize;
  }

  // The wrapper's value and source members let a test decide what is read, without touching the
  // real representation.
  ComPtr<ForwardingRepresentation> Forwarding(const ComPtr<IRepresentation>& real) {
    ComPtr<ForwardingRepresentation> forwarding;
    EXPECT_EQ(com::MakeObject(&forwarding, real.Get()), S_OK);
    return forwarding;
  }

  // The row's value on one representation.
  double SizeOf(const ComPtr<IRepresentation>& representation) {
    // Reads dblVal without looking at the variant's type, so this fits attributes that hold a
    // double.
    com::Variant value;
    EXPECT_EQ(representation->Value(size_.owner.Get(), size_.attributeId, &value), S_OK);
    return value.dblVal;
  }
  bool Overridden(const ComPtr<IRepresentation>& representation) {
    LONG source = 0;
    // S_OK is the answer for an existing override; another result counts as none. The source
    // itself is not used here.
    return representation.As<IRepresentationOverrides>()->OverrideSource(
               size_.owner.Get(), size_.attributeId, &source) == S_OK;
  }

  LONG ruleId_ = 0;
  ItemData size_;
};

// An object answering the clone interface that calls every other object equal.
class AlwaysEqual : public com::ComObject<IClone> {
 public:
  HRESULT Clone(IClone**) override { return E_NOTIMPL; }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  // The comma expression stores the answer and then yields S_OK. IsIdentical below answers false,
  // so a comparison that relied on it would give a different result.
  HRESULT IsEqual(IClone*, VARIANT_BOOL* equal) override { return *equal = VARIANT_TRUE, S_OK; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL* identical) override {
    return *identical = VARIANT_FALSE, S_OK;
  }
};

// An object that cannot be compared.
class Incomparable : public com::ComObject<IRepresentationMarker> {
 public:
  // What matters for the tests is that IClone is not among this object's interfaces, which leaves
  // identity as the sole ground for equality.
  HRESULT DrawAt(win::HDC, const win::POINT&, LONG, win::COLORREF) override { return S_OK; }
};

// A failed creation is recorded as a test failure but does not stop the test, since EXPECT is used
// in a function that returns a value.
template <class T>
ComPtr<T> New() {
  ComPtr<T> object;
  EXPECT_EQ(com::MakeObject(&object), S_OK);
  return object;
}

// Builds a one-dimensional array of doubles. Numbers({1, 2}) stores 1 at index 0 and 2 at index 1.
com::Variant Numbers(std::initializer_list<double> values) {
  auto array = com::SafeArray::Create1D(VT_R8, static_cast<uint32_t>(values.size()));
  int32_t i = 0;
  for (double value : values) array->PutElement({i++}, com::Variant(value));
  return com::Variant(std::move(array));
}

TEST_F(AttributeValuesTest, values_are_equal_by_kind) {
  const auto plainA = New<Incomparable>();
  const auto plainB = New<Incomparable>();
  const auto comparable = New<AlwaysEqual>();
  const auto comparable2 = New<AlwaysEqual>();
  struct Case {
    com::Variant a, b;
    bool equal;
  };
  // Doubles are compared with a tolerance: 1e-20 and 5e-20 are equal, 1.0 and 1.1 are not. The
  // type counts as well, so the integer 3 differs from 3.0. The two mixed object pairs show that
  // the order matters: with the comparable object first the answer is true, with the plain one
  // first it is false.
  const Case cases[] = {
      {1e-20, 5e-20, true},
      {1.0, 1.1, false},
      {Numbers({1, 2}), Numbers({1, 2 + 1e-17}), true},
      {Numbers({1, 2}), Numbers({1, 2, 3}), false},
      {Numbers({1, 2}), Numbers({1, 3}), false},
      {com::Variant(plainA), com::Variant(plainA), true},
      // Neither can be compared: two objects are two values.
      {com::Variant(plainA), com::Variant(plainB), false},
      {com::Variant(comparable), com::Variant(comparable2), true},
      {com::Variant(plainA), com::Variant(comparable), false},
      {com::Variant(comparable), com::Variant(plainA), true},
      {int32_t{3}, int32_t{3}, true},
      {int32_t{3}, 3.0, false},
      {"a", "b", false},
  };
  // The index is printed on failure, because the cases carry no names.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RuleEditContext::ValuesEqual(cases[i].a, cases[i].b), cases[i].equal) << i;
}

TEST_F(AttributeValuesTest, a_selection_shows_its_common_value_or_none) {
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId_);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, ruleId_);
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({first, second}).Get());
  struct Case {
    double first, second;
    bool common;
  };
  // Both values are written to real representations here, so the doubles go through the attribute
  // itself and not through a wrapper.
  for (const Case& c : {Case{1e-20, 5e-20, true}, Case{1.0, 1.1, false}}) {
    first->SetValue(size_.owner.Get(), size_.attributeId, c.first);
    second->SetValue(size_.owner.Get(), size_.attributeId, c.second);
    com::Variant value;
    context.GetValue(&size_, &value);
    // VT_EMPTY stands for "no common value". When there is one, it is the first representation's:
    // 1e-20 is shown, not 5e-20.
    EXPECT_EQ(value.vt, c.common ? VT_R8 : VT_EMPTY) << c.first;
    if (c.common) {
      EXPECT_EQ(value.dblVal, c.first);
    }
  }

  // Object values: what the representations read is set by hand.
  const auto plain = New<Incomparable>();
  const auto comparable = New<AlwaysEqual>();
  struct ObjectCase {
    com::Variant first, second;
    IUnknown* shown;
  };
  // Two separate incomparable objects have nothing in common, one object held twice is shown as
  // itself, and of two objects that call each other equal the first is shown.
  for (const ObjectCase& c :
       {ObjectCase{com::Variant(plain), com::Variant(New<Incomparable>()), nullptr},
        ObjectCase{com::Variant(plain), com::Variant(plain), plain.Get()},
        ObjectCase{com::Variant(comparable), com::Variant(New<AlwaysEqual>()), comparable.Get()}}) {
    auto a = Forwarding(first);
    auto b = Forwarding(second);
    a->value = c.first;
    b->value = c.second;
    // Init is called again on the same context, so it must replace the earlier selection
    // completely.
    context.Init(editor_.Get(), Selection({a, b}).Get());
    com::Variant value;
    context.GetValue(&size_, &value);
    EXPECT_EQ(value.vt, c.shown ? VT_UNKNOWN : VT_EMPTY);
    if (c.shown) {
      EXPECT_EQ(value.punkVal.Get(), c.shown);
    }
  }
}

TEST_F(AttributeValuesTest, a_new_value_overrides_every_selected_representation_at_once) {
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId_);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, ruleId_);
  StartEditing();
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({first, second}).Get());
  com::Variant current;
  context.GetValue(&size_, &current);
  // Putting back the value just read is no change and must not leave an operation behind.
  context.PutValue(&size_, current, nullptr);
  EXPECT_TRUE(Operations().empty());

  context.PutValue(&size_, 12.0, nullptr);
  // Two representations are changed, yet one operation is recorded, so a single undo step covers
  // both.
  EXPECT_EQ(Operations(), std::vector<std::string>{"Modify representation"});
  EXPECT_EQ(SizeOf(first), 12.0);
  EXPECT_EQ(SizeOf(second), 12.0);
  // PutValue refreshes the row's icon itself; the test does not call QualifyOverride.
  EXPECT_EQ(size_.rightIcon, ItemData::kOverriddenIcon);
}

TEST_F(AttributeValuesTest, a_refused_value_gives_every_representation_its_earlier_state_back) {
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId_);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, ruleId_);
  ComPtr<IRepresentation> third = NewRepresentation(40, 0, ruleId_);
  // An override of 7 that exists before editing lets the test tell a restored override from a
  // removed one.
  ASSERT_EQ(second->SetValue(size_.owner.Get(), size_.attributeId, 7.0), S_OK);
  const double original = SizeOf(first);
  StartEditing();
  RuleEditContext context;
  // The second put fails: the first representation was changed, the third was not reached.
  context.Init(editor_.Get(), Selection({first, third, second}).Get());
  com::testing::FailCall("IRepresentation.SetValue", E_FAIL, 2);
  context.PutValue(&size_, 12.0, nullptr);
  EXPECT_EQ(SizeOf(first), original);
  // The number alone would not prove the restoration, because an override could hold the same
  // value as the rule. The override state is therefore checked too.
  EXPECT_FALSE(Overridden(first));
  EXPECT_FALSE(Overridden(third));
  EXPECT_EQ(SizeOf(second), 7.0);
  EXPECT_TRUE(Operations().empty());

  // An earlier override is put back as it was.
  context.Init(editor_.Get(), Selection({second, first}).Get());
  com::testing::FailCall("IRepresentation.SetValue", E_FAIL, 2);
  context.PutValue(&size_, 12.0, nullptr);
  EXPECT_EQ(SizeOf(second), 7.0);
  EXPECT_TRUE(Overridden(second));
  EXPECT_FALSE(Overridden(first));
  EXPECT_TRUE(Operations().empty());
}

TEST_F(AttributeValuesTest, override_states_come_from_the_first_overridden_representation) {
  ComPtr<IRepresentation> plain = NewRepresentation(0, 0, ruleId_);
  ComPtr<IRepresentation> overridden = NewRepresentation(20, 0, ruleId_);
  ASSERT_EQ(overridden->SetValue(size_.owner.Get(), size_.attributeId, 7.0), S_OK);
  LONG classId = 0;
  gdb_.RepClass()->ID(&classId);
  struct Case {
    std::optional<LONG> source;
    LONG state;
  };
  // `plain` stands first in the selection but has no override, so the icon comes from `reported`.
  // A source equal to the class id gives 2, as does no set source, and a different id gives 5.
  for (const Case& c : {Case{std::nullopt, 2}, Case{classId, 2}, Case{classId + 1, 5}}) {
    auto reported = Forwarding(overridden);
    reported->source = c.source;
    RuleEditContext context;
    context.Init(editor_.Get(), Selection({plain, reported}).Get());
    context.QualifyOverride(&size_);
    EXPECT_EQ(size_.rightIcon, c.state);
  }
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({plain}).Get());
  context.QualifyOverride(&size_);
  // Without an overridden representation in the selection the row gets no icon, which is -1.
  EXPECT_EQ(size_.rightIcon, -1);
}

TEST_F(AttributeValuesTest, removing_an_override_takes_it_from_every_selected_representation) {
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId_);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, ruleId_);
  for (const auto& representation : {first, second})
    ASSERT_EQ(representation->SetValue(size_.owner.Get(), size_.attributeId, 7.0), S_OK);
  // The shape override is separate from the attribute override, and the last part of the test
  // removes it on its own.
  ASSERT_EQ(second->SetShapeOverride(Square(25, 0).Get()), S_OK);
  StartEditing();
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({first, second}).Get());
  // The row's icon decides whether there is something to remove. With -1 or 4 the call does
  // nothing, although both representations do hold an override.
  for (LONG state : {-1, 4}) {
    size_.rightIcon = state;
    context.RemoveOverride(&size_, nullptr);
  }
  EXPECT_TRUE(Overridden(first));
  EXPECT_TRUE(Operations().empty());

  // Brings the icon back in line with the representations; at 2 the removal goes through.
  context.QualifyOverride(&size_);
  ASSERT_EQ(size_.rightIcon, 2);
  context.RemoveOverride(&size_, nullptr);
  EXPECT_FALSE(Overridden(first));
  EXPECT_FALSE(Overridden(second));
  EXPECT_EQ(size_.rightIcon, -1);
  // One removal over two representations is again one operation.
  EXPECT_EQ(Operations().size(), 1u);

  EXPECT_TRUE(context.SelectedRepsHaveShapeOverride());
  // A null row asks for the shape override to be removed instead of an attribute's.
  context.RemoveOverride(nullptr, nullptr);
  EXPECT_FALSE(context.SelectedRepsHaveShapeOverride());
  EXPECT_EQ(Operations().size(), 2u);
}

TEST_F(AttributeValuesTest, a_put_value_redraws_the_value_zone_to_the_windows_right_edge) {
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId_);
  StartEditing();
  RecordingWindow list("List");
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({first}).Get());
  // The zone ends at 80, but the redraw has to reach the right edge of the client area, so the two
  // can be told apart.
  size_.valueZone = {40, 16, 80, 40};
  context.PutValue(&size_, 12.0, nullptr);  // no window: nothing to redraw
  // The number differs from the previous put, because an unchanged value would count as no change.
  context.PutValue(&size_, 13.0, &list.Window());
  ASSERT_FALSE(ui::Records().invalidations.empty());
  // The last record is taken, since earlier invalidations may stand before it.
  const auto& redrawn = ui::Records().invalidations.back();
  EXPECT_EQ(redrawn.window, list.Handle());
  EXPECT_EQ(redrawn.rect->left, 40);
  EXPECT_EQ(redrawn.rect->right, ui::GetClientRect(list.Handle()).right);
  EXPECT_TRUE(redrawn.erase);
}

TEST_F(AttributeValuesTest, an_element_of_a_free_representation_is_edited_in_its_own_rule) {
  // A rule id of -1 makes the representation free: it draws its own graphics instead of a rule of
  // the class.
  ComPtr<IRepresentation> free = NewRepresentation(0, 0, -1);
  auto graphics = CreateForTest<IFreeGraphics>(display::FreeGraphicsClass::kClsid);
  auto elementRule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  auto marker = CreateForTest<IBasicSymbol>(MarkerLayerClass::kClsid);
  elementRule->InsertLayer(0, marker.Get());
  LONG element = 0;
  ASSERT_EQ(graphics->Add(Square(0, 0).Get(), elementRule.Get(), &element), S_OK);
  ASSERT_EQ(free->SetFreeGraphics(graphics.Get()), S_OK);
  StartEditing();
  RuleEditContext context;
  // This form of Init takes one representation and the id of one of its graphic elements, so later
  // calls work on that element's rule.
  context.Init(editor_.Get(), free.Get(), element);
  ovraGeometryType type = 0;
  context.GetInputGeometryType(&type);
  EXPECT_EQ(type, 4);

  // The fixture's size_ belongs to a layer of the class's rule. This row is owned by the marker
  // inside the element's rule.
  ItemData size;
  size.owner = marker.As<IGraphicAttributes>();
  size.attributeId = MarkerLayerClass::kSize;
  context.PutValue(&size, 9.0, nullptr);
  com::Variant value;
  // Reading through the same row must find the new value, even though the representation now holds
  // other graphics than those set above.
  context.GetValue(&size, &value);
  EXPECT_EQ(value.dblVal, 9.0);
  context.QualifyOverride(&size);
  EXPECT_EQ(size.rightIcon, -1);  // the element's own rule holds the value
  EXPECT_EQ(Operations(), std::vector<std::string>{"Modify representation"});
  // The representation was given a copy of its free graphics.
  ComPtr<IFreeGraphics> given;
  free->FreeGraphics(given.ReleaseAndGetAddressOf());
  ASSERT_TRUE(given);
  EXPECT_FALSE(com::IsSameObject(given.Get(), graphics.Get()));
}

}  // namespace
}  // namespace representation::testing::attribute_values_test
