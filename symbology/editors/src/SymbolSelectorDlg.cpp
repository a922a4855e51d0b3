/*
 * Lets the user pick a symbol from the style gallery, adjust it and hand it back. The dialog edits
 * clones in working_ and writes to the caller's symbols only on OK or a double-click, so
 * cancelling leaves them alone and Reset can start again from them. A list choice or an edited
 * symbol goes through TakeForEveryIndex into working_, after which the sample, the preview and the
 * options panel are brought up to date. With several symbols, sample_ is a separate clone that
 * stands for them in the preview and the panel. The list is filled by a posted message after the
 * dialog has been shown.
 */
#include "symbology/editors/SymbolSelectorDlg.h"

#include "SelectorClone.h"
#include "SelectorIds.h"
#include "SelectorWaitCursor.h"
#include "display/ClassIds.h"
#include "display/SymbolCollection.h"
#include "display/TextInterfaces.h"
#include "glimra/SymbolDraw.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/AnnotationSymbol.h"
#include "sheda/Transformation.h"
#include "symbology/editors/OptionsPanels.h"
#include "symbology/editors/SaveToStyleDlg.h"
#include "symbology/editors/TextOptionsPanel.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/EditorClassIds.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ComboBox.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Environment.h"
#include "win/StringTable.h"

namespace symbology {
namespace {

namespace selids = selector_ids;

// Posted by a key in the item list, to take the item the key moved to.
constexpr win::UINT kApplyKeySelectionMessage = CSymbolSelectorDlg::kFillListMessage + 1;

constexpr CLSID kSelectorGalleryClass = display::kClsidStyleGalleryObject;
constexpr CLSID kSelectorGalleryItemClass = display::kClsidStyleGalleryItem;
constexpr CLSID kSelectorTransformationClass = display::kClsidDisplayTransformation;
constexpr CLSID kSelectorSymbolEditorClass = kClsidSymbolEditor;
constexpr CLSID kSelectorSymbolCollectionClass = display::kClsidSymbolCollection;
constexpr win::UINT kAllCategoriesString = 2086;
constexpr win::UINT kDefaultSampleString = 2095;
constexpr win::UINT kMarkerBackgroundSampleString = 2098;
constexpr int32_t kSelectorDrawOption = 1;

// Also serves as the test for a text symbol: the result is null for a null symbol or one without
// ITextSymbol.
com::ComPtr<ITextSymbol> SelectorTextOf(IUnknown* symbol) {
  com::ComPtr<ITextSymbol> text;
  if (symbol) com::QueryTo(symbol, &text);
  return text;
}

std::string SelectorString(win::UINT id) {
  return win::LoadString(TheModuleApp().ResourceInstance(), id);
}

}  // namespace

// Returns the first of the four interfaces the symbol answers to, so the order of the list decides
// for a symbol that has more than one. GUID_NULL means none, or a null symbol. FindGalleryClass
// and CreateOptionsPanel both rely on this value.
IID SymbolKindInterface(IUnknown* symbol) {
  for (const IID& kind :
       {ILineSymbol::kIid, FillSymbol::kIid, MarkerSymbol::kIid, ITextSymbol::kIid}) {
    com::ComPtr<IUnknown> as;
    if (symbol && SUCCEEDED(symbol->QueryInterface(kind, as.ReleaseAndGetVoidAddress())) && as)
      return kind;
  }
  return GUID_NULL;
}

CSymbolSelectorDlg::CSymbolSelectorDlg(SelectorSymbols& callerSymbols, IUnknown* context,
                                       win::HWND parent)
    : CHelpDialog(selids::kSelectorDialog, parent, false),
      callerSymbols_(callerSymbols),
      context_(context) {
  for (const auto& symbol : callerSymbols_) working_.push_back(SelectorCloneOf(symbol.Get()));
  // A single symbol has no sample: sample_ stays null, and the preview and the panel then work on
  // working_[0] directly.
  several_ = callerSymbols_.size() > 1;
  if (several_) sample_ = SelectorCloneOf(callerSymbols_[0].Get());
  CreateRunningAs(kSelectorTransformationClass, &transformation_);
  SetHelpFile("ovra_csDisplayUI.hlp");
  ItemAs<ui::ComboBox>(selids::kCategories).SetSorted(true);
  list_.Attach(*this, selids::kItemList);
  moreSymbols_.Attach(*Item(selids::kMoreSymbols));

  HandleCommand(selids::kCategories, win::CBN_SELCHANGE, [this] {
    if (!quiet_) RefillList();
  });
  HandleNotify(selids::kItemList, win::NM_CLICK, [this](win::NMHDR&) {
    if (list_.List().SelectedItem()) ApplySelection();
    return win::LRESULT{0};
  });
  // A key that moves the list's selection moves it after this notice: the item it reaches is
  // taken once the key is done, as a click takes it.
  HandleNotify(selids::kItemList, win::LVN_KEYDOWN, [this](win::NMHDR&) {
    ui::PostMessage(hWnd(), kApplyKeySelectionMessage);
    return win::LRESULT{0};
  });
  HandleMessageOf(kApplyKeySelectionMessage, [this](win::WPARAM, win::LPARAM) {
    // A key that did not move the selection must not apply the item again, as that would overwrite
    // changes made to the working symbols since it was taken.
    if (list_.List().SelectedItem() && list_.SelectedItemName() != chosenItemName_)
      ApplySelection();
    return win::LRESULT{0};
  });
  // The click notice that comes before a double-click has already applied the item, so what is
  // left is to hand the symbols over and close.
  HandleNotify(selids::kItemList, win::NM_DBLCLK, [this](win::NMHDR&) {
    if (!list_.List().SelectedItem()) return win::LRESULT{0};
    ReplaceCallerSymbols();
    EndDialog(win::IDOK);
    return win::LRESULT{0};
  });
  HandleCommand(selids::kProperties, win::BN_CLICKED, [this] { OnProperties(); });
  HandleCommand(selids::kPreview, win::BN_CLICKED, [this] { OnProperties(); });
  HandleCommand(selids::kReset, win::BN_CLICKED, [this] { OnReset(); });
  HandleCommand(selids::kSave, win::BN_CLICKED, [this] { OnSave(); });
  HandleCommand(selids::kMoreSymbols, win::BN_CLICKED, [this] { OnMoreSymbols(); });
  HandleMessageOf(win::WM_SHOWWINDOW, [this](win::WPARAM show, win::LPARAM) {
    // The list fills once the dialog is on screen.
    if (show) ui::PostMessage(hWnd(), kFillListMessage);
    return win::LRESULT{0};
  });
  HandleMessageOf(kFillListMessage, [this](win::WPARAM, win::LPARAM) {
    list_.Fill(className_, "");
    // The item the symbol came from shows selected, and is the chosen item until another is.
    if (!working_.empty() && list_.SelectEqual(working_[0].Get()))
      chosenItemName_ = list_.SelectedItemName();
    return win::LRESULT{0};
  });
  HandleMessageOf(win::WM_DRAWITEM, [this](win::WPARAM, win::LPARAM lParam) {
    const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
    // Owner-drawn controls other than the preview are answered with 0 and left undrawn here.
    if (!item || item->CtlID != static_cast<win::UINT>(selids::kPreview)) return win::LRESULT{0};
    OnDrawItem(*item);
    return win::LRESULT{1};
  });
  HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
    OnDestroy();
    return win::LRESULT{0};
  });
}

