// What the tests of the symbol pages share: a page class made, given a symbol and activated as
// a host does, and the user's moves on its dialog.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ScriptedSelector.h"
#include "TestFillPage.h"
#include "com/ClassRegistry.h"
#include "display/ColorInterfaces.h"
#include "display/RgbColor.h"
#include "symbology/framework/EditingInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "ui/testing/RecordingPageSite.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedServices.h"

namespace symbology::testing {

template <class I = IUnknown>
com::ComPtr<I> NewDisplayObject(REFCLSID clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

inline com::ComPtr<IColor> RgbColorOf(LONG rgb) {
  auto color = NewDisplayObject<IColor>(display::RgbColor::kClsid);
  color->SetRGB(rgb);
  return color;
}

// The colour's RGB value; -1 for no colour.
inline LONG RgbOf(IColor* color) {
  LONG rgb = -1;
  if (color) color->RGB(&rgb);
  return rgb;
}

template <class PageClass>
class RealPageFixture : public ::testing::Test {
 protected:
  RealPageFixture() { PrepareTestModule(); }
  ~RealPageFixture() override { page_.Reset(); }

  // A new page given `symbol` in `units` (points unless said) and activated once.
  void Open(IUnknown* symbol, LONG units = 2) {
    Make();
    Give(symbol);
    PutUnits(units);
    Activate();
  }
  // The same, `symbol` then naming the page's working copy of it, which the page's edits reach
  // at once (the object given changes only when the page is applied).
  template <class I>
  void Open(com::ComPtr<I>& symbol, LONG units = 2) {
    Open(symbol.Get(), units);
    symbol = Working<I>();
  }
  // The page's working copy of the object given at `index`.
  template <class I>
  com::ComPtr<I> Working(size_t index = 0) {
    const auto& copies = Base().WorkingCopies();
    return index < copies.size() ? copies[index].template As<I>() : com::ComPtr<I>();
  }
  void Make() {
    page_.Reset();
    ASSERT_EQ(
        CreateObjectRoot<PageClass>(nullptr, IPropertyPage::kIid, page_.ReleaseAndGetVoidAddress()),
        S_OK);
    com::MakeObject(&site_);
    page_->SetPageSite(site_.Get());
  }
  void Give(IUnknown* symbol) {
    IUnknown* objects[] = {symbol};
    ASSERT_EQ(page_->SetObjects(1, objects), S_OK);
  }
  void PutUnits(LONG units) {
    com::ComPtr<PageUnits> pageUnits;
    ASSERT_EQ(com::QueryTo(page_.Get(), &pageUnits), S_OK);
    pageUnits->put_Units(units);
  }
  void Activate() {
    const win::RECT rect{0, 0, 500, 300};
    ASSERT_EQ(page_->Activate(0, &rect, 1), S_OK);
  }

  morrow::PropertyPage& Base() { return *static_cast<PageClass*>(page_.Get()); }
  SymbolDialogPage& Dialog() { return *static_cast<SymbolDialogPage*>(Base().Page()); }
  template <class Control>
  Control& Item(int id) {
    return Dialog().template ItemAs<Control>(id);
  }
  ui::TextBox& Edit(int id) { return Item<ui::TextBox>(id); }
  bool Enabled(int id) { return Item<ui::Control>(id).Enabled(); }

  void Retype(int id, std::string_view text) {
    ui::TextBox& edit = Edit(id);
    edit.UserFocus();
    edit.SetSelStart(0);
    edit.SetSelLength(static_cast<int32_t>(edit.Text().size()));
    edit.UserType(text);
  }
  // The user leaves the edit `id` for the edit `next`.
  void Leave(int id, int next) {
    Edit(id).UserFocus();
    Edit(next).UserFocus();
  }
  void Click(int id) { Item<ui::Control>(id).UserClick(); }
  // A colour button clicked and the colour picked.
  void PickColor(int id, LONG rgb) {
    ui::Script().QueueEditorAnswer({true, std::to_string(rgb), {}});
    Click(id);
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> prompts;
    for (const auto& box : ui::Records().messageBoxes) prompts.push_back(box.prompt);
    return prompts;
  }

  ScopedSelector selector_;
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  com::ComPtr<IPropertyPage> page_;
  com::ComPtr<ui::testing::RecordingPageSite> site_;
};

}  // namespace symbology::testing
