/*
 * Shows a modal sheet that edits a set of objects, with pages created from the classes of
 * component categories. A caller fills an ObjectSet, gives a PropertySheet its categories and
 * calls EditProperties, which collects the pages that apply, builds a SheetForm round them and
 * applies them only after OK. Field pages have their values shown in text boxes by the form, while
 * hosted pages are activated on the form's window and run themselves. Tabs follow the order of the
 * pages, field pages first, and the switching code depends on that.
 */
#include "ui/PropertySheet.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "com/Guid.h"
#include "com/OutParam.h"
#include "com/SafeArray.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/PageInterfaces.h"
#include "ui/PassivePageSite.h"
#include "ui/Recorder.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"

namespace ui {
namespace {

// Holds a reference to each added object, duplicates included. Reset and Next share one cursor,
// while Item reads by position and leaves the cursor alone.
class ObjectSet : public com::ComObject<IObjectSet, ISet> {
 public:
  static constexpr GUID kClsid = kClsidObjectSet;
  static constexpr const char* kProgId = "ovraSystem.ObjectSet.1";

  HRESULT Add(IUnknown* object) override {
    return com::ComCall([&] {
      if (!object) throw com::ComError(E_INVALIDARG, "No object to add.", "ObjectSet");
      objects_.emplace_back(object);
    });
  }
  HRESULT Count(LONG* count) override {
    return com::Out(count, static_cast<LONG>(objects_.size()));
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Next(IUnknown** object) override {
    if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
    // At the end the cursor stays put, so Next keeps answering S_FALSE until Reset or until
    // another object is added.
    if (next_ >= objects_.size()) return S_FALSE;
    return objects_[next_++].CopyTo(object);
  }
  HRESULT get_Count(LONG* count) override { return Count(count); }
  HRESULT Item(LONG index, IUnknown** object) override {
    return com::ComCall([&] {
      com::RequireOut(object);
      // Positions count from 1: index 1 is objects_[0], and 0 is refused.
      if (index < 1 || index > static_cast<LONG>(objects_.size()))
        throw com::ComError(E_INVALIDARG, "No object at that position.", "ObjectSet");
      com::ThrowIfFailed(objects_[index - 1].CopyTo(object));
    });
  }

 private:
  std::vector<com::ComPtr<IUnknown>> objects_;
  size_t next_ = 0;
};

// The modal form of the sheet: a tab and a frame of fields per page.
class SheetForm : public Form {
 public:
  // Members are destroyed in reverse order, so the boxes and labels go before the frame they were
  // built on.
  struct Page {
    com::ComPtr<IComPropertyPage> page;
    std::unique_ptr<Frame> frame;
    std::vector<std::unique_ptr<Label>> labels;
    std::vector<std::unique_ptr<TextBox>> boxes;
  };

  SheetForm(const std::string& title, std::vector<com::ComPtr<IComPropertyPage>> pages,
            std::vector<com::ComPtr<IPropertyPage>> hostedPages, IObjectSet* objects)
      : Form("PropertySheet") {
    SetCaption(title);
    SetBorderStyle(3);
    // Shown over the window that opens it.
    SetStartUpPosition(1);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    // `pages` and `hostedPages` are the parameters here, hiding the members of the same names; the
    // two Add methods fill the members. Both loops must run before LayOut, which measures the
    // field pages.
    for (auto& page : pages) AddPage(std::move(page), objects);
    for (auto& page : hostedPages) AddHostedPage(std::move(page));
    LayOut();
    tabPages.OnClick = [this] { ShowSelectedPage(); };
    cmdOK.OnClick = [this] {
      accepted = true;
      Hide();
    };
    cmdCancel.OnClick = [this] { Hide(); };
    // The first call is made by hand, so that the right page shows before any click.
    ShowSelectedPage();
  }

  // Every page's fields as the user left them, as texts.
  static com::ComPtr<IPropertySet> Texts(const Page& page) {
    // Values go back as text whatever type the page supplied, keyed by the box's name, which is
    // the field's name.
    com::ComPtr<com::PropertySet> set;
    com::ThrowIfFailed(com::MakeObject(&set));
    for (const auto& box : page.boxes)
      com::ThrowIfFailed(set->SetValue(box->Name(), com::Variant(box->Text())));
    return com::ComPtr<IPropertySet>(set.Get());
  }

