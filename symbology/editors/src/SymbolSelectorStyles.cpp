// "More Symbols": the menu of style files, referenced and offered, and the changes it makes to
// the gallery's references.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "SelectorIds.h"
#include "SelectorWaitCursor.h"
#include "com/Server.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/FileDialog.h"
#include "symbology/editors/SymbolSelectorDlg.h"
#include "ui/WindowServices.h"
#include "win/Environment.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace symbology {
namespace {

namespace selids = selector_ids;

// Lower case is enough here because IsStyleFileName compares without regard to case. OnMoreSymbols
// appends this text to a menu entry to get the file name back.
constexpr const char* kStyleExtension = ".style";
// Counts the dot too. It has to stay equal to the length of kStyleExtension, since names are cut
// by this number of characters.
constexpr size_t kStyleExtensionLength = 6;
constexpr win::UINT kAddStyleString = 2085;
constexpr win::DWORD kStyleFileDialogFlags = 0x81000;  // OFN_EXPLORER | OFN_FILEMUSTEXIST
constexpr const char* kStyleFileFilter = "Ovra Style Set Files (*.style)|*.style|";

// The strict comparison refuses a file called just ".style", which would leave an empty name once
// the extension is cut. "Roads.STYLE" passes, as case is ignored.
bool IsStyleFileName(const std::string& name) {
  return name.size() > kStyleExtensionLength &&
         win::EqualsNoCase(name.substr(name.size() - kStyleExtensionLength), kStyleExtension);
}

// The style files of a folder by name, sorted ignoring case.
std::vector<std::string> StyleFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // With an error code the iterator does not throw for a folder that is missing or can't be
  // opened: the range is empty, and so is the result.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsStyleFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), win::LessNoCase());
  return names;
}

// Does nothing when run. Its address lies inside this module, which lets StyleFolder ask which
// file the module was loaded from.
void StyleReferencesAnchor() {}

}  // namespace

// A single ampersand in a menu text marks the next letter as its shortcut, so it is doubled to be
// shown as itself: "R&D" becomes "R&&D".
std::string EscapeAmpersands(const std::string& name) {
  std::string escaped;
  for (char c : name) {
    escaped += c;
    if (c == '&') escaped += '&';
  }
  return escaped;
}

// The gallery's own default path wins. Without a gallery, its storage interface or a path from it,
// the folder is "Styles" beside this module, returned with a closing slash.
std::string CSymbolSelectorDlg::StyleFolder() const {
  com::ComPtr<StyleGalleryStorage> storage;
  com::Bstr folder;
  if (gallery_ && SUCCEEDED(com::QueryTo(gallery_.Get(), &storage)) && storage &&
      SUCCEEDED(storage->DefaultStylePath(&folder)))
    return folder.str();
  const std::filesystem::path module =
      com::ModulePathOf(reinterpret_cast<const void*>(&StyleReferencesAnchor));
  return module.parent_path().string() + "/Styles/";
}

