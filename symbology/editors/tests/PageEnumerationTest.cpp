// The pages of an editor: enumeration by priority, tabs, apply, units, the site and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestPages.h"
#include "com/ClassRegistry.h"
#include "display/Layered.h"
#include "display/Markers.h"
#include "symbology/editors/EditorTabs.h"
#include "symbology/framework/PageCategories.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/TabStrip.h"
#include "ui/WindowServices.h"
#include "ui/testing/RecordingPageSite.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Screen.h"
#include "win/Services.h"
#include "win/Shell.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

namespace st = symbology::testing;

// The mask test registers its page under this id, apart from the category that Register fills, and
// AddMaskPage is expected to pick it up from there.
constexpr CLSID kPageEnumerationMaskClass =
    com::GuidLiteral("{2F9EE8A0-7B48-11D2-982B-0080C7E04196}");

// Sets only the title and priority; the other fields keep their defaults, and tests change those
// they need before registering the page.
st::TestPageState PageNamed(std::string title, LONG priority) {
  st::TestPageState page;
  page.title = std::move(title);
  page.priority = priority;
  return page;
}

// A marker layer that blocks masks: a simple marker aggregated by an object that says so.
class PageEnumerationBlockingLayer : public com::ComObject<MaskBlockingLayer> {
 public:
  // Passing the controlling unknown makes the simple marker part of this object. COM requires an
  // aggregated object to be asked for IUnknown at creation, so no other interface can be requested
  // here.
  HRESULT FinalConstruct() override {
    return CoCreateInstance(display::SimpleMarkerSymbolClass::kClsid, ControllingUnknown(),
                            CLSCTX_INPROC_SERVER, IUnknown::kIid,
                            inner_.ReleaseAndGetVoidAddress());
  }

 protected:
  // Interface requests that reach the fallback go to the inner marker. That is how this object can
  // be added to a layered symbol as a MarkerSymbol while it also answers as a MaskBlockingLayer.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  // Holds the inner object's own unknown, which keeps it alive as long as the outer object.
  com::ComPtr<IUnknown> inner_;
};

// Builds the editor's tab strip and page area on a real form. object_ stands for the symbol being
// edited and context_ for the second object that pages receive with it.
class PageEnumerationFixture : public ::testing::Test {
 protected:
  PageEnumerationFixture() {
    host_.Attach(area_.hWnd());
    // Connects a click on the strip to the tabs; the tests that click a tab rely on this to change
    // the page.
    strip_.OnClick = [this] { tabs_.ShowSelectedPage(); };
    form_.Show();
    com::CreateObject(display::SimpleMarkerSymbolClass::kClsid, &object_);
    com::CreateObject(display::SimpleMarkerSymbolClass::kClsid, &context_);
  }
  // The test pages' records are kept outside the fixture, so they are cleared here before another
  // test registers its own.
  ~PageEnumerationFixture() override { st::ResetTestPages(); }

  // TestPage(slot) counts in the order of this list, whereas arrays_ and the tabs are sorted by
  // priority. With A at 20 and B at 10, A is slot 0 but comes second among the tabs.
  void Register(const std::vector<st::TestPageState>& pages) {
    st::RegisterTestPages(kSymbolPropertyPagesCategory, pages);
  }
  void Collect(bool readOnly = false) {
    CollectPages({kSymbolPropertyPagesCategory, object_.Get(), context_.Get(), readOnly}, arrays_);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < arrays_.pages.Count(); ++i)
      titles.push_back(st::TitleOf(arrays_.pages[i]));
    return titles;
  }
  // Collects the pages into the tabs.
  void Fill(LONG units = 2) {
    // Collecting comes first, because the tabs are filled from arrays_.
    Collect();
    tabs_.FillTabs(arrays_, units);
  }
  std::string SelectedTitle() const {
    // The strip may have no selected tab; the result is then an empty string.
    const ui::Tab* selected = strip_.SelectedItem();
    return selected ? selected->Caption() : std::string();
  }

  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  // Declaration order matters from here: the strip and the area are built on the form, and tabs_
  // takes the strip and the host.
  ui::Form form_{"frmEditor"};
  ui::TabStrip strip_{form_, "2666"};
  ui::Frame area_{form_, "2673"};
  CEditorPageHost host_;
  EditorTabs tabs_{strip_, host_};
  EditorPageArrays arrays_;
  com::ComPtr<IUnknown> object_;
  com::ComPtr<IUnknown> context_;
};