  TabStrip tabPages{*this, "tabPages"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  std::vector<Page> pages;
  // Pages of their own (IPropertyPage), after the field pages.
  std::vector<com::ComPtr<IPropertyPage>> hostedPages;
  // Set by OK alone, so closing the window in another way counts as Cancel.
  bool accepted = false;

 private:
  void AddPage(com::ComPtr<IComPropertyPage> source, IObjectSet* objects) {
    com::Bstr title;
    com::ThrowIfFailed(source->Title(&title));
    tabPages.TabList().Add(0, {}, title.str());
    Page page{
        source,
        std::make_unique<Frame>(*this, "fraPage" + std::to_string(pages.size() + 1), title.str()),
        {},
        {}};
    com::ComPtr<IPropertySet> fields;
    com::ThrowIfFailed(source->Fields(objects, fields.ReleaseAndGetAddressOf()));
    com::Variant names, values;
    // The two arrays run in parallel: names[i] belongs to values[i]. A page that gives no field
    // set still gets its tab, with an empty frame.
    if (fields) com::ThrowIfFailed(fields->GetAllValues(&names, &values));
    const uint32_t count = names.parray ? names.parray->ElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
      const std::string name = com::ToText(names.parray->At(i));
      page.labels.push_back(std::make_unique<Label>(*page.frame, "lbl" + name, name + ":"));
      // The box carries the bare field name because Texts uses it as the key; a prefix like the
      // label's would change what Apply receives.
      page.boxes.push_back(std::make_unique<TextBox>(*page.frame, name));
      page.boxes.back()->SetText(com::ToText(values.parray->At(i)));
    }
    pages.push_back(std::move(page));
  }

  void AddHostedPage(com::ComPtr<IPropertyPage> page) {
    PROPPAGEINFO info;
    com::ThrowIfFailed(page->GetPageInfo(&info));
    tabPages.TabList().Add(0, {}, info.pszTitle.str());
    // In pixels, to match the frames in LayOut: at 15 twips the corner is 16 * 15 = 240 = 2 *
    // kMargin and 40 * 15 = 600 = kMargin + kTabsRow. Change both places together.
    const win::RECT area{16, 40, 376, 264};
    // Each hosted page is activated while the form is built, whichever tab is selected;
    // ShowSelectedPage then shows one and hides the others. EditProperties deactivates them.
    com::ThrowIfFailed(page->Activate(hWnd(), &area, 1));
    hostedPages.push_back(std::move(page));
  }