CSymbolSelectorDlg::~CSymbolSelectorDlg() = default;

// The order matters: the gallery must exist before its class is looked up, and FillCategories asks
// for categories by the class name found there. The panel is created last, over the working
// symbols.
bool CSymbolSelectorDlg::OnInitDialog() {
  CHelpDialog::OnInitDialog();
  CreateRunningAs(kSelectorGalleryClass, &gallery_);
  FindGalleryClass();
  EnableSave();
  if (transformation_)
    sheda::InitTransformation(transformation_.Get(), Item(selids::kPreview)->hWnd());
  FillCategories();
  RedrawPreview();
  CreateOptionsPanel();
  return true;
}

// Looks for the gallery class whose items have the same interface as the first working symbol.
// className_ stays empty when there is no gallery or no class matches.
void CSymbolSelectorDlg::FindGalleryClass() {
  className_.clear();
  const IID kind = working_.empty() ? GUID_NULL : SymbolKindInterface(working_[0].Get());
  LONG count = 0;
  if (gallery_) gallery_->ClassCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<StyleGalleryClass> galleryClass;
    IID itemInterface = GUID_NULL;
    if (FAILED(gallery_->Class(i, galleryClass.ReleaseAndGetAddressOf())) || !galleryClass ||
        FAILED(galleryClass->ItemInterface(&itemInterface)) || itemInterface != kind)
      continue;
    com::Bstr name;
    galleryClass->Name(&name);
    className_ = name.str();
    return;
  }
}

