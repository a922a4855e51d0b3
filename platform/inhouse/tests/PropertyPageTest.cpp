/*
 * Checks a property page that is offered to its container through two COM interfaces at once.
 * TestPage is the COM object and creates a TestDialogPage, the dialog inside it, whose overrides
 * write to a shared PageLog. Objects go in through SetObjects and reach InitFromObject, edits are
 * flagged by SetModified, and Apply passes each object on to ApplyToObject. Two small site classes
 * record what the page reports back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestResources.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "morrow/PropertyPage.h"
#include "ui/PropertySheet.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

struct IFlags : IUnknown {
  COM_INTERFACE_ID("{6B0E5A60-2C1D-4E7F-9A31-000000000001}");
};
// Two classes with the same interface, so the tests can tell by pointer which object arrived and
// in what order.
class Flags : public com::ComObject<IFlags> {};
class Symbol : public com::ComObject<IFlags> {};

// What the test page saw.
struct PageLog {
  // Plain pointers without a reference; they stay valid because the fixture holds the objects for
  // the whole test.
  std::vector<IUnknown*> initialised;
  std::vector<IUnknown*> applied;
  std::vector<bool> firstActivations;
};

class TestDialogPage : public CComPropertyPage {
 public:
  explicit TestDialogPage(PageLog& log)
      : CComPropertyPage(inhouse::testing::TestModule(), inhouse::testing::kPageDialog, 0),
        log_(log) {}
  void InitFromObject(IUnknown* object) override { log_.initialised.push_back(object); }
  int32_t ApplyToObject(IUnknown* target) override {
    log_.applied.push_back(target);
    return 1;
  }
  bool OnSetActive() override {
    // The flag is read during the call, since it is cleared once the first OnSetActive has
    // returned.
    log_.firstActivations.push_back(IsFirstActivation());
    return true;
  }

 private:
  PageLog& log_;
};

class TestPage : public PropertyPageObject<> {
 public:
  explicit TestPage(PageLog& log)
      : PropertyPageObject(inhouse::testing::TestModule(), inhouse::testing::kPageDialog,
                           "ovra_csDisplayUI"),
        log_(log) {}
  HRESULT get_Priority(LONG* priority) override { return com::Out(priority, LONG{10}); }
  using PropertyPageObject::Applies;  // the hosted page's, forwarded
  // Accepts any value. The using-declaration above keeps the inherited overload visible, which
  // this override would otherwise hide.
  HRESULT Applies(const com::Variant&, VARIANT_BOOL* applies) override {
    return com::Out(applies, VARIANT_TRUE);
  }
  HRESULT CreateDefaultObject(const com::Variant&, com::Variant*) override { return E_NOTIMPL; }

 protected:
  // Hands a new page to the base class; the test keeps no pointer of its own and never deletes it.
  CComPropertyPage* CreatePage() override { return new TestDialogPage(log_); }

 private:
  PageLog& log_;
};

class PropertySite : public com::ComObject<IPropertyPageSite> {
 public:
  HRESULT OnStatusChange(DWORD flags) override {
    changes.push_back(flags);
    return S_OK;
  }
  HRESULT GetLocaleID(LCID* locale) override { return com::Out(locale, LCID{1033}); }
  HRESULT GetPageContainer(IUnknown** container) override { return com::Out(container, nullptr); }
  HRESULT TranslateAccelerator(win::MSG*) override { return S_FALSE; }
  std::vector<DWORD> changes;
};

// The counterpart of PropertySite for the other interface. Its notification carries no flags, so a
// count is enough.
class ComSite : public com::ComObject<IComPropertyPageSite> {
 public:
  HRESULT PageChanged() override {
    ++changes;
    return S_OK;
  }
  int changes = 0;
};

class PropertyPageTest : public ::testing::Test {
 protected:
  PropertyPageTest() {
    com::MakeObject(&page_, log_);
    com::MakeObject(&symbol_);
    com::MakeObject(&flags_);
    com::CreateObject(ui::kClsidObjectSet, &set_);
    set_->Add(symbol_.Get());
    set_->Add(flags_.Get());
  }
  // Releases the page first, while the log it writes to, the objects it was given and the toolkit
  // still exist.
  ~PropertyPageTest() override { page_.Reset(); }

  IUnknown* SymbolObject() { return symbol_.Get(); }
  IUnknown* FlagsObject() { return flags_.Get(); }

  ui::testing::ScopedToolkit toolkit_;
  // Must stand before page_, because the page keeps a reference to it.
  PageLog log_;
  com::ComPtr<TestPage> page_;
  com::ComPtr<Symbol> symbol_;
  com::ComPtr<Flags> flags_;
  com::ComPtr<ISet> set_;
};

TEST_F(PropertyPageTest, set_objects_reach_init_from_object_as_given_in_order) {
  // The cast picks the interface whose SetObjects takes a set; the one below takes a count and an
  // array. Both must lead to the same calls.
  ASSERT_EQ(static_cast<HostedPage*>(page_.Get())->SetObjects(set_.Get()), S_OK);
  EXPECT_EQ(log_.initialised, (std::vector<IUnknown*>{SymbolObject(), FlagsObject()}));

  // Cleared so that the second list isn't appended to the first.
  log_.initialised.clear();
  IUnknown* objects[] = {SymbolObject(), FlagsObject()};
  ASSERT_EQ(static_cast<IPropertyPage*>(page_.Get())->SetObjects(2, objects), S_OK);
  EXPECT_EQ(log_.initialised, (std::vector<IUnknown*>{SymbolObject(), FlagsObject()}));
}

TEST_F(PropertyPageTest, set_modified_tells_both_kinds_of_site_every_time) {
  com::ComPtr<PropertySite> site;
  com::ComPtr<ComSite> comSite;
  com::MakeObject(&site);
  com::MakeObject(&comSite);
  page_->SetPageSite(site.Get());
  page_->putref_PageSite(comSite.Get());
  page_->SetObjects(set_.Get());
  const win::RECT rect{0, 0, 300, 150};
  // The objects are set before the page is activated.
  ASSERT_EQ(page_->Activate(0, &rect, 1), S_OK);

  page_->Page()->SetModified();
  // The page is already dirty here, and both sites must still be told again.
  page_->Page()->SetModified();
  EXPECT_EQ(site->changes, (std::vector<DWORD>{PROPPAGESTATUS_DIRTY, PROPPAGESTATUS_DIRTY}));
  EXPECT_EQ(comSite->changes, 2);
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
  VARIANT_BOOL dirty = 0;
  // Both interfaces report the same state: one as S_OK or S_FALSE, the other through an out value.
  EXPECT_EQ(page_->get_IsPageDirty(&dirty), S_OK);
  EXPECT_EQ(dirty, VARIANT_TRUE);
}

TEST_F(PropertyPageTest, apply_copies_onto_each_object_and_cleans_the_page) {
  page_->SetObjects(set_.Get());
  const win::RECT rect{0, 0, 300, 150};
  ASSERT_EQ(page_->Activate(0, &rect, 1), S_OK);
  page_->Page()->SetModified();
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(log_.applied, (std::vector<IUnknown*>{SymbolObject(), FlagsObject()}));
  // S_FALSE means clean, so a successful Apply resets what SetModified had set.
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
}

TEST_F(PropertyPageTest, first_activation_flag_clears_after_the_first_on_set_active) {
  page_->SetObjects(set_.Get());
  OLE_HANDLE window = 0;
  // The first activation uses one interface and the second, after Deactivate, uses the other. The
  // flag must be shared by both, or the log would read true twice.
  ASSERT_EQ(page_->Activate(&window), S_OK);
  EXPECT_NE(window, 0);
  ASSERT_EQ(page_->Deactivate(), S_OK);
  const win::RECT rect{0, 0, 300, 150};
  ASSERT_EQ(page_->Activate(0, &rect, 1), S_OK);
  EXPECT_EQ(log_.firstActivations, (std::vector<bool>{true, false}));
  EXPECT_FALSE(page_->Page()->IsFirstActivation());
}

TEST_F(PropertyPageTest, title_size_and_help_come_from_the_dialog_and_the_help_file) {
  com::Bstr title;
  ASSERT_EQ(page_->get_Title(&title), S_OK);
  EXPECT_EQ(title, "Simple Line");
  // A title set by the caller takes the place of the dialog's own caption, and GetPageInfo reports
  // it too.
  page_->put_Title(com::Bstr("Line"));
  PROPPAGEINFO info;
  ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.pszTitle, "Line");
  LONG width = 0, height = 0;
  page_->get_Width(&width);
  page_->get_Height(&height);
  // The size is reported by both interfaces and has to agree.
  EXPECT_EQ(width, info.size.cx);
  EXPECT_EQ(height, info.size.cy);
  EXPECT_GT(width, 0);
  com::Bstr helpFile;
  ASSERT_EQ(page_->GetHelpFile(101, &helpFile), S_OK);
  // The page was constructed with the bare name, so the extension is added on the way.
  EXPECT_EQ(helpFile, "ovra_csDisplayUI.hlp");
  LONG helpId = 0;
  // The control id itself serves as the help id.
  ASSERT_EQ(page_->GetHelpId(101, &helpId), S_OK);
  EXPECT_EQ(helpId, 101);
}

TEST_F(PropertyPageTest, query_object_copies_the_edits_onto_that_object) {
  // Works before any SetObjects or Activate: the edits go to the object in the variant, and a
  // variant without an object is refused.
  EXPECT_EQ(page_->QueryObject(com::Variant(SymbolObject())), S_OK);
  EXPECT_EQ(log_.applied, (std::vector<IUnknown*>{SymbolObject()}));
  EXPECT_EQ(page_->QueryObject(com::Variant()), E_INVALIDARG);
}

}  // namespace
}  // namespace morrow