// B and C share priority 10 and C was registered later, so it goes ahead of B; A at 20 comes last.
// D would lead with 5, but it does not apply and is left out.
TEST_F(PageEnumerationFixture,
       pages_ascend_by_priority_later_equal_first_without_those_not_applying) {
  auto refused = PageNamed("D", 5);
  refused.applies = false;
  Register({PageNamed("A", 20), PageNamed("B", 10), PageNamed("C", 10), refused});
  Collect(true);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(arrays_.priorities[0], 10);
  EXPECT_EQ(arrays_.priorities[2], 20);
  // Each page that applies gets the edited object first and the context second, together with the
  // read-only flag given to Collect.
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_EQ(st::TestPage(slot).objects.size(), 2u);
    EXPECT_TRUE(com::IsSameObject(st::TestPage(slot).objects[0].Get(), object_.Get()));
    EXPECT_TRUE(com::IsSameObject(st::TestPage(slot).objects[1].Get(), context_.Get()));
    EXPECT_TRUE(st::TestPage(slot).readOnly);
  }
  // The refused page is not handed any objects.
  EXPECT_TRUE(st::TestPage(3).objects.empty());
}

TEST_F(PageEnumerationFixture, tabs_keep_the_selected_title_ignoring_case_else_the_first) {
  Register({PageNamed("A", 20), PageNamed("B", 10), PageNamed("C", 10)});
  Fill();
  ASSERT_EQ(tabs_.Count(), 3);
  EXPECT_EQ(SelectedTitle(), "C");
  // The strip counts tabs from one and Page counts from zero, so Item(2) and Page(1) are the same
  // page, B.
  strip_.UserClickTab(strip_.TabList().Item(2));
  EXPECT_EQ(SelectedTitle(), "B");
  EXPECT_TRUE(com::IsSameObject(host_.CurrentPage(), tabs_.Page(1)));

  // "B" was selected, so the new "b" is chosen although "X" comes first by priority.
  Register({PageNamed("X", 10), PageNamed("b", 20)});
  Fill();
  EXPECT_EQ(SelectedTitle(), "b");
  EXPECT_TRUE(com::IsSameObject(host_.CurrentPage(), tabs_.Page(1)));
  // Exactly one showing: refilling the tabs does not show the kept page twice.
  EXPECT_EQ(st::TestPage(1).shown, 1);

  // Neither title matches the selected "b", so the choice falls back to the first tab, "Y".
  Register({PageNamed("Y", 10), PageNamed("Z", 20)});
  Fill();
  EXPECT_EQ(SelectedTitle(), "Y");
}

TEST_F(PageEnumerationFixture,
       only_dirty_pages_are_applied_and_not_a_hosted_page_of_unknown_state) {
  auto dirty = PageNamed("B", 10);
  dirty.dirty = true;
  auto unknown = PageNamed("H", 30);
  unknown.hosted = true;
  unknown.dirty = true;
  // The page is marked dirty, but its answer to the dirty question is a failure, and the failure
  // decides: it is not applied. The hosted page "G" differs just in answering properly, and it is
  // applied.
  unknown.dirtyResult = E_FAIL;
  auto hostedDirty = PageNamed("G", 40);
  hostedDirty.hosted = true;
  hostedDirty.dirty = true;
  Register({PageNamed("A", 20), dirty, unknown, hostedDirty});
  Fill();
  tabs_.ApplyDirtyPages();
  EXPECT_EQ(st::TestPage(0).applied, 0);
  EXPECT_EQ(st::TestPage(1).applied, 1);
  EXPECT_EQ(st::TestPage(2).applied, 0);
  EXPECT_EQ(st::TestPage(3).applied, 1);
}

TEST_F(PageEnumerationFixture, units_reach_every_page_with_units) {
  Register({PageNamed("A", 20), PageNamed("B", 10)});
  Fill(8);
  tabs_.SetUnits(7);
  // The 8 arrives when the tabs are filled and the 7 from SetUnits, so each page sees both, in
  // that order and once each.
  for (int slot = 0; slot < 2; ++slot)
    EXPECT_EQ(st::TestPage(slot).units, (std::vector<LONG>{8, 7}));
}

TEST_F(PageEnumerationFixture, the_site_hands_changes_to_the_sink_a_page_change_as_dirty) {
  com::ComPtr<ui::testing::RecordingPageSite> sink;
  com::MakeObject(&sink);
  host_.SetSink(sink.Get());
  Register({PageNamed("A", 20), PageNamed("B", 10)});
  Fill();
  auto* site = &host_.Site();
  // The page was given the host's own site object, so the calls made on site below are those a
  // page would make.
  EXPECT_TRUE(com::IsSameObject(st::TestPage(0).site.Get(), static_cast<IPropertyPageSite*>(site)));
  site->OnStatusChange(PROPPAGESTATUS_DIRTY);
  site->PageChanged();
  site->OnStatusChange(PROPPAGESTATUS_CLEAN);
  // PROPPAGESTATUS_DIRTY is 1 and PROPPAGESTATUS_CLEAN is 4. The middle 1 comes from PageChanged,
  // which has no status of its own and is passed on as dirty.
  EXPECT_EQ(sink->changes, (std::vector<DWORD>{1, 1, 4}));
  // With the sink taken away a change is dropped, so the count below stays at 3.
  host_.SetSink(nullptr);
  site->OnStatusChange(PROPPAGESTATUS_DIRTY);
  EXPECT_EQ(sink->changes.size(), 3u);
}

