// CommonDialog: the open-file dialog and outside editors, answered from the user script and
// recorded. (The folder browser is win::BrowseForFolder, answered the same way by win.)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

struct FileFilter {
  std::string description;  // "Project files (*.vxp)"
  std::string pattern;      // "*.vxp"
  bool operator==(const FileFilter&) const = default;
};

struct OpenFileRequest {
  WindowHandle owner = 0;
  std::string title;
  std::vector<FileFilter> filters;
  int32_t filterIndex = 1;
  std::string initialDirectory;
  std::string fileName;
  int32_t flags = 0;
  // The save dialog: the chosen name may name no file yet.
  bool save = false;
  bool operator==(const OpenFileRequest&) const = default;
};

// The chosen full path, or nullopt for a cancel (also when no answer was queued). The save
// dialog is answered the same way.
std::optional<std::string> GetOpenFileName(const OpenFileRequest& request);

// What an outside editor (a query editor, a property sheet, a colour dialog) does when shown:
// accepted or cancelled, a value it hands back, and an effect standing for the edits the user
// makes in it (run before the editor returns).
struct EditorAnswer {
  bool accepted = false;
  std::string value;
  std::function<void()> effect;
};

// Runs the outside editor `editor` on `subject`: the next queued editor answer, or a cancel
// when none is queued.
EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner = 0);

// What a person browsing in an editor on a display picks from: the items a place holds (the
// datasets of a geodatabase file, each with its category).
struct ListedItem {
  std::string category;
  std::string name;
  bool operator==(const ListedItem&) const = default;
};
using ItemLister = std::function<std::vector<ListedItem>(const std::string& place)>;
// RunOutsideEditor, with the lister the editor's window asks while it runs.
EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const ItemLister& lister);
// Inside an editor's run: what its caller's lister gives for `place`; nothing without one, or
// when the lister fails (the person then types the name).
std::vector<ListedItem> ListEditorItems(const std::string& place);

}  // namespace ui
