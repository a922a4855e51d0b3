// Utilitaires: small operations the designer's windows, panels and classes share.
#pragma once

#include <memory>
#include <string>

#include "com/Variant.h"
#include "schematic/AttributeInterfaces.h"

namespace ui {
class ComboBox;
class ColumnHeader;
class ListView;
class TextBox;
}  // namespace ui

namespace designer {

namespace Utilitaires {

// True when `name` holds none of the characters the open dataset's workspace forbids, nor the
// full-width space. Failures are ignored: without a dataset only the full-width space counts.
bool HasNoInvalidCharacters(const std::string& name);

// An object of the class "{...}" created through its ProgID; none on any failure.
com::ComPtr<IUnknown> CreateObjectFromClsid(const std::string& clsidText);
// Copies a NUL-terminated text into the start of `buffer` one byte a character (the buffer
// keeps its length). A character above 255 fails with an overflow, more than 256 characters
// with an index out of range; a null text copies nothing.
void CopyProgIdText(const char16_t* text, std::string& buffer);

// Appends the line and CR LF to the user's own file, made when missing; a link there, another
// user's file or one with other names is left as it is (win/OwnFile.h). Never fails, and leaves
// no error information pending.
void AppendLineToFile(const std::string& path, const std::string& line);

void SelectAllText(ui::TextBox& control);
// The text without the blanks at its ends, as the runtime's Trim (tabs stay).
std::string Trim(const std::string& text);

// The first value when it compares greater than the second, else the second, types kept.
com::Variant MaxValue(const com::Variant& first, const com::Variant& second);

// Fits every column to its header and its items; nothing without a list view.
void AutosizeListViewColumns(ui::ListView* listView);
// Left edge of `column` within the selected row, for an editor placed over the cell; 0 with
// no selection. scaleMode 1 is twips, any other pixels.
float GetListViewColumnLeft(const ui::ListView& listView, const ui::ColumnHeader& column,
                            int32_t scaleMode);
bool IsAnyItemChecked(const ui::ListView& listView);

// Adds the attribute's name at the end unless the list holds it or it is the excluded name.
void AddAttributeNameIfMissing(ui::ComboBox& combo, IVxAttribute* attribute,
                               const std::string& excludedName);
// Adds the attribute names of a diagram type or element type and of its descendants, each
// once; a failure shows a warning box titled with its source and stops the filling.
void FillAttributeNameCombo(ui::ComboBox& combo, IUnknown* objectType,
                            const std::string& excludedName);

}  // namespace Utilitaires
}  // namespace designer