  // The field pages' labels as wide as the widest name, the tabs round the largest page (and a
  // hosted page's area), the buttons under them, the window round all of it.
  void LayOut() {
    constexpr int32_t kMargin = 120;
    constexpr int32_t kRow = 420;
    constexpr int32_t kBoxWidth = 3000;
    constexpr int32_t kButtonWidth = 1200;
    constexpr int32_t kButtonHeight = 360;
    // The tabs' row above the page, and a hosted page's area (376 x 264 pixels at 15 twips).
    constexpr int32_t kTabsRow = 480;
    constexpr int32_t kHostedWidth = 5640;
    constexpr int32_t kHostedHeight = 3960;
    int32_t labelWidth = 0;
    size_t rows = 0;
    for (const Page& page : pages) {
      for (const auto& label : page.labels)
        labelWidth = std::max(labelWidth, TextWidth(label->Caption()) + kMargin);
      // The page with the most fields sets the height for all, since the frames share one size.
      rows = std::max(rows, page.labels.size());
    }
    // A hosted page's area sets the minimum, 5640 - 240 = 5400. Fields need 3360 plus the label
    // width, so the frame grows only when labels are wider than 2040.
    const int32_t frameWidth =
        std::max(kHostedWidth - 2 * kMargin, kMargin + labelWidth + kMargin + kBoxWidth + kMargin);
    // The minimum is 3960 - 480 - 120 = 3360. Seven rows need 240 + 7 * 420 = 3180 and fit; eight
    // need 3600 and make the frame taller.
    const int32_t frameHeight =
        std::max(kHostedHeight - kTabsRow - kMargin, static_cast<int32_t>(240 + kRow * rows));
    for (Page& page : pages) {
      page.frame->Move(2 * kMargin, kMargin + kTabsRow, frameWidth, frameHeight);
      for (size_t i = 0; i < page.labels.size(); ++i) {
        const auto top = static_cast<int32_t>(240 + kRow * i);
        page.labels[i]->Move(kMargin, top + 45, labelWidth, 270);
        page.boxes[i]->Move(2 * kMargin + labelWidth, top, kBoxWidth, 315);
      }
    }
    const int32_t tabsWidth = frameWidth + 2 * kMargin;
    const int32_t tabsHeight = kTabsRow + frameHeight + kMargin;
    tabPages.Move(kMargin, kMargin, tabsWidth, tabsHeight);
    const int32_t buttonsTop = 2 * kMargin + tabsHeight;
    // Cancel ends flush with the tabs' right edge, and OK is placed from Cancel's position, so
    // Cancel has to move first.
    cmdCancel.Move(kMargin + tabsWidth - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    cmdOK.Move(cmdCancel.Left() - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    // The window's size is its inner size and its borders and caption.
    Move(0, 0, 2 * kMargin + tabsWidth, buttonsTop + kButtonHeight + kMargin);
    // Adds the border, known only after the first Move, to each measure. If a width of 5880 leaves
    // 5790 inside, the new width is 2 * 5880 - 5790 = 5970, which leaves 5880 inside.
    Move(0, 0, 2 * Width() - ScaleWidth(), 2 * Height() - ScaleHeight());
  }

  void ShowSelectedPage() {
    Tab* selected = tabPages.SelectedItem();
    // Tab indexes count from 1 and positions from 0. With two field pages, the first hosted page
    // has position 2 and so tab 3. With no tab selected, every page is hidden.
    const auto isSelected = [&](size_t position) {
      return selected && selected->Index() == static_cast<int32_t>(position + 1);
    };
    for (size_t i = 0; i < pages.size(); ++i) pages[i].frame->SetVisible(isSelected(i));
    for (size_t i = 0; i < hostedPages.size(); ++i)
      hostedPages[i]->Show(isSelected(pages.size() + i) ? win::SW_SHOW : win::SW_HIDE);
  }
};

class PropertySheet : public com::ComObject<IPropertySheet> {
 public:
  static constexpr GUID kClsid = kClsidPropertySheet;
  static constexpr const char* kProgId = "ovraFramework.PropertySheet.1";

  HRESULT AddCategoryID(IClassIdentifier* category) override {
    return com::ComCall([&] {
      if (!category) throw com::ComError(E_INVALIDARG, "No category given.", "PropertySheet");
      com::Variant text;
      com::ThrowIfFailed(category->Value(&text));
      // The identifier's value is read as the text of a GUID; text that does not parse fails the
      // call and adds nothing. A category added twice is kept twice and brings its pages twice.
      CLSID catid;
      com::ThrowIfFailed(CLSIDFromString(com::ToText(text), &catid));
      categories_.push_back(catid);
    });
  }
  HRESULT PagesExist(IObjectSet* objects, VARIANT_BOOL* exist) override {
    return com::ComCall([&] {
      com::RequireOut(exist);
      *exist = VARIANT_FALSE;
      if (!objects) throw com::ComError(E_INVALIDARG, "No objects given.", "PropertySheet");
      // Stops at the first page that applies; the pages are created only to be asked.
      ForEachApplyingPage(objects, [&](const com::ComPtr<IUnknown>&) {
        *exist = VARIANT_TRUE;
        return false;
      });
    });
  }
  HRESULT SetFirstDisplayOption(VARIANT_BOOL value) override {
    firstDisplayOption_ = value != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetSecondDisplayOption(VARIANT_BOOL value) override {
    secondDisplayOption_ = value != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Title(com::Bstr* title) override { return com::Out(title, com::Bstr(title_)); }
  HRESULT SetTitle(const com::Bstr& title) override {
    title_ = title.str();
    return S_OK;
  }

  HRESULT EditProperties(IObjectSet* objects, LONG hWnd, VARIANT_BOOL* accepted) override {
    return com::ComCall([&] {
      // The answer starts as false, so each early return or failure below leaves it so.
      com::RequireOut(accepted);
      *accepted = VARIANT_FALSE;
      if (!objects) throw com::ComError(E_INVALIDARG, "No objects to edit.", "PropertySheet");
      std::vector<com::ComPtr<IComPropertyPage>> pages;
      std::vector<com::ComPtr<IPropertyPage>> hostedPages;
      CollectPages(objects, pages, hostedPages);
      // With no page to show the call succeeds, but opens no window and records nothing.
      if (pages.empty() && hostedPages.empty()) return;
      SheetForm form(title_, std::move(pages), std::move(hostedPages), objects);
      // Declared after `form`, so it is destroyed first: hosted pages are deactivated while the
      // form object still exists, even when a step below throws.
      struct Deactivation {
        SheetForm& form;
        ~Deactivation() {
          for (const auto& page : form.hostedPages) page->Deactivate();
        }
      } deactivation{form};
      // A handle that belongs to no Form gives a null owner.
      form.Show(1, dynamic_cast<Form*>(ControlFromHandle(static_cast<WindowHandle>(hWnd))));
      if (form.IsLoaded()) form.Unload();
      // Recorded for OK and Cancel alike, and before anything is applied, so a page that fails to
      // apply does not lose the record.
      Record(hWnd, form.accepted);
      if (!form.accepted) return;
      // Field pages are applied whether or not a text changed; hosted pages only if they report
      // themselves dirty. A failure stops here with the answer still false, though earlier pages
      // have been applied.
      for (const auto& page : form.pages)
        com::ThrowIfFailed(page.page->Apply(objects, SheetForm::Texts(page).Get()));
      for (const auto& page : form.hostedPages)
        if (page->IsPageDirty() == S_OK) com::ThrowIfFailed(page->Apply());
      *accepted = VARIANT_TRUE;
    });
  }

 private:
  // The pages of the categories that apply to the objects: field pages (IComPropertyPage), and
  // pages of their own (ComponentPage and IPropertyPage), which get the objects and a site.
  void CollectPages(IObjectSet* objects, std::vector<com::ComPtr<IComPropertyPage>>& pages,
                    std::vector<com::ComPtr<IPropertyPage>>& hostedPages) const {
    ForEachApplyingPage(objects, [&](const com::ComPtr<IUnknown>& object) {
      // An object with both interfaces is treated as a field page, in the same order of preference
      // as in ForEachApplyingPage.
      if (auto fieldPage = object.As<IComPropertyPage>()) {
        pages.push_back(fieldPage);
        return true;
      }
      // Not null here: ForEachApplyingPage passes on an object that is no field page only if it
      // has IPropertyPage.
      auto page = object.As<IPropertyPage>();
      std::vector<IUnknown*> members = Members(objects);
      com::ThrowIfFailed(page->SetObjects(static_cast<ULONG>(members.size()), members.data()));
      com::ThrowIfFailed(page->SetPageSite(site_.Get()));
      for (IUnknown* member : members) member->Release();
      hostedPages.push_back(page);
      return true;
    });
  }

  // Calls `each` with every page of the categories that applies to the objects, in order,
  // while it answers true.
  template <class Each>
  void ForEachApplyingPage(IObjectSet* objects, Each&& each) const {
    // A ComponentPage is asked with the set as ISet in a Variant, a field page with IObjectSet
    // itself; both see the same objects.
    com::ComPtr<ISet> set;
    com::ThrowIfFailed(objects->QueryInterface(ISet::kIid, set.ReleaseAndGetVoidAddress()));
    for (const CATID& category : categories_) {
      com::CategoryClassEnumerator classes(category);
      com::ComPtr<IUnknown> object;
      while (classes.CreateNext(&object)) {
        // Reset for each object, so a class that is neither kind of page is skipped.
        VARIANT_BOOL applies = VARIANT_FALSE;
        if (auto fieldPage = object.As<IComPropertyPage>()) {
          com::ThrowIfFailed(fieldPage->Applies(objects, &applies));
        } else if (auto component = object.As<ComponentPage>();
                   component && object.As<IPropertyPage>()) {
          com::ThrowIfFailed(component->Applies(com::Variant(set.Get()), &applies));
        }
        // Ends the whole walk, remaining categories included, not just the current one.
        if (applies && !each(object)) return;
      }
    }
  }

  void Record(LONG hWnd, bool accepted) const {
    PropertySheetRecord record;
    record.title = title_;
    for (const CATID& category : categories_)
      record.categories.push_back(com::GuidToString(category));
    record.firstDisplayOption = firstDisplayOption_;
    record.secondDisplayOption = secondDisplayOption_;
    record.owner = static_cast<WindowHandle>(hWnd);
    record.accepted = accepted;
    Records().propertySheets.push_back(std::move(record));
  }

  // The set's objects, each with a reference the caller releases.
  static std::vector<IUnknown*> Members(IObjectSet* objects) {
    LONG count = 0;
    com::ThrowIfFailed(objects->Count(&count));
    std::vector<IUnknown*> members;
    // Item counts from 1, so the loop runs from 1 to count inclusive.
    for (LONG i = 1; i <= count; ++i) {
      IUnknown* member = nullptr;
      com::ThrowIfFailed(objects->Item(i, &member));
      members.push_back(member);
    }
    return members;
  }

  std::vector<CATID> categories_;
  std::string title_;
  // The display options have no effect on the form; they are only copied into the record.
  bool firstDisplayOption_ = false;
  bool secondDisplayOption_ = false;
  // The sheet asks the pages for their state itself.
  com::ComPtr<IPropertyPageSite> site_ = MakePassivePageSite();
};

// The initialiser runs during static initialisation and makes both classes known to the class
// registry.
const bool kRegistered = [] {
  com::RegisterClass(com::ClassInfoOf<ObjectSet>());
  com::RegisterClass(com::ClassInfoOf<PropertySheet>());
  return true;
}();

}  // namespace
}  // namespace ui
