// Every class of the display model by its class identifier: the interfaces it answers, and
// kinds it must not answer.
#include <gtest/gtest.h>

#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "display/Charts.h"
#include "display/Fills.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolCategories.h"
#include "display/SymbolCollection.h"
#include "display/Texts.h"

namespace {

// Checks the COM behaviour of the display classes through class identifiers alone, with no symbol
// drawn. One shared table feeds two tests: the first creates an object from each row and asks it
// for interfaces it must and must not have, the second clones it and compares the copy. A third
// test keeps its own table and compares the class lists of the component categories after
// registering them. Objects are made anew for each row, so no state passes from one row to the
// next.
struct ClassCase {
  const char* name;
  CLSID clsid;
  // A sample of the interfaces, not the full set. The pie chart row leaves out MarkerSymbol, for
  // instance, though the class has it: the gallery test creates its pie through that interface.
  std::vector<IID> answers;
  // Mostly near relatives, where a wrong answer is likeliest: the cartographic line must not pass
  // for a SimpleLineSymbol, nor the pie chart for a BarChartSymbol. A caller that tells kinds
  // apart by QueryInterface would take the wrong branch if one of these were answered.
  std::vector<IID> refuses;
};

// The table is built on the first call and then shared by both tests that walk it. Building it
// inside the function keeps it independent of the order in which statics of other source files are
// initialised. A new row is picked up by both tests, so its class must also support IClone or be
// skipped in the clone test.
const std::vector<ClassCase>& Cases() {
  static const std::vector<ClassCase> cases = {
      {"rgb colour", display::RgbColor::kClsid, {IColor::kIid}, {ISymbol::kIid}},
      {"simple marker",
       display::SimpleMarkerSymbolClass::kClsid,
       {ISymbol::kIid, MarkerSymbol::kIid, SimpleMarkerSymbol::kIid},
       {ILineSymbol::kIid, FillSymbol::kIid, LayeredMarkerSymbol::kIid}},
      {"character marker",
       display::CharacterMarkerSymbolClass::kClsid,
       {MarkerSymbol::kIid, CharacterMarkerSymbol::kIid, CharacterMarkerScale::kIid},
       {SimpleMarkerSymbol::kIid}},
      {"picture marker",
       display::PictureMarkerSymbolClass::kClsid,
       {MarkerSymbol::kIid, PictureMarkerSymbol::kIid},
       {ILineSymbol::kIid}},
      {"arrow marker",
       display::ArrowMarkerSymbolClass::kClsid,
       {MarkerSymbol::kIid, ArrowMarkerSymbol::kIid},
       {ILineSymbol::kIid}},
      {"simple line",
       display::SimpleLineSymbolClass::kClsid,
       {ILineSymbol::kIid, SimpleLineSymbol::kIid},
       {FillSymbol::kIid, LineProperties::kIid}},
      {"cartographic line",
       display::CartographicLineSymbolClass::kClsid,
       {ILineSymbol::kIid, CartographicLineSymbol::kIid, LineProperties::kIid},
       {SimpleLineSymbol::kIid}},
      {"hash line",
       display::HashLineSymbolClass::kClsid,
       {ILineSymbol::kIid, HashLineSymbol::kIid, LineProperties::kIid},
       {MarkerSymbol::kIid}},
      {"marker line",
       display::MarkerLineSymbolClass::kClsid,
       {ILineSymbol::kIid, MarkerLineSymbol::kIid, LineProperties::kIid},
       {MarkerSymbol::kIid}},
      {"picture line",
       display::PictureLineSymbolClass::kClsid,
       {ILineSymbol::kIid, PictureLineSymbol::kIid},
       {LineProperties::kIid}},
      {"line template", display::LineTemplateClass::kClsid, {LineTemplate::kIid}, {ISymbol::kIid}},
      {"line decoration",
       display::LineDecorationClass::kClsid,
       {LineDecoration::kIid},
       {ISymbol::kIid}},
      {"decoration element",
       display::SimpleLineDecorationElementClass::kClsid,
       {LineDecorationElement::kIid, SimpleLineDecorationElement::kIid},
       {ISymbol::kIid}},
      {"simple fill",
       display::SimpleFillSymbolClass::kClsid,
       {FillSymbol::kIid, SimpleFillSymbol::kIid},
       {ILineSymbol::kIid}},
      {"line fill",
       display::LineFillSymbolClass::kClsid,
       {FillSymbol::kIid, LineFillSymbol::kIid},
       {ILineSymbol::kIid}},
      {"marker fill",
       display::MarkerFillSymbolClass::kClsid,
       {FillSymbol::kIid, MarkerFillSymbol::kIid, FillProperties::kIid},
       {MarkerSymbol::kIid}},
      {"gradient fill",
       display::GradientFillSymbolClass::kClsid,
       {FillSymbol::kIid, GradientFillSymbol::kIid},
       {FillProperties::kIid}},
      {"picture fill",
       display::PictureFillSymbolClass::kClsid,
       {FillSymbol::kIid, PictureFillSymbol::kIid},
       {FillProperties::kIid}},
      {"algorithmic ramp",
       display::AlgorithmicColorRampClass::kClsid,
       {ColorRamp::kIid},
       {ISymbol::kIid}},
      {"preset ramp", display::PresetColorRampClass::kClsid, {ColorRamp::kIid}, {ISymbol::kIid}},
      {"text symbol",
       display::TextSymbolClass::kClsid,
       {ISymbol::kIid, ITextSymbol::kIid, SimpleTextSymbol::kIid, FormattedTextSymbol::kIid,
        TextSymbolOptions::kIid, TextMask::kIid},
       {MarkerSymbol::kIid, TextBackground::kIid}},
      {"balloon callout",
       display::BalloonCalloutClass::kClsid,
       {TextBackground::kIid, BalloonCallout::kIid, TextMargins::kIid},
       {MarkerTextBackground::kIid, ISymbol::kIid}},
      {"line callout",
       display::LineCalloutClass::kClsid,
       {TextBackground::kIid, LineCallout::kIid, TextMargins::kIid, ChartLeader::kIid},
       {BalloonCallout::kIid}},
      {"simple line callout",
       display::SimpleLineCalloutClass::kClsid,
       {TextBackground::kIid, SimpleLineCallout::kIid},
       {LineCallout::kIid}},
      {"marker text background",
       display::MarkerTextBackgroundClass::kClsid,
       {TextBackground::kIid, MarkerTextBackground::kIid},
       {TextMargins::kIid}},
      {"bar chart",
       display::BarChartSymbolClass::kClsid,
       {MarkerSymbol::kIid, ChartSymbol::kIid, BarChartSymbol::kIid, ThreeDChartSymbol::kIid,
        ChartLeaderHolder::kIid},
       {PieChartSymbol::kIid}},
      {"pie chart",
       display::PieChartSymbolClass::kClsid,
       {ChartSymbol::kIid, PieChartSymbol::kIid},
       {BarChartSymbol::kIid}},
      {"stacked chart",
       display::StackedChartSymbolClass::kClsid,
       {ChartSymbol::kIid, StackedChartSymbol::kIid},
       {BarChartSymbol::kIid}},
      {"layered marker",
       display::LayeredMarkerSymbolClass::kClsid,
       {ISymbol::kIid, MarkerSymbol::kIid, LayeredMarkerSymbol::kIid, LayerVisibility::kIid,
        LayerLock::kIid},
       {LayeredLineSymbol::kIid, MaskBlockingLayer::kIid}},
      {"layered line",
       display::LayeredLineSymbolClass::kClsid,
       {ILineSymbol::kIid, LayeredLineSymbol::kIid, LayerVisibility::kIid},
       {MarkerSymbol::kIid}},
      {"layered fill",
       display::LayeredFillSymbolClass::kClsid,
       {FillSymbol::kIid, LayeredFillSymbol::kIid, LayerLock::kIid},
       {RepresentationRuleSymbol::kIid}},
      {"symbol collection",
       display::SymbolCollectionClass::kClsid,
       {ISymbolCollection2::kIid},
       {ISymbol::kIid}},
  };
  return cases;
}

// Turns a query into yes or no. A successful QueryInterface hands over a counted reference, which
// the local pointer takes and releases on return, so asking leaves the object's count as it was.
bool Answers(IUnknown* object, REFIID iid) {
  com::ComPtr<IUnknown> as;
  return SUCCEEDED(object->QueryInterface(iid, as.ReleaseAndGetVoidAddress()));
}

// Creates each class as plain IUnknown, so that creation itself favours none of the interfaces
// under test.
TEST(SymbolClassesTest, every_class_answers_its_interfaces_and_not_others) {
  for (const ClassCase& c : Cases()) {
    com::ComPtr<IUnknown> object;
    // An assert rather than an expect: the loops below call through the pointer, which would be
    // null after a failed creation. It ends the whole test, so rows after the failing one are not
    // tried.
    ASSERT_EQ(com::CreateObject(c.clsid, &object), S_OK) << c.name;
    for (const IID& iid : c.answers) {
      // An expect lets the loop go on, so one run reports all the missing interfaces. The row name
      // and the identifier tell which pair failed.
      EXPECT_TRUE(Answers(object.Get(), iid)) << c.name << " " << com::GuidToString(iid);
      // Two queries of one object compare as one object.
      com::ComPtr<IUnknown> as;
      // The pointer has the static type IUnknown but holds the address of the interface asked for.
      // That works because COM interfaces derive from IUnknown and so begin with its methods.
      object->QueryInterface(iid, as.ReleaseAndGetVoidAddress());
      // With several interfaces on one object the raw addresses may differ, so comparing the two
      // pointers directly would not do. COM identity is the question here: an interface served by
      // a separate helper object with an identity of its own would fail.
      EXPECT_TRUE(com::IsSameObject(as.Get(), object.Get())) << c.name;
    }
    // Runs on the same object after the successful queries, so an earlier answer must not change
    // what is refused.
    for (const IID& iid : c.refuses)
      EXPECT_FALSE(Answers(object.Get(), iid)) << c.name << " " << com::GuidToString(iid);
  }
}

// Nothing is set on the objects before cloning, so this covers the state a class has when new.
// Values that setters change are not compared here.
TEST(SymbolClassesTest, every_property_object_clones_equal) {
  for (const ClassCase& c : Cases()) {
    // The skip comes before creation because the object is requested as IClone below, and the
    // assert there would end the test for a class without that interface.
    if (c.clsid == display::SymbolCollectionClass::kClsid) continue;  // no property object
    com::ComPtr<IClone> object;
    ASSERT_EQ(com::CreateObject(c.clsid, &object), S_OK) << c.name;
    com::ComPtr<IClone> copy;
    // Must succeed before the comparison, which passes the copy on as an argument.
    ASSERT_EQ(object->Clone(copy.ReleaseAndGetAddressOf()), S_OK) << c.name;
    // Starts as false, so an IsEqual that returns without writing its result counts as unequal and
    // fails the check.
    VARIANT_BOOL equal = VARIANT_FALSE;
    object->IsEqual(copy.Get(), &equal);
    EXPECT_EQ(equal, VARIANT_TRUE) << c.name;
  }
}

// Order is part of the contract: the lists are compared element by element, so a class registered
// in another position fails just as a missing one does.
TEST(SymbolClassesTest, categories_list_their_classes_in_registration_order) {
  // Registration has to come before the lists are read, and the assert stops the test if it fails,
  // since the comparisons would then say nothing.
  ASSERT_EQ(display::RegisterSymbolCategories(), S_OK);
  ASSERT_EQ(display::RegisterSymbolCategories(), S_OK);  // again: nothing doubles
  // Expected lists in the order of registration. Charts stand among the marker layers, and in the
  // marker, line and fill lists the layered class comes last. Adding a class to a category means
  // adding it here at the same position.
  const struct {
    CATID category;
    std::vector<CLSID> classes;
  } cases[] = {
      {display::CATID_MarkerLayerClasses,
       {display::SimpleMarkerSymbolClass::kClsid, display::CharacterMarkerSymbolClass::kClsid,
        display::PictureMarkerSymbolClass::kClsid, display::ArrowMarkerSymbolClass::kClsid,
        display::HostSpecificMarkerSymbolClass::kClsid, display::BarChartSymbolClass::kClsid,
        display::PieChartSymbolClass::kClsid, display::StackedChartSymbolClass::kClsid,
        display::LayeredMarkerSymbolClass::kClsid}},
      {display::CATID_LineLayerClasses,
       {display::SimpleLineSymbolClass::kClsid, display::CartographicLineSymbolClass::kClsid,
        display::HashLineSymbolClass::kClsid, display::MarkerLineSymbolClass::kClsid,
        display::PictureLineSymbolClass::kClsid, display::LayeredLineSymbolClass::kClsid}},
      {display::CATID_FillLayerClasses,
       {display::SimpleFillSymbolClass::kClsid, display::LineFillSymbolClass::kClsid,
        display::MarkerFillSymbolClass::kClsid, display::GradientFillSymbolClass::kClsid,
        display::PictureFillSymbolClass::kClsid, display::LayeredFillSymbolClass::kClsid}},
      {display::CATID_TextSymbolClasses, {display::TextSymbolClass::kClsid}},
      {display::CATID_TextBackgroundClasses,
       {display::BalloonCalloutClass::kClsid, display::LineCalloutClass::kClsid,
        display::SimpleLineCalloutClass::kClsid, display::MarkerTextBackgroundClass::kClsid}},
      {display::CATID_LineDecorationElementClasses,
       {display::SimpleLineDecorationElementClass::kClsid}},
  };
  // Vector equality covers length, order and content at once, so an entry doubled by the second
  // registration would show up as a longer list.
  for (const auto& c : cases)
    EXPECT_EQ(com::ClassesOfCategory(c.category), c.classes) << com::GuidToString(c.category);
}

}  // namespace
