// EditorListing: inside an editor's run, what its caller's lister gives for a place, with the
// reason when the lister fails, for the editor's window to say at once.
#pragma once

#include <string>
#include <vector>

#include "ui/CommonDialog.h"

namespace ui {

// ListEditorItems, and `failure` says why the lister failed (empty when it listed, or when
// there is no lister).
std::vector<ListedItem> ListEditorItems(const std::string& place, std::string& failure);
// Whether `place` is a file's name by its caller's rule; without a rule, none is.
bool EditorPlaceNamesFile(const std::string& place);

}  // namespace ui
