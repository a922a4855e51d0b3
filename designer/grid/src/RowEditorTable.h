// The row editor table: for each row label, what the controller places over the row, how it
// fills the list, the extension button's tool tip and the editor that holds the value. The
// first entry whose label stands on the row serves it.
#pragma once

#include <span>
#include <string>

namespace designer {

class VXConst;

enum class RowPlacement {
  Text,            // plain text box
  ButtonThenText,  // extension button, then plain text box
  TextThenButton,  // plain text box, then extension button
  Unicode,         // Unicode text box
  Symbol,          // Unicode text box, symbol browse and edit buttons
  List,            // the list filled from a vocabulary
  ButtonOnly,      // extension button alone
  Fonts,           // extension button, then the list of fonts
  Color,           // colour button, then plain text box
  DataSource,      // extension button, then the list of data sources
  PatternModels,   // the list of pattern models, newest on top
  FlagModels,      // the list of flag models
  Builders,        // extension button, then the list of builders
  Panel,           // the panel prepares the row itself
};

enum class RowEditor { None, Ascii, Unicode, List };

using Label = std::string (VXConst::*)() const;

struct RowEntry {
  Label label;
  RowPlacement placement;
  RowEditor editor;
  // The vocabulary of a List row and whether an empty entry follows it.
  const char* vocabulary = nullptr;
  bool addEmpty = false;
  // The extension button's tool tip, null to keep it.
  Label toolTip = nullptr;
};

std::span<const RowEntry> RowEditorTable();

}  // namespace designer
