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

// A value of the subject that an editor's window shows for a person to change (an attribute's
// function name), and how the caller keeps the changed text.
struct EditedValue {
  std::string name;
  std::string value;
  std::function<void(const std::string&)> keep;
};

// What an editor's window works with beside its subject, given by its caller.
struct EditorInputs {
  // What a place holds, for a person browsing (a geodatabase's datasets).
  ItemLister lister;
  // Whether a place is a file's name, by the caller's rule (a geodatabase's file, not a server's
  // connection text): a file yet to be made may then be asked for there.
  std::function<bool(const std::string& place)> namesFile;
  // The values a person edits; the window's OK keeps the changed ones (its answer's effect).
  std::vector<EditedValue> values;
  // The caller's own window for the editor (a form of the toolkit), run on a display where no
  // script answers: the person's answer, or nothing when it cannot open, and then the
  // display's dialog or the headless cancel answers.
  std::function<std::optional<EditorAnswer>(WindowHandle owner)> window;
};

// RunOutsideEditor, with what the editor's window works with while it runs.
EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const EditorInputs& inputs);
// RunOutsideEditor, with the lister the editor's window asks while it runs.
EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const ItemLister& lister);
// Inside an editor's run: what its caller's lister gives for `place`; nothing without one, or
// when the lister fails (the person then types the name).
std::vector<ListedItem> ListEditorItems(const std::string& place);
// Inside an editor's run: the values its caller gave to be edited.
const std::vector<EditedValue>& EditorValues();

}  // namespace ui
