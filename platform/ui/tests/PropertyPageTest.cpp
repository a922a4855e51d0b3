/*
 * Tests property pages built from dialog templates, first alone with a recording site and then
 * inside a property sheet. EditingPage is the dialog in both cases: typing into its edit makes it
 * modified, and applying it counts up. The sheet tests register two page classes in one component
 * category and let the sheet choose by asking each whether it applies. User actions have to be
 * queued before the sheet is opened, because it runs modally.
 */
#include <memory>
#include <vector>

#include "TestDialogs.h"
#include "UiTest.h"
#include "com/ClassDeclaration.h"
#include "com/ClassIdentifier.h"
#include "com/ComponentCategories.h"
#include "ui/DialogPage.h"
#include "ui/PropertySheet.h"
#include "ui/ScriptedActions.h"
#include "ui/TemplatePropertyPage.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/testing/RecordingPageSite.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using namespace win;
using namespace ui;
using ui::testing::TestDialogModule;

using RecordingSite = ui::testing::RecordingPageSite;

// Every edit of 107 sets the page modified, clean, then modified again.
class EditingPage : public ui::DialogPage {
 public:
  EditingPage() : DialogPage(TestDialogModule(), 102) {
    // Three calls for one edit, so a test can see which of them reach the site as real changes of
    // state.
    HandleCommand(107, EN_CHANGE, [this] {
      SetModified(true);
      SetModified(false);
      SetModified(true);
    });
  }
  bool OnApply() override {
    ++applied;
    return true;
  }
  int applied = 0;
};

ui::PageDescription EditingPageDescription() {
  // The description carries a factory, not a page: each call makes a new EditingPage.
  return {TestDialogModule(), 102, 103, 104, 105, [] { return std::make_unique<EditingPage>(); }};
}

class PropertyPageTest : public UiTest {};

TEST_F(PropertyPageTest, the_site_hears_only_changes_of_the_modified_state) {
  com::ComPtr<ui::TemplatePropertyPage<>> page;
  ASSERT_EQ(com::MakeObject(&page, EditingPageDescription()), S_OK);
  com::ComPtr<RecordingSite> site;
  ASSERT_EQ(com::MakeObject(&site), S_OK);
  // The site is set before Activate, so no change of state made by the active page goes unheard.
  ASSERT_EQ(page->SetPageSite(site.Get()), S_OK);
  const RECT area{10, 10, 400, 300};
  ASSERT_EQ(page->Activate(0, &area, 1), S_OK);
  ui::DialogPage& dialog = *page->Page();
  EXPECT_FALSE(dialog.IsFirstActivation());
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  ASSERT_TRUE(dialog.Item(107)->UserType("1"));
  // The page starts clean, so all three calls change the state: 1 for modified, 4 for clean, 1
  // again.
  EXPECT_EQ(site->changes, (std::vector<DWORD>{1, 4, 1}));
  ASSERT_TRUE(dialog.Item(107)->UserType("2"));
  // Now the page is already modified. The first SetModified(true) changes nothing, and only 4 and
  // 1 are added.
  EXPECT_EQ(site->changes, (std::vector<DWORD>{1, 4, 1, 4, 1}));
  EXPECT_EQ(page->IsPageDirty(), S_OK);

  // These two change the state without telling the site, whose log stays at five. The page ends up
  // modified, so Apply has something to do.
  dialog.SetModifiedQuietly(false);
  dialog.SetModifiedQuietly(true);
  EXPECT_EQ(site->changes.size(), 5u);

  EXPECT_EQ(page->Apply(), S_OK);
  // The cast is valid because the description's factory makes nothing but EditingPage objects.
  EXPECT_EQ(static_cast<EditingPage&>(dialog).applied, 1);
  EXPECT_EQ(site->changes.back(), 4u);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Deactivating ends the dialog, so the reference taken above must not be used from here on.
  ASSERT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->Page(), nullptr);
}

TEST_F(PropertyPageTest, page_info_comes_from_the_modules_table_and_the_template) {
  com::ComPtr<ui::TemplatePropertyPage<>> page;
  ASSERT_EQ(com::MakeObject(&page, EditingPageDescription()), S_OK);
  PROPPAGEINFO info;
  // The page has neither a site nor been activated; title, help texts and size are available
  // without a dialog.
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.pszTitle, "Test property Page");
  EXPECT_EQ(info.pszHelpFile, "Help File Name");
  EXPECT_EQ(info.pszDocString, "Your Help String");
  EXPECT_EQ(info.size.cx, 452);
  EXPECT_EQ(info.size.cy, 302);
}

constexpr CATID kTestPages = com::GuidLiteral("{6D1E5A70-3B9C-4F1A-8E21-0C7A9B4D2E01}");

// A page of the test category; the second class never applies.
template <bool kApplies>
class CategoryPage : public ui::TemplatePropertyPage<ComponentPage> {
 public:
  // Both instantiations are registered side by side, so each needs an identifier of its own.
  static constexpr GUID kClsid = kApplies
                                     ? com::GuidLiteral("{6D1E5A71-3B9C-4F1A-8E21-0C7A9B4D2E01}")
                                     : com::GuidLiteral("{6D1E5A72-3B9C-4F1A-8E21-0C7A9B4D2E01}");
  CategoryPage() : TemplatePropertyPage(EditingPageDescription()) {}

