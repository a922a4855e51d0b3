/*
 * Supplies scripted property pages for the editor tests, with a fixed set of slots that each hold
 * the answers a page gives and a record of what was done to it. A test registers its page states,
 * the code under test creates the pages by class id, and each page works directly on its slot's
 * state, which the test then reads. Two page kinds share a common base and differ in the page
 * protocol they speak; the slot's hosted flag picks one at creation. Slots are global, so
 * registering a set of pages first resets them all.
 */
#include "TestPages.h"

#include <array>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "symbology/editors/PageBinding.h"
#include "symbology/framework/EditingInterfaces.h"

namespace symbology::testing {
namespace {

// The array never changes size, so the references that live pages hold into it stay valid.
std::array<TestPageState, kTestPageSlots>& TestPageStates() {
  static std::array<TestPageState, kTestPageSlots> states;
  return states;
}

// What both kinds of test page answer beside their page protocol.
template <class... PageInterfaces>
class TestPageBase
    : public com::ComObject<ComponentPage, PageInterfaces..., PageUnits, EditorReadOnly> {
 public:
  // Binds to the slot's state instead of copying it, so a test can change an answer after the page
  // exists and can read the records after it is gone.
  explicit TestPageBase(int slot) : state_(TestPage(slot)) {}

  HRESULT get_Priority(LONG* priority) override { return com::Out(priority, state_.priority); }
  HRESULT CreateDefaultObject(const com::Variant&, com::Variant*) override { return E_NOTIMPL; }
  HRESULT QueryObject(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT GetHelpFile(LONG, com::Bstr* helpFile) override {
    // An empty name stands for a page without help, which is reported as a failure and not as an
    // empty string.
    if (state_.helpFile.empty()) return E_FAIL;
    return com::Out(helpFile, com::Bstr(state_.helpFile));
  }
  HRESULT GetHelpId(LONG, LONG* helpId) override { return com::Out(helpId, state_.helpId); }
  HRESULT Cancel() override { return S_OK; }
  HRESULT put_Units(LONG units) override {
    // Keeps every value in order, so a test can check how often units were sent as well as the
    // last ones. get_Units answers 2 until the first arrives.
    state_.units.push_back(units);
    return S_OK;
  }
  HRESULT get_Units(LONG* units) override {
    return com::Out(units, state_.units.empty() ? 2 : state_.units.back());
  }
  HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override {
    state_.readOnly = readOnly != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) override {
    return com::Out(readOnly, state_.readOnly ? VARIANT_TRUE : VARIANT_FALSE);
  }

 protected:
  // Each page kind declares its own Applies: the hosted page's protocol overloads it.
  HRESULT AnswerApplies(VARIANT_BOOL* applies) {
    return com::Out(applies, state_.applies ? VARIANT_TRUE : VARIANT_FALSE);
  }
  // Notes each interface the page was asked for and does not offer, so a test can see what the
  // caller tried.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    state_.missingAsked.push_back(iid);
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  TestPageState& state_;
};

// The page kind with the IPropertyPage protocol: objects arrive as an array, and one Show call
// both shows and hides.
class TestPropertyPage : public TestPageBase<IPropertyPage> {
 public:
  using TestPageBase::TestPageBase;

  HRESULT Applies(const com::Variant&, VARIANT_BOOL* applies) override {
    return AnswerApplies(applies);
  }

  HRESULT SetPageSite(IPropertyPageSite* site) override {
    state_.site = site;
    return S_OK;
  }
  HRESULT Activate(win::HWND, const win::RECT*, BOOL) override { return S_OK; }
  HRESULT Deactivate() override { return S_OK; }
  HRESULT GetPageInfo(PROPPAGEINFO* info) override {
    // Only the title is filled in; the other fields stay as the caller left them.
    info->pszTitle = com::Bstr(state_.title);
    return S_OK;
  }
  HRESULT SetObjects(ULONG count, IUnknown** objects) override {
    // Replaces the earlier objects; the range is half open, so a count of zero leaves the list
    // empty.
    state_.objects.assign(objects, objects + count);
    return S_OK;
  }
  HRESULT Show(UINT command) override {
    // The conditional picks the counter to raise: SW_HIDE counts as hidden, any other command as
    // shown.
    ++(command == win::SW_HIDE ? state_.hidden : state_.shown);
    return S_OK;
  }
  HRESULT Move(const win::RECT*) override { return S_OK; }
  // This protocol answers through the result code, with S_FALSE for a clean page, where the hosted
  // page uses an output value.
  HRESULT IsPageDirty() override { return state_.dirty ? S_OK : S_FALSE; }
  HRESULT Apply() override {
    ++state_.applied;
    return S_OK;
  }
  HRESULT Help(const char*) override { return E_NOTIMPL; }
  HRESULT TranslateAccelerator(win::MSG*) override { return S_FALSE; }
};

// The page kind with the HostedPage protocol: objects arrive as a set, and Show and Hide are
// separate calls. It fills the same state fields, so a test reads both kinds alike.
class TestHostedPage : public TestPageBase<HostedPage> {
 public:
  using TestPageBase::TestPageBase;

  HRESULT put_Title(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT get_Title(com::Bstr* title) override { return com::Out(title, com::Bstr(state_.title)); }
  HRESULT put_Priority(LONG) override { return E_NOTIMPL; }
  HRESULT get_Width(LONG* width) override { return com::Out(width, LONG{300}); }
  HRESULT get_Height(LONG* height) override { return com::Out(height, LONG{200}); }
  HRESULT putref_PageSite(IComPropertyPageSite* site) override {
    state_.site = site;
    return S_OK;
  }
  HRESULT get_IsPageDirty(VARIANT_BOOL* dirty) override {
    // Lets a test make the dirty query itself fail; the output is then left untouched.
    if (FAILED(state_.dirtyResult)) return state_.dirtyResult;
    return com::Out(dirty, state_.dirty ? VARIANT_TRUE : VARIANT_FALSE);
  }
  HRESULT get_HelpFile(com::Bstr* helpFile) override {
    if (state_.helpFile.empty()) return E_FAIL;
    return com::Out(helpFile, com::Bstr(state_.helpFile));
  }
  HRESULT get_HelpContextID(LONG, LONG* helpId) override { return com::Out(helpId, state_.helpId); }
  HRESULT Activate(OLE_HANDLE* window) override { return com::Out(window, OLE_HANDLE{0}); }
  HRESULT Deactivate() override { return S_OK; }
  HRESULT Applies(const com::Variant&, VARIANT_BOOL* applies) override {
    return AnswerApplies(applies);
  }
  HRESULT Applies(ISet*, VARIANT_BOOL* applies) override { return AnswerApplies(applies); }
  HRESULT SetObjects(ISet* objects) override {
    state_.objects.clear();
    // The set keeps its own reading position, so without the reset an earlier reader could make
    // objects go missing here.
    objects->Reset();
    com::ComPtr<IUnknown> object;
    while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) state_.objects.push_back(object);
    return S_OK;
  }
  HRESULT Show() override {
    ++state_.shown;
    return S_OK;
  }
  HRESULT Hide() override {
    ++state_.hidden;
    return S_OK;
  }
  HRESULT Apply() override {
    ++state_.applied;
    return S_OK;
  }
  HRESULT Cancel() override { return S_OK; }
};

// A create function receives no slot, so the slot is a template argument and each one gets a
// function of its own.
template <int Slot>
HRESULT CreateTestPage(IUnknown* outer, REFIID iid, void** object) {
  // The kind is read at creation, so the slot's state must be in place before the page is created.
  if (TestPage(Slot).hosted) return com::CreateInstance<TestHostedPage>(outer, iid, object, Slot);
  return com::CreateInstance<TestPropertyPage>(outer, iid, object, Slot);
}

// Entry n creates the page for slot n. A larger kTestPageSlots needs more entries here, or the
// added ones would be null.
constexpr std::array<com::CreateFunction, kTestPageSlots> kTestPageCreators = {
    &CreateTestPage<0>, &CreateTestPage<1>, &CreateTestPage<2>,
    &CreateTestPage<3>, &CreateTestPage<4>, &CreateTestPage<5>};

}  // namespace

// The slot replaces the last byte of the id, so slot 3 gives an id ending in B203.
CLSID TestPageClass(int slot) {
  CLSID clsid = com::GuidLiteral("{5D2B7A10-4C1E-4F3A-9B6D-7E8F90A1B200}");
  clsid.Data4[7] = static_cast<uint8_t>(slot);
  return clsid;
}

// The index is not checked: slot must be from 0 to kTestPageSlots - 1.
TestPageState& TestPage(int slot) {
  return TestPageStates()[static_cast<size_t>(slot)];
}

void ResetTestPages() {
  for (TestPageState& state : TestPageStates()) {
    state = TestPageState{};
    // Classes registered by an earlier test are not revoked here, so an unused slot has to answer
    // that it applies to nothing.
    state.applies = false;
  }
}

void RegisterTestPages(REFCATID category, const std::vector<TestPageState>& pages) {
  com::ComPtr<ICatRegister> categories;
  com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
  // Must come before the loop, or it would wipe the states just stored.
  ResetTestPages();
  for (int slot = 0; slot < static_cast<int>(pages.size()); ++slot) {
    // The state is copied in, so a test reads results from TestPage(slot) and not from the vector
    // it passed.
    TestPage(slot) = pages[static_cast<size_t>(slot)];
    const CLSID clsid = TestPageClass(slot);
    com::RegisterClass({clsid, nullptr, nullptr, nullptr, "Apartment", nullptr,
                        kTestPageCreators[static_cast<size_t>(slot)]});
    // Makes the page findable through its category; the class registration above only makes it
    // creatable.
    categories->RegisterClassImplCategories(clsid, 1, &category);
  }
}

// Puts a page under a class id of the caller's choice. It adds no category and leaves the other
// slots alone, so it can follow RegisterTestPages.
void RegisterTestPageAs(REFCLSID clsid, int slot, const TestPageState& page) {
  TestPage(slot) = page;
  com::RegisterClass({clsid, nullptr, nullptr, nullptr, "Apartment", nullptr,
                      kTestPageCreators[static_cast<size_t>(slot)]});
}

// Goes through PageBinding, so the caller need not know which protocol the page speaks.
std::string TitleOf(IUnknown* page) {
  return PageBinding(page).Title();
}

}  // namespace symbology::testing