TEST_F(PageEnumerationFixture, f1_on_a_control_of_the_shown_page_pops_up_its_topic) {
  auto page = PageNamed("A", 20);
  page.helpFile = "pages.hlp";
  page.helpId = 42;
  Register({page});
  Fill();
  win::HELPINFO info;
  info.iCtrlId = 2001;
  host_.OnHelpInfo(info);
  ASSERT_FALSE(services_->shellCalls.empty());
  // The topic is the page's help id 42; the control's id 2001 does not appear in the call.
  EXPECT_EQ(services_->shellCalls.back(),
            (win::ShellCall{"winhelp", "pages.hlp", win::HELP_CONTEXTPOPUP, 42}));
}

TEST_F(PageEnumerationFixture, every_binding_takes_the_page_extension_too) {
  Register({PageNamed("A", 20)});
  Fill();
  // Finding PageExtension in this list shows that binding asked the page for it, even though the
  // page does not offer it.
  const std::vector<IID>& asked = st::TestPage(0).missingAsked;
  EXPECT_NE(std::find(asked.begin(), asked.end(), PageExtension::kIid), asked.end());
}

TEST_F(PageEnumerationFixture, a_right_click_on_a_page_control_hands_over_its_help_pair) {
  auto page = PageNamed("A", 20);
  page.helpFile = "pages.hlp";
  page.helpId = 42;
  Register({page});
  Fill();
  // The page's window is the last at the host's level; the click lands on its control 2001.
  ui::Frame pageWindow{form_, "pageWindow"};
  pageWindow.Move(0, 0, 3000, 3000);
  ui::CommandButton control{pageWindow, "cmdPageControl"};
  control.Move(300, 300, 900, 300);
  control.SetControlId(2001);
  // Positions are in twips and the click is in pixels, so they are divided first. At 15 twips per
  // pixel, 300 becomes 20, and the added 2 puts the point inside the control's edge.
  win::POINT point{control.Left() / win::TwipsPerPixelX() + 2,
                   control.Top() / win::TwipsPerPixelY() + 2};
  // OnContextMenu gets a screen position, while the point so far is relative to the page window.
  ui::ClientToScreen(pageWindow.hWnd(), &point);
  host_.OnContextMenu(point);
  ASSERT_FALSE(services_->shellCalls.empty());
  const win::ShellCall& call = services_->shellCalls.back();
  EXPECT_EQ(call.target, "pages.hlp");
  EXPECT_EQ(call.command, win::HELP_CONTEXTMENU);
  EXPECT_EQ(call.data, 42u);
  // HELP_CONTEXTMENU takes pairs of control id and topic id, ended by a pair of zeros: control
  // 2001 leads to topic 42.
  EXPECT_EQ(call.ids, (std::vector<win::DWORD>{2001, 42, 0, 0}));
}

TEST_F(PageEnumerationFixture, mask_page_on_the_whole_layered_marker_unless_a_layer_blocks_masks) {
  st::RegisterTestPageAs(kPageEnumerationMaskClass, 5, PageNamed("Mask", 100));
  com::ComPtr<LayeredMarkerSymbol> layered;
  ASSERT_EQ(com::CreateObject(display::LayeredMarkerSymbolClass::kClsid, &layered), S_OK);
  layered->AddLayer(object_.As<MarkerSymbol>().Get());
  AddMaskPage(layered.Get(), context_.Get(), arrays_);
  ASSERT_EQ(Titles(), std::vector<std::string>{"Mask"});
  ASSERT_EQ(st::TestPage(5).objects.size(), 2u);
  // The page edits the layered symbol as a whole, not the single layer inside it.
  EXPECT_TRUE(com::IsSameObject(st::TestPage(5).objects[0].Get(), layered.Get()));

  com::ComPtr<IUnknown> blocking;
  ASSERT_EQ(com::CreateInstance<PageEnumerationBlockingLayer>(nullptr, IUnknown::kIid,
                                                              blocking.ReleaseAndGetVoidAddress()),
            S_OK);
  layered->AddLayer(blocking.As<MarkerSymbol>().Get());
  // Fresh arrays are needed, since arrays_ still holds the "Mask" page from the first call and
  // could not show that nothing was added.
  EditorPageArrays blocked;
  AddMaskPage(layered.Get(), context_.Get(), blocked);
  EXPECT_EQ(blocked.pages.Count(), 0);
}

}  // namespace
}  // namespace symbology