  HRESULT get_Priority(LONG* priority) override {
    *priority = 0;
    return S_OK;
  }
  // The answer is true only for the applying class, and only when the objects arrive as an
  // interface (VT_UNKNOWN); any other variant type is refused.
  HRESULT Applies(const com::Variant& objects, VARIANT_BOOL* applies) override {
    *applies = kApplies && objects.vt == VT_UNKNOWN ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT CreateDefaultObject(const com::Variant&, com::Variant*) override { return E_NOTIMPL; }
  HRESULT QueryObject(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT GetHelpFile(LONG, com::Bstr*) override { return E_NOTIMPL; }
  HRESULT GetHelpId(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT Cancel() override { return S_OK; }
};

// Registers the category and both page classes for each test. The order matters: the classes and
// the category come first, then the entries linking them.
class PropertySheetPages : public PropertyPageTest {
 protected:
  void SetUp() override {
    PropertyPageTest::SetUp();
    com::RegisterClass(com::ClassInfoOf<CategoryPage<true>>());
    com::RegisterClass(com::ClassInfoOf<CategoryPage<false>>());
    com::ComPtr<ICatRegister> categories;
    ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories), S_OK);
    const CATEGORYINFO info{kTestPages, 0x409, "Test Pages"};
    ASSERT_EQ(categories->RegisterCategories(1, &info), S_OK);
    // Both classes join the category, so the sheet finds two candidates and has to leave one out
    // by itself.
    for (const CLSID& clsid : {CategoryPage<false>::kClsid, CategoryPage<true>::kClsid})
      ASSERT_EQ(categories->RegisterClassImplCategories(clsid, 1, &kTestPages), S_OK);
  }

  // Edits one object in a sheet of the test category; the sheet's answer.
  bool Edit(IUnknown* object) {
    // EXPECT is used throughout because ASSERT returns without a value, which a function returning
    // bool does not allow.
    com::ComPtr<IPropertySheet> sheet;
    EXPECT_EQ(com::CreateObject(ui::kClsidPropertySheet, &sheet), S_OK);
    com::ComPtr<IClassIdentifier> category;
    EXPECT_EQ(com::CreateObject(com::ClassIdentifier::kClsid, &category), S_OK);
    EXPECT_EQ(category->SetValue(com::Variant(com::GuidToString(kTestPages))), S_OK);
    EXPECT_EQ(sheet->AddCategoryID(category.Get()), S_OK);
    com::ComPtr<IObjectSet> objects;
    EXPECT_EQ(com::CreateObject(ui::kClsidObjectSet, &objects), S_OK);
    EXPECT_EQ(objects->Add(object), S_OK);
    VARIANT_BOOL accepted = VARIANT_FALSE;
    // Runs the sheet until a queued action closes it; accepted then tells OK from Cancel.
    EXPECT_EQ(sheet->EditProperties(objects.Get(), 0, &accepted), S_OK);
    return accepted != VARIANT_FALSE;
  }

  // Members are constructed before SetUp runs, so this scope is already open when the
  // registrations are made.
  win::testing::ScopedRegistryRoot registry_;
};

// Finds the active page dialog (the sheet's one applying page) and types into its edit.
ui::FormAction TypeIntoPage(std::string text) {
  // The text is captured by value, as the action runs after this function has returned. The page
  // is a form of its own, so it is looked up among all open forms and not in the sheet passed in.
  return [text](ui::Form&) {
    for (ui::Form* form : ui::App().Forms())
      if (auto* page = dynamic_cast<EditingPage*>(form)) page->Item(107)->UserType(text);
  };
}

TEST_F(PropertySheetPages, ok_applies_the_dirty_page_that_applies_and_cancel_changes_nothing) {
  com::ComPtr<RecordingSite> object;
  ASSERT_EQ(com::MakeObject(&object), S_OK);
  int pagesSeen = 0;
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) {
    // Counts 1 for the tab control, and each page found adds 1. The expected 2 therefore means
    // exactly one page; had both classes been accepted, it would be 3.
    pagesSeen = static_cast<int>(sheet.FindControl("tabPages") ? 1 : 0);
    for (ui::Form* form : ui::App().Forms()) {
      if (auto* page = dynamic_cast<EditingPage*>(form)) {
        ++pagesSeen;
        EXPECT_EQ(page->Objects().size(), 1u);
        EXPECT_TRUE(com::IsSameObject(page->Objects()[0].Get(), object.Get()));
        EXPECT_TRUE(page->Visible());
      }
    }
  });
  // Actions run in the order queued: look at the page, make it dirty, press OK.
  ui::Script().QueueAction("PropertySheet", TypeIntoPage("7"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdOK"));
  EXPECT_TRUE(Edit(object.Get()));
  EXPECT_EQ(pagesSeen, 2);

  ui::Script().QueueAction("PropertySheet", TypeIntoPage("7"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  EXPECT_FALSE(Edit(object.Get()));
  // An empty queue proves that each sheet really opened and used up its actions.
  EXPECT_TRUE(ui::Script().Empty());
}

}  // namespace
