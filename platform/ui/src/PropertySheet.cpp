#include "ui/PropertySheet.h"

#include <memory>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "com/OutParam.h"
#include "com/SafeArray.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"

namespace ui {
namespace {

class ObjectSet : public com::ComObject<IObjectSet> {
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
  HRESULT Item(LONG index, IUnknown** object) override {
    return com::ComCall([&] {
      if (index < 1 || index > static_cast<LONG>(objects_.size()))
        throw com::ComError(E_INVALIDARG, "No object at that position.", "ObjectSet");
      com::ThrowIfFailed(objects_[index - 1].CopyTo(object));
    });
  }

 private:
  std::vector<com::ComPtr<IUnknown>> objects_;
};

// The modal form of the sheet: a tab and a frame of fields per page.
class SheetForm : public Form {
 public:
  struct Page {
    com::ComPtr<IComPropertyPage> page;
    std::unique_ptr<Frame> frame;
    std::vector<std::unique_ptr<Label>> labels;
    std::vector<std::unique_ptr<TextBox>> boxes;
  };

  SheetForm(const std::string& title, std::vector<com::ComPtr<IComPropertyPage>> pages,
            IObjectSet* objects)
      : Form("PropertySheet") {
    SetCaption(title);
    SetBorderStyle(3);
    Move(0, 0, 6000, 5000);
    tabPages.Move(120, 120, 5640, 3960);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    cmdOK.Move(3240, 4200, 1200, 360);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(4560, 4200, 1200, 360);
    for (auto& page : pages) AddPage(std::move(page), objects);
    tabPages.OnClick = [this] { ShowSelectedPage(); };
    cmdOK.OnClick = [this] {
      accepted = true;
      Hide();
    };
    cmdCancel.OnClick = [this] { Hide(); };
    ShowSelectedPage();
  }

  // Every page's fields as the user left them, as texts.
  static com::ComPtr<IPropertySet> Texts(const Page& page) {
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
    page.frame->Move(240, 600, 5400, 3360);
    com::ComPtr<IPropertySet> fields;
    com::ThrowIfFailed(source->Fields(objects, fields.ReleaseAndGetAddressOf()));
    com::Variant names, values;
    if (fields) com::ThrowIfFailed(fields->GetAllValues(&names, &values));
    const uint32_t count = names.parray ? names.parray->ElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
      const std::string name = com::ToText(names.parray->At(i));
      const auto top = static_cast<int32_t>(240 + 420 * i);
      page.labels.push_back(std::make_unique<Label>(*page.frame, "lbl" + name, name + ":"));
      page.labels.back()->Move(120, top, 2000, 300);
      page.boxes.push_back(std::make_unique<TextBox>(*page.frame, name));
      page.boxes.back()->Move(2240, top, 3000, 315);
      page.boxes.back()->SetText(com::ToText(values.parray->At(i)));
    }
    pages.push_back(std::move(page));
  }

  void ShowSelectedPage() {
    Tab* selected = tabPages.SelectedItem();
    for (size_t i = 0; i < pages.size(); ++i)
      pages[i].frame->SetVisible(selected && selected->Index() == static_cast<int32_t>(i + 1));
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
      CLSID catid;
      com::ThrowIfFailed(CLSIDFromString(com::ToText(text), &catid));
      categories_.push_back(catid);
    });
  }
  HRESULT Title(com::Bstr* title) override { return com::Out(title, com::Bstr(title_)); }
  HRESULT SetTitle(const com::Bstr& title) override {
    title_ = title.str();
    return S_OK;
  }

  HRESULT EditProperties(IObjectSet* objects, LONG, VARIANT_BOOL* accepted) override {
    return com::ComCall([&] {
      if (!accepted)
        throw com::ComError(E_POINTER, "A result pointer is missing.", "PropertySheet");
      *accepted = VARIANT_FALSE;
      if (!objects) throw com::ComError(E_INVALIDARG, "No objects to edit.", "PropertySheet");
      std::vector<com::ComPtr<IComPropertyPage>> pages = PagesFor(objects);
      if (pages.empty()) return;
      SheetForm form(title_, std::move(pages), objects);
      form.Show(1);
      if (form.IsLoaded()) form.Unload();
      if (!form.accepted) return;
      for (const auto& page : form.pages)
        com::ThrowIfFailed(page.page->Apply(objects, SheetForm::Texts(page).Get()));
      *accepted = VARIANT_TRUE;
    });
  }

 private:
  std::vector<com::ComPtr<IComPropertyPage>> PagesFor(IObjectSet* objects) const {
    std::vector<com::ComPtr<IComPropertyPage>> pages;
    for (const CATID& category : categories_) {
      com::CategoryClassEnumerator classes(category);
      com::ComPtr<IComPropertyPage> page;
      while (classes.CreateNext(&page)) {
        VARIANT_BOOL applies = VARIANT_FALSE;
        com::ThrowIfFailed(page->Applies(objects, &applies));
        if (applies) pages.push_back(page);
      }
    }
    return pages;
  }

  std::vector<CATID> categories_;
  std::string title_;
};

const bool kRegistered = [] {
  com::RegisterClass(com::ClassInfoOf<ObjectSet>());
  com::RegisterClass(com::ClassInfoOf<PropertySheet>());
  return true;
}();

}  // namespace
}  // namespace ui