// Save starts disabled and is enabled for the first style file that can be updated and has the
// user's login name somewhere in its path. With login "user1", a path ending in "user1.style"
// matches.
void CSymbolSelectorDlg::EnableSave() {
  Item(selids::kSave)->SetEnabled(false);
  const std::string login = win::GetUserName();
  com::ComPtr<StyleGalleryStorage> storage;
  if (!gallery_ || FAILED(com::QueryTo(gallery_.Get(), &storage)) || !storage) return;
  LONG count = 0;
  storage->FileCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::Bstr path;
    VARIANT_BOOL writable = VARIANT_FALSE;
    if (FAILED(storage->File(i, &path)) || FAILED(storage->CanUpdate(path, &writable)) ||
        writable == VARIANT_FALSE || path.str().find(login) == std::string::npos)
      continue;
    // The target is set before the button is enabled, so OnSave cannot add an item without one.
    storage->SetTargetFile(path);
    Item(selids::kSave)->SetEnabled(true);
    return;
  }
}

// Rebuilds the list and selects the former entry again by its text, as its index may have changed.
// Entry 0 is selected on the first fill, or when the former category is gone.
void CSymbolSelectorDlg::FillCategories() {
  auto& combo = ItemAs<ui::ComboBox>(selids::kCategories);
  const bool hadEntries = combo.ListCount() > 0;
  const std::string remembered =
      hadEntries && combo.ListIndex() >= 0 ? combo.List(combo.ListIndex()) : std::string();
  // The selection handler tests quiet_ and does not refill the item list while the entries are
  // being replaced.
  quiet_ = true;
  combo.Clear();
  combo.AddItem(SelectorString(kAllCategoriesString));
  com::ComPtr<IEnumBSTR> categories;
  if (gallery_ && SUCCEEDED(gallery_->Categories(className_, categories.ReleaseAndGetAddressOf())))
    for (com::Bstr category; categories && categories->Next(&category) == S_OK;)
      if (!category.str().empty()) combo.AddItem(category.str());
  int32_t index = 0;
  if (hadEntries)
    for (int32_t i = 0; i < combo.ListCount(); ++i)
      if (combo.List(i) == remembered) index = i;
  combo.SetListIndex(index);
  quiet_ = false;
}

// An index of 0 or below gives an empty string, which is also the category passed for the first
// fill.
std::string CSymbolSelectorDlg::SelectedCategory() const {
  const auto& combo = ItemAs<ui::ComboBox>(selids::kCategories);
  return combo.ListIndex() <= 0 ? std::string() : combo.List(combo.ListIndex());
}

void CSymbolSelectorDlg::RefillList() {
  SelectorWaitCursor wait;
  list_.DeleteAllItems();
  list_.Fill(className_, SelectedCategory());
}

// Does nothing when the selected item yields no clone. The working symbols are replaced first,
// because the new sample is cloned from the first of them and the panel reads its values
// afterwards.
void CSymbolSelectorDlg::ApplySelection() {
  const com::ComPtr<IUnknown> copy = list_.SelectedSymbolClone();
  if (!copy) return;
  TakeForEveryIndex(copy.Get(), 0);
  chosenItemName_ = list_.SelectedItemName();
  RenewSample();
  RedrawPreview();
  RefreshPanel();
}

// Puts the symbol at every index of working_, with text symbols keeping their own words from
// firstGivenText on. For texts "A" and "B" and a new symbol reading "Abc", 0 leaves "A" and "B",
// while 1 leaves "Abc" and "B". Symbols that are not text all share the one object passed in.
void CSymbolSelectorDlg::TakeForEveryIndex(IUnknown* symbol, size_t firstGivenText) {
  const com::ComPtr<ITextSymbol> chosenText = SelectorTextOf(symbol);
  for (size_t i = 0; i < working_.size(); ++i) {
    com::ComPtr<IUnknown> taken(symbol);
    const com::ComPtr<ITextSymbol> own = SelectorTextOf(working_[i].Get());
    if (own && chosenText) {
      // Each text symbol keeps a copy of its own, so that it keeps its own text.
      if (several_ && i > 0) taken = SelectorCloneOf(symbol);
      com::Bstr text;
      // The old text has to be read before the entry is overwritten at the end of the loop.
      own->Text(&text);
      if (i >= firstGivenText)
        if (const com::ComPtr<ITextSymbol> given = SelectorTextOf(taken.Get()))
          given->SetText(text);
    }
    working_[i] = taken;
  }
}

