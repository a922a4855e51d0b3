/*
 * Checks how the VexloUtils copy functions carry graphic settings from one property, filter or
 * element type to another, and which of them each CopyMode leaves out. Most tests build source and
 * target in a real project, copy, and read the target back through the small templates IsSet,
 * EffectText, ItemOf and CountOf. Effects are mostly stored with their own code number as value,
 * so a value that lands under the wrong code shows up. The fakes supply a source that the
 * project's own model would refuse to hold.
 */
#include "grid/VexloUtilsCopies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::VexloUtils {
namespace {

// A sub-symbol effect as an outside filter may hand it out, with an empty sub-symbol name too
// (the model refuses to store one).
class FakeSubSymbolEffect : public com::ComObject<IVxSubSymbolEffect> {
 public:
  // The three values are fixed here, and the getters just hand out copies of them.
  FakeSubSymbolEffect(std::string name, LONG code, com::Variant value)
      : name_(std::move(name)), code_(code), value_(std::move(value)) {}
  HRESULT SubSymbolName(com::Bstr* name) override {
    *name = name_;
    return S_OK;
  }
  HRESULT Code(LONG* code) override {
    *code = code_;
    return S_OK;
  }
  HRESULT Value(com::Variant* value) override {
    *value = value_;
    return S_OK;
  }

 private:
  std::string name_;
  LONG code_;
  com::Variant value_;
};

// A list that can be read but not changed through its interface; the fake filter fills the items
// vector directly.
class FakeSubSymbolEffectList : public com::ComObject<IVxSubSymbolEffectList> {
 public:
  std::vector<com::ComPtr<IVxSubSymbolEffect>> items;
  HRESULT Count(LONG* count) override {
    *count = static_cast<LONG>(items.size());
    return S_OK;
  }
  // Goes through Item, so the range check and the added reference are the same for both. When Item
  // fails, effect is still null and the caller receives null along with the error.
  HRESULT ItemUnknown(LONG index, IUnknown** item) override {
    IVxSubSymbolEffect* effect = nullptr;
    HRESULT hr = Item(index, &effect);
    *item = effect;
    return hr;
  }
  HRESULT Item(LONG index, IVxSubSymbolEffect** item) override {
    // Positions count from 1, so with two items 1 and 2 are valid while 0 and 3 fail before the
    // vector is touched.
    if (index < 1 || index > static_cast<LONG>(items.size())) return E_INVALIDARG;
    *item = items[index - 1].Get();
    (*item)->AddRef();
    return S_OK;
  }
  // The copy has to treat its source as read-only; an attempt to change this list gets a failed
  // HRESULT.
  HRESULT Add(IVxSubSymbolEffect*) override { return E_NOTIMPL; }
  HRESULT Remove(LONG) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }
};

