// CSymbolSelectorDlg: the modal "Symbol Selector" (dialog 2069). The user picks a symbol from the
// styles of the style gallery, adjusts it in an option panel or the symbol property editor, and
// manages which style files the gallery references ("More Symbols") or saves a symbol as a new
// style item ("Save..."). The dialog works on clones; OK hands clones of them back in place of
// the caller's symbols, Cancel leaves those as they were.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/GalleryInterfaces.h"
#include "display/ViewInterfaces.h"
#include "morrow/Buttons.h"
#include "morrow/HelpDialog.h"
#include "symbology/editors/StyleItemList.h"
#include "symbology/editors/SymbolOptionsPanel.h"
#include "win/Painting.h"
#include "win/Resources.h"

namespace symbology {

// The interface of a symbol's kind, tested in this order: ILineSymbol, FillSymbol,
// MarkerSymbol, ITextSymbol; GUID_NULL for none of them.
IID SymbolKindInterface(IUnknown* symbol);

// The entry name of a style menu row with every "&" doubled, so that it shows as typed.
std::string EscapeAmpersands(const std::string& name);

class CSymbolSelectorDlg : public morrow::CHelpDialog {
 public:
  // The message the dialog posts itself once shown, to fill the list.
  static constexpr win::UINT kFillListMessage = win::WM_USER + 29;
  static constexpr win::UINT kFirstStyleCommand = 50000;

  // `callerSymbols` (the selector's, not owned) are cloned into the working symbols.
  CSymbolSelectorDlg(SelectorSymbols& callerSymbols, IUnknown* context, win::HWND parent);
  ~CSymbolSelectorDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  const std::string& ChosenItemName() const { return chosenItemName_; }
  const SelectorSymbols& WorkingSymbols() const { return working_; }
  IUnknown* SampleSymbol() const { return sample_.Get(); }
  const std::string& GalleryClassName() const { return className_; }
  CStyleItemList& ItemList() { return list_; }
  CSymbolOptionsPanel* OptionsPanel() const { return panel_.get(); }

 private:
  void FindGalleryClass();
  void EnableSave();
  void FillCategories();
  std::string SelectedCategory() const;
  void RefillList();
  void ApplySelection();
  // Every working index takes `symbol`; a text symbol among several gets a copy of its own,
  // and from index `firstGivenText` on each text symbol keeps its own text.
  void TakeForEveryIndex(IUnknown* symbol, size_t firstGivenText);
  void RenewSample();
  void ReplaceCallerSymbols();
  void OnProperties();
  void OnReset();
  void OnSave();
  void OnMoreSymbols();
  void FillStyleMenu(std::vector<win::MenuItem>& menu, win::UINT firstId,
                     std::vector<std::string>& entries, std::set<std::string>& referenced);
  std::string StyleFolder() const;
  void RefreshStyles();
  void OnDrawItem(const win::DRAWITEMSTRUCT& item);
  void CreateOptionsPanel();
  void RefreshPanel();
  void RedrawPreview();
  void OnDestroy();

  SelectorSymbols& callerSymbols_;
  SelectorSymbols working_;
  bool several_ = false;
  com::ComPtr<IUnknown> sample_;
  com::ComPtr<IUnknown> context_;
  com::ComPtr<StyleGallery> gallery_;
  std::string className_;
  std::string chosenItemName_;
  com::ComPtr<IDisplayTransformation> transformation_;
  std::unique_ptr<CSymbolOptionsPanel> panel_;
  CStyleItemList list_;
  morrow::CDropButton moreSymbols_;
  bool quiet_ = false;
};

}  // namespace symbology
