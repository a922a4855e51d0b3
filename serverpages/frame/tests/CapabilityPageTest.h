// The fixture of the page tests: a page of class `Page` with a recording site, a property set
// and the toolkit its dialog lives in.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "com/PropertySet.h"
#include "ui/testing/RecordingPageSite.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/WindowMessages.h"
#include "win/testing/ScopedServices.h"

namespace serverpages::testing {

template <class Page>
class CapabilityPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit_.emplace();
    NewPage();
    ASSERT_EQ(com::MakeObject(&site_), S_OK);
    ASSERT_EQ(com::MakeObject(&set_), S_OK);
    ASSERT_EQ(page_->SetPageSite(site_.Get()), S_OK);
  }
  void TearDown() override {
    page_.Reset();
    toolkit_.reset();
  }

  // A page of its own, without a site.
  void NewPage() { ASSERT_EQ(com::MakeObject(&page_), S_OK); }
  void Activate() {
    const win::RECT area{0, 0, 460, 300};
    ASSERT_EQ(page_->Activate(0, &area, 0), S_OK);
  }
  // The set handed over, then the dialog made and shown.
  void ShowWith(IPropertySet* properties) {
    ASSERT_EQ(page_->SetExtensionProperties(properties), S_OK);
    Activate();
    ASSERT_EQ(page_->Show(win::SW_SHOW), S_OK);
  }
  void Put(const char* key, std::string text) {
    set_->SetValue(com::Bstr(key), com::Variant(std::move(text)));
  }
  template <class Control>
  Control& Item(int id) {
    return page_->Page()->template ItemAs<Control>(id);
  }

  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
  com::ComPtr<Page> page_;
  com::ComPtr<ui::testing::RecordingPageSite> site_;
  com::ComPtr<com::PropertySet> set_;
};

}  // namespace serverpages::testing