// The entry at index i belongs to command firstId + i, so each item added to the menu needs its
// entry pushed right after it. Entries carry no extension, and `referenced` holds them in upper
// case for lookups that ignore case. If the gallery has no storage interface, nothing is added.
void CSymbolSelectorDlg::FillStyleMenu(std::vector<win::MenuItem>& menu, win::UINT firstId,
                                       std::vector<std::string>& entries,
                                       std::set<std::string>& referenced) {
  const std::string folder = StyleFolder();
  const std::string login = win::GetUserName();
  com::ComPtr<StyleGalleryStorage> storage;
  if (!gallery_ || FAILED(com::QueryTo(gallery_.Get(), &storage)) || !storage) return;
  LONG count = 0;
  storage->FileCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::Bstr path;
    if (FAILED(storage->File(i, &path))) continue;
    const std::string full = path.str();
    // Cuts six characters from the end without looking at them: "Roads.style" has 11, so the first
    // 5 remain. The minimum keeps a path shorter than the extension from wrapping the unsigned
    // subtraction; it gives an empty entry.
    std::string entry = full.substr(0, full.size() - std::min(full.size(), kStyleExtensionLength));
    const size_t separator = entry.find_last_of("\\/");
    if (separator != std::string::npos) {
      const std::string base = entry.substr(separator + 1);
      // A style in the default folder, or one named after the user, is listed by its bare name.
      // Others keep their full path, which tells styles of the same name apart. The compared
      // prefix includes its separator, so the folder has to end in the same one to match.
      if (win::EqualsNoCase(entry.substr(0, separator + 1), folder) ||
          win::EqualsNoCase(base, login))
        entry = base;
    }
    ui::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED,
                   firstId + static_cast<win::UINT>(entries.size()), EscapeAmpersands(entry));
    entries.push_back(entry);
    referenced.insert(win::ToUpper(entry));
  }
  // The second pass offers files of the folder that are not referenced yet, in sorted order and
  // without a check mark.
  for (const std::string& file : StyleFilesIn(folder)) {
    const std::string name = file.substr(0, file.size() - kStyleExtensionLength);
    if (referenced.count(win::ToUpper(name))) continue;
    // The file joins the gallery for a moment, to see whether it holds items of the class.
    storage->AddFile(file);
    com::ComPtr<IEnumStyleGalleryItem> items;
    com::ComPtr<StyleGalleryItem> item;
    // One item is enough to offer the file. Next answers S_OK only when it delivers an item, so a
    // style without any for this class is left out.
    if (SUCCEEDED(
            gallery_->Items(className_, com::Variant(file), "", items.ReleaseAndGetAddressOf())) &&
        items && items->Next(item.ReleaseAndGetAddressOf()) == S_OK) {
      ui::AppendMenu(menu, win::MF_STRING, firstId + static_cast<win::UINT>(entries.size()), name);
      entries.push_back(name);
    }
    // The trial reference is taken back whether or not items were found. An offered style joins
    // the gallery for good only when it is chosen in OnMoreSymbols.
    storage->RemoveFile(file);
  }
}

void CSymbolSelectorDlg::OnMoreSymbols() {
  std::vector<win::MenuItem> menu;
  std::vector<std::string> entries;
  std::set<std::string> referenced;
  FillStyleMenu(menu, kFirstStyleCommand, entries, referenced);
  // With three entries the styles take offsets 0 to 2, offset 3 stays unused and the add command
  // gets offset 4, so it can't be mistaken for a style.
  const win::UINT addCommand = kFirstStyleCommand + 1 + static_cast<win::UINT>(entries.size());
  ui::AppendMenu(menu, win::MF_SEPARATOR, 0);
  ui::AppendMenu(menu, win::MF_STRING, addCommand,
                 win::LoadString(TheModuleApp().ResourceInstance(), kAddStyleString));
  const win::RECT button = ui::GetWindowRect(Item(selids::kMoreSymbols)->hWnd());
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it; 0 means the menu
  // was closed without a choice.
  const int command = ui::TrackPopupMenu(menu, win::TPM_RETURNCMD | win::TPM_RIGHTBUTTON,
                                         button.left, button.bottom, hWnd());
  com::ComPtr<StyleGalleryStorage> storage;
  if (command == 0 || !gallery_ || FAILED(com::QueryTo(gallery_.Get(), &storage)) || !storage)
    return;
  const auto chosen = static_cast<win::UINT>(command);
  if (chosen >= kFirstStyleCommand && chosen < kFirstStyleCommand + entries.size()) {
    const std::string& entry = entries[chosen - kFirstStyleCommand];
    const std::string path = entry + kStyleExtension;
    // Choosing a style toggles it: a checked one is removed from the references, an unchecked one
    // is added.
    if (referenced.count(win::ToUpper(entry)))
      storage->RemoveFile(path);
    else
      storage->AddFile(path);
    RefreshStyles();
    return;
  }
  if (chosen != addCommand) return;
  morrow::QwFileDialog dialog("StyleReferencesDialog", true, kStyleExtension, "",
                              kStyleFileDialogFlags, kStyleFileFilter, hWnd());
  if (dialog.DoModal() != win::IDOK) return;
  storage->AddFile(dialog.GetPathName());
  RefreshStyles();
}

// The categories are refilled before the list because the list is filled for the category selected
// among them.
void CSymbolSelectorDlg::RefreshStyles() {
  SelectorWaitCursor wait;
  FillCategories();
  list_.DeleteAllItems();
  list_.Fill(className_, SelectedCategory());
  EnableSave();
}

}  // namespace symbology