// A bounded filter with no effects of its own but sub-symbol effects, one without a name.
class FakeBoundedFilter : public com::ComObject<IVxBoundedFilter> {
 public:
  // The unnamed effect comes first, so the copy has to skip it and carry on to reach "Ring";
  // stopping there would leave the target without effects. A constructor has no HRESULT to return,
  // so failures are thrown.
  FakeBoundedFilter() {
    com::ThrowIfFailed(com::MakeObject(&effects_));
    com::ComPtr<FakeSubSymbolEffect> unnamed, ring;
    com::ThrowIfFailed(com::MakeObject(&unnamed, "", 1001, com::Variant(int32_t{3})));
    com::ThrowIfFailed(com::MakeObject(&ring, "Ring", 1001, com::Variant(int32_t{2})));
    effects_->items = {unnamed, ring};
  }
  HRESULT SubSymbolEffects(IVxSubSymbolEffectList** effects) override {
    *effects = effects_.Get();
    // The caller receives a reference of its own to release, while effects_ keeps the list alive
    // for the filter.
    effects_->AddRef();
    return S_OK;
  }
  // Answers "not set" for whatever code is asked, so a copy that asks first has no reason to call
  // GetEffect, which fails here.
  HRESULT IsEffectSet(LONG, VARIANT_BOOL* isSet) override {
    *isSet = VARIANT_FALSE;
    return S_OK;
  }
  // From here on the members fail when called. That limits a copy from this filter to the
  // sub-symbol effects and the question whether an effect is set.
  HRESULT Position(LONG*) override { return E_NOTIMPL; }
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT Property(IVxProperty**) override { return E_NOTIMPL; }
  HRESULT PatternModels(IVxPatternModelList**) override { return E_NOTIMPL; }
  HRESULT AddPatternModel(IVxPatternModel*) override { return E_NOTIMPL; }
  HRESULT RemovePatternModel(IVxPatternModel*) override { return E_NOTIMPL; }
  HRESULT IsSubSymbolEffectSet(const com::Bstr&, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT GetSubSymbolEffect(const com::Bstr&, LONG, com::Variant*) override { return E_NOTIMPL; }
  HRESULT SetSubSymbolEffect(const com::Bstr&, LONG, const com::Variant&) override {
    return E_NOTIMPL;
  }
  HRESULT RemoveSubSymbolEffect(const com::Bstr&, LONG) override { return E_NOTIMPL; }
  HRESULT GetEffect(LONG, com::Variant*) override { return E_NOTIMPL; }
  HRESULT SetEffect(LONG, const com::Variant&) override { return E_NOTIMPL; }
  HRESULT RemoveEffect(LONG) override { return E_NOTIMPL; }

 private:
  com::ComPtr<FakeSubSymbolEffectList> effects_;
};

// Works on properties, filters and element types alike, since they share the method. The result is
// compared with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
template <class Owner>
bool IsSet(Owner* owner, LONG code) {
  VARIANT_BOOL set = VARIANT_FALSE;
  EXPECT_EQ(S_OK, owner->IsEffectSet(code, &set));
  return set != VARIANT_FALSE;
}

// Comparing texts lets one helper cover numbers and strings: the int32_t 1053 reads "1053" and the
// double 10.0 reads "10".
template <class Owner>
std::string EffectText(Owner* owner, LONG code) {
  com::Variant value;
  EXPECT_EQ(S_OK, owner->GetEffect(code, &value));
  return com::ToText(value);
}

// Item appears just in the return type and cannot be deduced, so callers name both template
// arguments. The returned pointer owns the reference that the list handed out.
template <class List, class Item>
com::ComPtr<Item> ItemOf(List* list, LONG index) {
  com::ComPtr<Item> item;
  EXPECT_EQ(S_OK, list->Item(index, item.ReleaseAndGetAddressOf()));
  return item;
}

template <class List>
LONG CountOf(List* list) {
  // Starts at -1 so that a call which writes nothing cannot pass for an empty list.
  LONG count = -1;
  EXPECT_EQ(S_OK, list->Count(&count));
  return count;
}

// Each test gets its own project with one link element type, on which the properties are created.
// The two flag models differ so that a copied flag model can be told from one that was kept.
class VexloUtilsCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
    edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_TRUE,
                                            elementType.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateFlagModel("SourceFlag", sourceFlag.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateFlagModel("TargetFlag", targetFlag.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreatePatternModel("Arrow", kVxSymbolPatternModel, "Arrow",
                                             arrow.ReleaseAndGetAddressOf()));
  }
  void TearDown() override { project->Close(); }

  // The tests give each property on the shared element type a name of its own, such as "Copy0" or
  // "Copy2".
  com::ComPtr<IVxProperty> NewProperty(const std::string& name, LONG kind) {
    com::ComPtr<IVxProperty> property;
    EXPECT_EQ(S_OK,
              elementType->CreateProperty(name, kind, 2, 0, property.ReleaseAndGetAddressOf()));
    return property;
  }

  // A bounded source: label effects, a display flag model and one filter with effects of every
  // step, a pattern model and a sub-symbol effect.
  com::ComPtr<IVxProperty> BoundedSource() {
    auto source = NewProperty("Diameter", kVxBoundedProperty);
    // Label effects on the property itself. Of these, 1053 and 1009 are copied in each mode, while
    // -1227, 1054 and 1227 depend on the mode.
    for (LONG code : {1053, -1227, 1054, 1227, 1009})
      EXPECT_EQ(S_OK, source->SetEffect(code, com::Variant(int32_t{code})));
    EXPECT_EQ(S_OK, source->SetFlagModel(sourceFlag.Get()));
    com::ComPtr<IVxBoundedFilter> filter;
    EXPECT_EQ(S_OK, source.As<IVxBoundedProperty>()->CreateBoundedFilter(
                        1, "Low", com::Variant(0.0), com::Variant(10.0),
                        filter.ReleaseAndGetAddressOf()));
    // Effects on the filter: 1006 and 1009 are copied in each mode, but 1192 and 1018 are left out
    // in Link mode.
    for (LONG code : {1006, 1192, 1018, 1009})
      EXPECT_EQ(S_OK, filter->SetEffect(code, com::Variant(int32_t{code})));
    EXPECT_EQ(S_OK, filter->AddPatternModel(arrow.Get()));
    EXPECT_EQ(S_OK, filter->SetSubSymbolEffect("Ring", 1001, com::Variant(int32_t{2})));
    return source;
  }