void CSymbolSelectorDlg::RenewSample() {
  if (several_) sample_ = SelectorCloneOf(working_[0].Get());
}

// Clones once more, so that the caller gets separate objects even where several working entries
// share one.
void CSymbolSelectorDlg::ReplaceCallerSymbols() {
  for (size_t i = 0; i < callerSymbols_.size() && i < working_.size(); ++i)
    callerSymbols_[i] = SelectorCloneOf(working_[i].Get());
}

void CSymbolSelectorDlg::OnOK() {
  SelectorWaitCursor wait;
  list_.StopFill();
  // If the exchange refuses a value, the dialog stays open and the caller's symbols are untouched.
  if (!UpdateData(true)) return;
  EndDialog(win::IDOK);
  // Has to run while working_ still holds the result, since OnDestroy empties it.
  ReplaceCallerSymbols();
  list_.DeleteAllItems();
}

void CSymbolSelectorDlg::OnCancel() {
  SelectorWaitCursor wait;
  // Closing the dialog ends a fill in progress.
  list_.StopFill();
  EndDialog(win::IDCANCEL);
  list_.DeleteAllItems();
}

// The panel was built on working_, so it is destroyed before the working symbols are released.
void CSymbolSelectorDlg::OnDestroy() {
  list_.StopFill();
  if (panel_) panel_->Destroy();
  panel_.reset();
  working_.clear();
  sample_ = nullptr;
}

// Opens the symbol editor on the first working symbol, and spreads the result to the others if the
// user changed something. Both the properties button and a click on the preview lead here.
void CSymbolSelectorDlg::OnProperties() {
  com::ComPtr<symbol_editor::SymbolEditing> editor;
  if (working_.empty() || FAILED(CreateRunningAs(kSelectorSymbolEditorClass, &editor)) || !editor)
    return;
  // The context is passed before Edit, so that the editor has it when it opens.
  if (context_)
    if (auto context = editor.As<EditorContext>()) context->put_Context(context_.Get());
  com::ComPtr<ISymbol> symbol;
  com::QueryTo(working_[0].Get(), &symbol);
  VARIANT_BOOL changed = VARIANT_FALSE;
  // Edit may put another object in the pointer. Detach gives up the reference and Attach takes
  // over whatever comes back, so neither object is released twice.
  ISymbol* edited = symbol.Detach();
  const HRESULT hr = editor->Edit(&edited, static_cast<OLE_HANDLE>(hWnd()), &changed);
  symbol.Attach(edited);
  if (FAILED(hr) || changed == VARIANT_FALSE || !symbol) return;
  // From 1 on the symbols keep their own text; the first takes the text that was edited.
  TakeForEveryIndex(symbol.Get(), 1);
  RenewSample();
  RedrawPreview();
  RefreshPanel();
}

// Goes back to the caller's symbols, which are not written to until the user accepts.
void CSymbolSelectorDlg::OnReset() {
  for (size_t i = 0; i < working_.size() && i < callerSymbols_.size(); ++i)
    working_[i] = SelectorCloneOf(callerSymbols_[i].Get());
  RenewSample();
  RefreshPanel();
  RedrawPreview();
}

void CSymbolSelectorDlg::OnSave() {
  CSaveToStyleDlg save(hWnd());
  // The save dialog is shown first, and cancelling it ends here before an item is created.
  if (save.DoModal() != win::IDOK || working_.empty() || !gallery_) return;
  com::ComPtr<StyleGalleryItem> item;
  if (FAILED(CreateRunningAs(kSelectorGalleryItemClass, &item)) || !item) return;
  // Just the first working symbol is stored, even when several are being edited.
  item->SetItem(working_[0].Get());
  item->SetName(save.Name());
  item->SetCategory(save.Category());
  gallery_->AddItem(item.Get());
  // The new item appears in the list only after a refill.
  RefillList();
}

void CSymbolSelectorDlg::RefreshPanel() {
  // The sample is passed again because RenewSample puts a new object in sample_, and the panel
  // would otherwise go on changing the old one. The sink makes each change in the panel repaint
  // the preview.
  if (panel_) panel_->SetSymbols([this] { RedrawPreview(); }, sample_.Get());
  UpdateData(false);
}

void CSymbolSelectorDlg::RedrawPreview() {
  ui::InvalidateRect(Item(selids::kPreview)->hWnd(), nullptr, true);
}

