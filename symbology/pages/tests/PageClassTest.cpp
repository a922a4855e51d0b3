// The page classes as a host meets them: priority, applicability, default objects, units and
// the read-only flag.
#include <gtest/gtest.h>

#include <vector>

#include "com/ClassRegistry.h"
#include "com/Persist.h"
#include "com/SafeArray.h"
#include "display/Markers.h"
#include "display/ObjectInterfaces.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/Texts.h"
#include "symbology/pages/PageClasses.h"

namespace symbology {
namespace {

template <class Page, class I = ComponentPage>
com::ComPtr<I> MakePage() {
  com::ComPtr<I> page;
  EXPECT_EQ(CreateObjectRoot<Page>(nullptr, I::kIid, page.ReleaseAndGetVoidAddress()), S_OK);
  return page;
}

template <class I = IUnknown>
com::ComPtr<I> MakeObject(REFCLSID clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

// Builds the VT_UNKNOWN array that Applies takes. The order is kept and a null entry stays a null
// element, since both matter to the cases below.
com::Variant ArrayOf(const std::vector<IUnknown*>& objects) {
  auto array = com::SafeArray::Create1D(VT_UNKNOWN, static_cast<uint32_t>(objects.size()));
  for (size_t i = 0; i < objects.size(); ++i) array->At(static_cast<uint32_t>(i)) = objects[i];
  return com::Variant(std::move(array));
}

class SymbolList final : public com::ComObject<SymbolEnumeration> {
 public:
  explicit SymbolList(std::vector<com::ComPtr<IUnknown>> symbols) : symbols_(std::move(symbols)) {}
  // The return value tells whether there was an entry, not whether it is set. For {line, marker,
  // nullptr} the first three calls return 1, the third with a null symbol, and the fourth returns
  // 0.
  BOOL Next(IUnknown** symbol) override {
    *symbol = nullptr;
    if (next_ >= symbols_.size()) return 0;
    *symbol = symbols_[next_++].Get();
    // The caller owns the reference it receives and releases it; the list keeps its own in
    // symbols_.
    if (*symbol) (*symbol)->AddRef();
    return 1;
  }
  // Rewinding lets the same list be walked again from its first symbol.
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  std::vector<com::ComPtr<IUnknown>> symbols_;
  size_t next_ = 0;
};

com::ComPtr<IUnknown> EnumerationOf(std::vector<com::ComPtr<IUnknown>> symbols) {
  com::ComPtr<IUnknown> list;
  com::CreateInstance<SymbolList>(nullptr, IUnknown::kIid, list.ReleaseAndGetVoidAddress(),
                                  std::move(symbols));
  return list;
}

// Answers QueryInterface for the given identifiers only (with its own unknown: the tests only
// ask whether it offers them).
struct ITestOffering : IUnknown {
  COM_INTERFACE_ID("{3E0C55A1-2B7D-4C19-9F0E-7A61D2B4C801}");
};

class Offering final : public com::ComObject<ITestOffering> {
 public:
  explicit Offering(std::vector<IID> offered) : offered_(std::move(offered)) {}

 protected:
  // The pointer handed out is this object's own unknown, whatever identifier was asked for. Code
  // under test may query and release it, but a call to a method of the claimed interface would go
  // through the wrong table.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    *ppv = nullptr;
    for (const IID& offered : offered_) {
      if (iid != offered) continue;
      *ppv = NonDelegatingUnknown();
      // Balances the Release that the asker makes on the pointer it received.
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }

 private:
  std::vector<IID> offered_;
};

com::ComPtr<IUnknown> ObjectOffering(std::vector<IID> offered) {
  com::ComPtr<IUnknown> object;
  com::CreateInstance<Offering>(nullptr, IUnknown::kIid, object.ReleaseAndGetVoidAddress(),
                                std::move(offered));
  return object;
}

TEST(PageClass, priorities_are_the_class_constants_whatever_is_put) {
  struct Case {
    com::ComPtr<ComponentPage> page;
    LONG priority;
  };
  const std::vector<Case> cases = {
      {MakePage<LinePropertiesPropertyPage>(), 100},
      {MakePage<FillPropertiesPropertyPage>(), 75},
      {MakePage<TemplatePropertyPage>(), 50},
      {MakePage<FormattedTextPropertyPage>(), 25},
      {MakePage<SimpleLinePropertyPage>(), 10},
      {MakePage<LineFillPropertyPage>(), 0},
      {MakePage<BalloonCalloutPropertyPage>(), 0},
      {MakePage<MarkerTextBackgroundPropertyPage>(), 0},
  };
  for (const Case& c : cases) {
    // The priority can be read through two interfaces of the page, and both must give the same
    // constant.
    com::ComPtr<HostedPage2> hosted;
    ASSERT_EQ(com::QueryTo(c.page.Get(), &hosted), S_OK);
    // The put succeeds yet has no effect: none of the priorities in the table is 5, so a page that
    // stored it would fail below.
    EXPECT_EQ(hosted->put_Priority(5), S_OK);
    LONG priority = -1;
    EXPECT_EQ(c.page->get_Priority(&priority), S_OK);
    EXPECT_EQ(priority, c.priority);
    // Set back to -1 so that the second getter has to write the value itself instead of passing on
    // the first one's result.
    priority = -1;
    EXPECT_EQ(hosted->get_Priority(&priority), S_OK);
    EXPECT_EQ(priority, c.priority);
    EXPECT_EQ(c.page->get_Priority(nullptr), E_POINTER);
  }
}

TEST(PageClass, applies_by_the_page_interface_in_the_array_or_in_an_enumeration_at_its_head) {
  const auto line = MakeObject(display::SimpleLineSymbolClass::kClsid);
  const auto fill = MakeObject(display::SimpleFillSymbolClass::kClsid);
  const auto balloon = MakeObject(display::BalloonCalloutClass::kClsid);
  const auto marker = MakeObject(display::SimpleMarkerSymbolClass::kClsid);
  const auto notQualifying = EnumerationOf({line, marker, nullptr});
  const auto holdingFill = EnumerationOf({line, fill});
  // These two each claim a single interface, so the template page can be shown to accept either
  // one, while the line properties page refuses the template alone.
  const auto lineProperties = ObjectOffering({LineProperties::kIid});
  const auto lineTemplate = ObjectOffering({LineTemplate::kIid});
  const auto simpleFillPage = MakePage<SimpleFillPropertyPage>();
  const auto balloonPage = MakePage<BalloonCalloutPropertyPage>();
  const auto templatePage = MakePage<TemplatePropertyPage>();
  const auto linePropertiesPage = MakePage<LinePropertiesPropertyPage>();
  // The table holds plain pointers; the objects and pages stay alive through the smart pointers
  // declared above it.
  struct Case {
    const char* what;
    ComponentPage* page;
    std::vector<IUnknown*> objects;
    VARIANT_BOOL applies;
  };
  // For the fill page, an enumeration at the head decides alone: with {notQualifying, fill} the
  // fill behind it is not looked at, so the answer is false. Without one, the elements are tried
  // in turn and a null is passed over. The balloon page treats the enumeration as an ordinary
  // object that does not qualify and goes on to the balloon.
  const std::vector<Case> cases = {
      {"empty array", simpleFillPage.Get(), {}, VARIANT_FALSE},
      {"line then fill", simpleFillPage.Get(), {line.Get(), fill.Get()}, VARIANT_TRUE},
      {"null then fill", simpleFillPage.Get(), {nullptr, fill.Get()}, VARIANT_TRUE},
      {"line only", simpleFillPage.Get(), {line.Get()}, VARIANT_FALSE},
      {"enumeration first", simpleFillPage.Get(), {notQualifying.Get(), fill.Get()}, VARIANT_FALSE},
      {"enumeration holding a fill", simpleFillPage.Get(), {holdingFill.Get()}, VARIANT_TRUE},
      {"background pages walk no enumeration",
       balloonPage.Get(),
       {notQualifying.Get(), balloon.Get()},
       VARIANT_TRUE},
      {"line properties only", templatePage.Get(), {lineProperties.Get()}, VARIANT_TRUE},
      {"line template only", templatePage.Get(), {lineTemplate.Get()}, VARIANT_TRUE},
      {"template, neither", templatePage.Get(), {fill.Get()}, VARIANT_FALSE},
      {"line properties page, template only",
       linePropertiesPage.Get(),
       {lineTemplate.Get()},
       VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a result that was never written
    // cannot pass for an answer.
    VARIANT_BOOL applies = 7;
    EXPECT_EQ(c.page->Applies(ArrayOf(c.objects), &applies), S_OK) << c.what;
    EXPECT_EQ(applies, c.applies) << c.what;
  }
}

TEST(PageClass, applies_asks_for_an_array_of_objects) {
  const auto page = MakePage<SimpleFillPropertyPage>();
  const auto fill = MakeObject(display::SimpleFillSymbolClass::kClsid);
  VARIANT_BOOL applies = 7;
  // A fill on its own is refused even though the page would accept it inside an array, and the
  // result variable is left as it was.
  EXPECT_EQ(page->Applies(com::Variant(fill.Get()), &applies), E_INVALIDARG);
  EXPECT_EQ(applies, 7);
  EXPECT_EQ(page->Applies(ArrayOf({fill.Get()}), nullptr), E_POINTER);
}

TEST(PageClass, default_object_is_a_new_symbol_of_the_class_taking_what_the_given_one_shares) {
  com::Variant made;
  // With an empty variant there is nothing to take over, so this part checks only the class of the
  // object made.
  ASSERT_EQ(MakePage<SimpleFillPropertyPage>()->CreateDefaultObject(com::Variant(), &made), S_OK);
  ASSERT_EQ(made.vt, VT_UNKNOWN);
  com::ComPtr<IPersist> persist;
  ASSERT_EQ(com::QueryTo(made.punkVal.Get(), &persist), S_OK);
  CLSID clsid = GUID_NULL;
  persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, display::SimpleFillSymbolClass::kClsid);

  const auto red = MakeObject<IColor>(display::RgbColor::kClsid);
  // Red is the low byte of the RGB value, so 0x0000FF is pure red.
  red->SetRGB(0x0000FF);
  const auto simpleMarker =
      MakeObject<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  simpleMarker->SetColor(red.Get());
  // The given object is a simple marker, not the page's own class. The new character marker can
  // take over only what both have, here the colour.
  ASSERT_EQ(MakePage<CharacterMarkerPropertyPage>()->CreateDefaultObject(
                com::Variant(simpleMarker.Get()), &made),
            S_OK);
  com::ComPtr<CharacterMarkerSymbol> characterMarker;
  ASSERT_EQ(com::QueryTo(made.punkVal.Get(), &characterMarker), S_OK);
  com::ComPtr<IColor> color;
  characterMarker->Color(color.ReleaseAndGetAddressOf());
  LONG rgb = 0;
  ASSERT_TRUE(color);
  color->RGB(&rgb);
  EXPECT_EQ(rgb, 0x0000FF);
}

TEST(PageClass, default_object_whose_class_cannot_be_made_gives_the_error_and_nothing) {
  com::testing::FailCreation(display::SimpleFillSymbolClass::kClsid, E_OUTOFMEMORY);
  // The variant starts with a value so that the test can see it emptied when the creation fails.
  com::Variant made(int32_t{3});
  EXPECT_EQ(MakePage<SimpleFillPropertyPage>()->CreateDefaultObject(com::Variant(), &made),
            E_OUTOFMEMORY);
  EXPECT_TRUE(made.IsEmpty());
  // S_OK lifts the forced failure; otherwise the E_POINTER below could not be put down to the null
  // result pointer alone.
  com::testing::FailCreation(display::SimpleFillSymbolClass::kClsid, S_OK);
  EXPECT_EQ(MakePage<SimpleFillPropertyPage>()->CreateDefaultObject(com::Variant(), nullptr),
            E_POINTER);
}

TEST(PageClass, units_and_read_only_are_kept_from_points_and_writable) {
  const auto units = MakePage<SimpleLinePropertyPage, PageUnits>();
  LONG code = 0;
  // A new page starts in units 2, which are points.
  EXPECT_EQ(units->get_Units(&code), S_OK);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(units->put_Units(7), S_OK);
  units->get_Units(&code);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(units->get_Units(nullptr), E_POINTER);

  com::ComPtr<EditorReadOnly> readOnly;
  // The flag is reached from the same page object by a query, and like the units it has a starting
  // value, writable, before anything is put.
  ASSERT_EQ(com::QueryTo(units.Get(), &readOnly), S_OK);
  VARIANT_BOOL flag = 7;
  readOnly->get_ReadOnly(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  readOnly->put_ReadOnly(VARIANT_TRUE);
  readOnly->get_ReadOnly(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(readOnly->get_ReadOnly(nullptr), E_POINTER);
}

}  // namespace
}  // namespace symbology