  com::ComPtr<IVxProject> project;
  com::ComPtr<IVxProjectEdit> edit;
  com::ComPtr<IVxElementType> elementType;
  com::ComPtr<IVxFlagModel> sourceFlag, targetFlag;
  com::ComPtr<IVxPatternModel> arrow;
};

// Runs one source through the four modes, with a new target each time so that nothing from an
// earlier mode can be mistaken for a copied setting.
TEST_F(VexloUtilsCopiesTest, property_settings_by_copy_mode) {
  auto source = BoundedSource();
  struct Case {
    CopyMode mode;
    bool labelPositions;
    bool sourceFlagModel;
    bool frameAndSymbol;
    bool patternModels;
    bool subSymbols;
  };
  // Link leaves out frame, symbol and sub-symbol effects but keeps pattern models; Node and
  // Drawing do the reverse. Drawing also leaves the target's flag model alone, and label positions
  // travel just with All and Link.
  const Case cases[] = {
      {CopyMode::All, true, true, true, true, true},
      {CopyMode::Link, true, true, false, true, false},
      {CopyMode::Node, false, true, true, false, true},
      {CopyMode::Drawing, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    const int32_t mode = static_cast<int32_t>(c.mode);
    SCOPED_TRACE(mode);
    auto target = NewProperty("Copy" + std::to_string(mode), kVxBoundedProperty);
    // Gives the target a flag model of its own. Where the mode does not copy flag models, as with
    // Drawing, this one must still be there afterwards.
    ASSERT_EQ(S_OK, target->SetFlagModel(targetFlag.Get()));
    // Set on the target but not on the source, to show that a copy adds and overwrites but does
    // not clear.
    ASSERT_EQ(S_OK, target->SetEffect(1010, com::Variant("9")));
    CopyPropertySettings(target.Get(), source.Get(), c.mode);

    EXPECT_EQ("1053", EffectText(target.Get(), 1053));
    EXPECT_EQ("1009", EffectText(target.Get(), 1009));
    EXPECT_EQ("9", EffectText(target.Get(), 1010));  // unset on the source: kept
    for (LONG code : {-1227, 1054, 1227}) EXPECT_EQ(c.labelPositions, IsSet(target.Get(), code));
    com::ComPtr<IVxFlagModel> flag;
    ASSERT_EQ(S_OK, target->FlagModel(flag.ReleaseAndGetAddressOf()));
    EXPECT_TRUE(com::IsSameObject(flag.Get(), (c.sourceFlagModel ? sourceFlag : targetFlag).Get()));

    com::ComPtr<IVxFilterList> filters;
    ASSERT_EQ(S_OK, target.As<IVxBoundedProperty>()->Filters(filters.ReleaseAndGetAddressOf()));
    // The target had no filters, so the single one found here was created by the copy.
    ASSERT_EQ(1, CountOf(filters.Get()));
    auto filter = ItemOf<IVxFilterList, IVxFilter>(filters.Get(), 1);
    com::Bstr name;
    ASSERT_EQ(S_OK, filter->Name(&name));
    EXPECT_EQ("Low", name.str());
    // The source filter was created with the bounds 0 and 10, and the second can be read back as
    // effect 1062. A filter created with other bounds would show here.
    EXPECT_EQ("10", EffectText(filter.Get(), 1062));
    EXPECT_EQ("1006", EffectText(filter.Get(), 1006));
    EXPECT_EQ("1009", EffectText(filter.Get(), 1009));
    EXPECT_EQ(c.frameAndSymbol, IsSet(filter.Get(), 1192));
    EXPECT_EQ(c.frameAndSymbol, IsSet(filter.Get(), 1018));
    com::ComPtr<IVxPatternModelList> models;
    ASSERT_EQ(S_OK, filter->PatternModels(models.ReleaseAndGetAddressOf()));
    EXPECT_EQ(c.patternModels ? 1 : 0, CountOf(models.Get()));
    VARIANT_BOOL ring = VARIANT_FALSE;
    ASSERT_EQ(S_OK, filter->IsSubSymbolEffectSet("Ring", 1001, &ring));
    // The fixture's own filter, unlike the fake, stores the named effect, so this tells whether
    // the mode took sub-symbols along.
    EXPECT_EQ(c.subSymbols, ring != VARIANT_FALSE);
  }
}

// The value given at creation is read back as effect 1060. "Fe" at 1 and "Cu" at 2 show that both
// the values and the order of the filters survive the copy.
TEST_F(VexloUtilsCopiesTest, discrete_filters_are_created_with_their_values) {
  auto source = NewProperty("Material", kVxDiscreteProperty);
  auto discrete = source.As<IVxDiscreteProperty>();
  ASSERT_EQ(S_OK, discrete->CreateDiscreteFilter(1, "Steel", com::Variant("Fe"), nullptr));
  ASSERT_EQ(S_OK, discrete->CreateDiscreteFilter(2, "Copper", com::Variant("Cu"), nullptr));
  auto target = NewProperty("Copy", kVxDiscreteProperty);
  CopyPropertySettings(target.Get(), source.Get(), CopyMode::All);
  com::ComPtr<IVxFilterList> filters;
  ASSERT_EQ(S_OK, target.As<IVxDiscreteProperty>()->Filters(filters.ReleaseAndGetAddressOf()));
  ASSERT_EQ(2, CountOf(filters.Get()));
  EXPECT_EQ("Fe", EffectText(ItemOf<IVxFilterList, IVxFilter>(filters.Get(), 1).Get(), 1060));
  EXPECT_EQ("Cu", EffectText(ItemOf<IVxFilterList, IVxFilter>(filters.Get(), 2).Get(), 1060));
  // A textual property copies no filters.
  auto textual = NewProperty("Label", kVxTextualProperty);
  // The temporary target property lives until the end of the whole expression, so its raw pointer
  // stays valid during the copy.
  EXPECT_NO_THROW(CopyPropertySettings(NewProperty("Copy2", kVxTextualProperty).Get(),
                                       textual.Get(), CopyMode::All));
}

TEST_F(VexloUtilsCopiesTest, sub_symbol_effects_without_a_name_are_skipped) {
  com::ComPtr<FakeBoundedFilter> source;
  ASSERT_EQ(S_OK, com::MakeObject(&source));
  auto property = NewProperty("Diameter", kVxBoundedProperty);
  com::ComPtr<IVxBoundedFilter> target;
  ASSERT_EQ(S_OK,
            property.As<IVxBoundedProperty>()->CreateBoundedFilter(
                1, "Low", com::Variant(0.0), com::Variant(1.0), target.ReleaseAndGetAddressOf()));
  // Node mode includes sub-symbol effects but no pattern models, which the fake source cannot
  // supply.
  CopyBoundedFilterEffects(target.Get(), source.Get(), CopyMode::Node);
  com::ComPtr<IVxSubSymbolEffectList> effects;
  ASSERT_EQ(S_OK, target->SubSymbolEffects(effects.ReleaseAndGetAddressOf()));
  // Two effects went in and one arrived; the name below shows that it is the second.
  ASSERT_EQ(1, CountOf(effects.Get()));
  com::Bstr name;
  auto effect = ItemOf<IVxSubSymbolEffectList, IVxSubSymbolEffect>(effects.Get(), 1);
  ASSERT_EQ(S_OK, effect->SubSymbolName(&name));
  EXPECT_EQ("Ring", name.str());
}

TEST_F(VexloUtilsCopiesTest, element_type_effects_are_the_35_codes) {
  // Typed from the list of element type effects in the designer's documentation.
  const std::vector<LONG> copied = {1022, 1006, 1007, 1187, 1189, 1192, 1188, 1190, 1191,
                                    1186, 1008, 1024, 1127, 1185, 1233, 1000, 1001, 1002,
                                    1174, 1025, 1175, 1018, 1020, 1173, 1126, 1021, 1019,
                                    1015, 1012, 1009, 1011, 1010, 1023, 1193, 1194};
  // Guards the typed list itself: a code dropped or added by mistake fails here before the copy is
  // tried.
  ASSERT_EQ(35u, copied.size());
  com::ComPtr<IVxElementType> target;
  ASSERT_EQ(S_OK, edit->CreateElementType("Copy", kVxLink, nullptr, VARIANT_TRUE,
                                          target.ReleaseAndGetAddressOf()));
  for (LONG code : copied)
    ASSERT_EQ(S_OK, elementType->SetEffect(code, com::Variant(int32_t{code})));
  // Set on the source although it is not among the 35, so its absence from the target shows that
  // the copy goes by a fixed list of codes and not by what is set.
  ASSERT_EQ(S_OK, elementType->SetEffect(1046, com::Variant(int32_t{1})));
  CopyElementTypeEffects(target.Get(), elementType.Get());
  for (LONG code : copied) EXPECT_EQ(std::to_string(code), EffectText(target.Get(), code));
  EXPECT_FALSE(IsSet(target.Get(), 1046));
}

// Needs no project, since the answer depends on the code alone.
TEST(IsLinkEffectTest, frame_and_rotation_are_not_link_effects) {
  using Code = GraphicParameterCode;
  EXPECT_FALSE(IsLinkEffect(Code::FrameVisibility));
  EXPECT_FALSE(IsLinkEffect(Code::Rotation));
  EXPECT_TRUE(IsLinkEffect(Code::Priority));
}

}  // namespace
}  // namespace designer::VexloUtils