// Replaces the panel with one that fits the kind of the first working symbol. For an unknown kind,
// or with no symbols, panel_ stays null, which is why its users test it.
void CSymbolSelectorDlg::CreateOptionsPanel() {
  if (panel_) panel_->Destroy();
  panel_.reset();
  const IID kind = working_.empty() ? GUID_NULL : SymbolKindInterface(working_[0].Get());
  if (kind == FillSymbol::kIid) {
    panel_ = std::make_unique<CFillOptionsPanel>(working_);
  } else if (kind == ILineSymbol::kIid) {
    panel_ = std::make_unique<CLineOptionsPanel>(working_);
  } else if (kind == MarkerSymbol::kIid) {
    panel_ = std::make_unique<CMarkerOptionsPanel>(working_);
  } else if (kind == ITextSymbol::kIid) {
    panel_ = std::make_unique<CTextOptionsPanel>(working_);
  } else {
    return;
  }
  // The placeholder's rectangle is in screen coordinates, while a child window is placed in its
  // parent's. With the client area at 200,150, a corner at 210,170 becomes 10,20.
  const win::RECT area = ui::GetWindowRect(Item(selids::kPanelArea)->hWnd());
  win::POINT topLeft{area.left, area.top};
  win::POINT bottomRight{area.right, area.bottom};
  ui::ScreenToClient(hWnd(), &topLeft);
  ui::ScreenToClient(hWnd(), &bottomRight);
  panel_->CreateChild(hWnd(), win::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  // Comes after the window is created, because showing the values writes to the panel's controls.
  panel_->SetSymbols([this] { RedrawPreview(); }, sample_.Get());
  ui::ShowWindow(panel_->hWnd(), win::SW_SHOW);
}

// Several symbols are represented by sample_, a single one by itself. A text sample is drawn at
// the centre of the rectangle, for example at 100,50 in one of 200 by 100, while other samples get
// the whole rectangle.
void CSymbolSelectorDlg::OnDrawItem(const win::DRAWITEMSTRUCT& item) {
  if (working_.empty()) return;
  const win::RECT& rect = item.rcItem;
  if (several_) {
    if (SelectorTextOf(sample_.Get())) {
      glimra::DrawTextSymbol(sample_.Get(), item.hDC, (rect.left + rect.right) / 2,
                             (rect.top + rect.bottom) / 2, transformation_.Get());
    } else {
      glimra::DrawSymbol(sample_.Get(), item.hDC, rect, kSelectorDrawOption, transformation_.Get());
    }
    return;
  }
  const com::ComPtr<ITextSymbol> text = SelectorTextOf(working_[0].Get());
  if (!text) {
    glimra::DrawSymbol(working_[0].Get(), item.hDC, rect, kSelectorDrawOption, nullptr);
    return;
  }
  // A single text symbol is drawn as an annotation, which finds its symbol by an identifier. A
  // collection is made for this one paint to supply it, and nothing is drawn if that fails.
  com::ComPtr<ISymbolCollection2> collection;
  com::ComPtr<ISymbolIdentifier2> id;
  if (FAILED(CreateRunningAs(kSelectorSymbolCollectionClass, &collection)) || !collection ||
      FAILED(collection->AddSymbol(text.As<ISymbol>().Get(), "", id.ReleaseAndGetAddressOf())))
    return;
  com::Bstr words;
  text->Text(&words);
  std::string sampleText = words.str();
  // A symbol without text would show nothing, so a sample string stands in for it, chosen by
  // whether the text has a marker background. The symbol's own text is not changed.
  if (sampleText.empty()) {
    com::ComPtr<FormattedTextSymbol> formatted;
    com::ComPtr<TextBackground> background;
    com::ComPtr<MarkerTextBackground> marker;
    const bool markerBackground =
        SUCCEEDED(com::QueryTo(text.Get(), &formatted)) && formatted &&
        SUCCEEDED(formatted->Background(background.ReleaseAndGetAddressOf())) && background &&
        SUCCEEDED(com::QueryTo(background.Get(), &marker)) && marker;
    sampleText =
        SelectorString(markerBackground ? kMarkerBackgroundSampleString : kDefaultSampleString);
  }
  morrow::QwAnnotationSymbol annotation;
  // The collection must be handed over before drawing, since the identifier refers to a symbol in
  // it.
  annotation.UpdateSymbols(collection.Get());
  annotation.DrawSymbol(id.Get(), item, sampleText, true, true);
}

}  // namespace symbology
