/*
 * Shared helpers that check names against the characters the open dataset's workspace forbids,
 * create COM objects from class id text, and do small jobs on files, text, list views and combos.
 * Failure handling differs between them: the workspace lookup, the object creation and the file
 * append swallow standard exceptions, the attribute combo filler shows COM errors in a message
 * box, and the ProgID copy throws to its caller. Loops over COM lists and list view collections
 * count from 1, while combo entries count from 0.
 */
#include "foundation/Utilitaires.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/DatasetManager.h"
#include "foundation/Start.h"
#include "gdb/WorkspaceInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/ListView.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "win/OwnFile.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace designer::Utilitaires {

namespace {

// The full-width space is refused in names on every workspace.
constexpr const char* kIdeographicSpace = "\u3000";

// The characters the open dataset's workspace forbids in names; "" when any step fails.
std::string WorkspaceInvalidCharacters() {
  // The lookup walks from dataset to component to workspace to path interface, and a break at any
  // link gives the same empty string as a workspace that forbids nothing. The name check then
  // still refuses the full-width space.
  try {
    if (!Start::Program().g_oSchematicObjectMgr) return {};
    com::ComPtr<IVxDatasetIdentity> dataset =
        Start::Program().g_oSchematicObjectMgr->SchematicDataset();
    if (!dataset) return {};
    com::ComPtr<IVxDatasetComponent> component;
    if (FAILED(dataset->Component(component.ReleaseAndGetAddressOf())) || !component) return {};
    com::ComPtr<IDataWorkspace> workspace;
    if (FAILED(component->Workspace(workspace.ReleaseAndGetAddressOf())) || !workspace) return {};
    auto path = workspace.As<IWorkspacePath>();
    com::Bstr characters;
    if (!path || FAILED(path->InvalidNameCharacters(&characters))) return {};
    return characters.str();
  } catch (const std::exception&) {
    return {};
  }
}

com::ComError TypeMismatch() {
  return com::VbError(com::kVbTypeMismatch);
}

}  // namespace

// Tests one whole character at a time. Searching byte by byte would split the multi-byte
// full-width space and match unrelated characters that share one of its bytes. An empty name
// passes.
bool HasNoInvalidCharacters(const std::string& name) {
  const std::string forbidden = WorkspaceInvalidCharacters() + kIdeographicSpace;
  for (size_t i = 0, count = win::CodePointCount(forbidden); i < count; ++i) {
    // Mid takes positions from 1, hence i + 1.
    if (name.find(win::Mid(forbidden, i + 1, 1)) != std::string::npos) return false;
  }
  return true;
}

// Overwrites the start of the buffer with the text and its terminator, without changing the
// buffer's length. "AB" in a buffer of 5 writes A, B and a zero and leaves the last two bytes as
// they were. A null text leaves the buffer untouched.
void CopyProgIdText(const char16_t* text, std::string& buffer) {
  if (!text) return;
  std::string bytes;
  for (size_t i = 0;; ++i) {
    // Index 255 is the last that may hold the terminator, so 255 characters pass and 256 throw.
    if (i >= 256) throw com::VbError(com::kVbSubscriptOutOfRange);
    // Each character must fit in one byte, so anything above 255 is refused rather than cut down.
    if (text[i] > 255) throw com::VbError(com::kVbOverflow);
    bytes += static_cast<char>(text[i]);
    if (text[i] == 0) break;
  }
  // The same count is removed and inserted, which keeps the length. With 255 characters in a
  // buffer of 255, only the terminator is dropped.
  buffer.replace(0, std::min(bytes.size(), buffer.size()), bytes, 0,
                 std::min(bytes.size(), buffer.size()));
}

// Goes from class id to ProgID and back to a class id before creating anything. A class without a
// ProgID therefore gives null, and the class created is the one the ProgID leads to. Conversion
// errors thrown by CopyProgIdText also end as null.
com::ComPtr<IUnknown> CreateObjectFromClsid(const std::string& clsidText) {
  try {
    CLSID clsid;
    if (FAILED(CLSIDFromString(clsidText, &clsid))) return nullptr;
    com::Bstr progId;
    if (FAILED(ProgIDFromCLSID(clsid, &progId))) return nullptr;
    // Filled with zeros so that c_str() ends right after the copied ProgID.
    std::string buffer(255, '\0');
    const std::u16string wide = win::ToUtf16(progId.str());
    CopyProgIdText(wide.c_str(), buffer);
    CLSID byProgId;
    if (FAILED(CLSIDFromProgID(buffer.c_str(), &byProgId))) return nullptr;
    com::ComPtr<IUnknown> object;
    if (FAILED(com::CreateObject(byProgId, &object))) return nullptr;
    return object;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A failed write is dropped without telling the caller.
void AppendLineToFile(const std::string& path, const std::string& line) {
  try {
    win::AppendToOwnFile(path, line + "\r\n");
  } catch (const std::exception&) {
  }
  // Clears the COM error information on both paths, so a swallowed failure leaves none behind.
  SetErrorInfo(0, nullptr);
}

void SelectAllText(ui::TextBox& control) {
  control.SetSelStart(0);
  // The length is counted in code points, not bytes, so accented text does not give too large a
  // selection.
  control.SetSelLength(static_cast<int32_t>(win::CodePointCount(control.Text())));
}

// Removes spaces only; tabs and line breaks stay. For "  a b " the first kept index is 2 and the
// last 4, so 3 characters are returned.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first value wins only when strictly greater. A tie, a Null operand or a failed comparison
// gives the second.
com::Variant MaxValue(const com::Variant& first, const com::Variant& second) {
  return VarCmp(&first, &second, LOCALE_USER_DEFAULT, 0) == VARCMP_GT ? first : second;
}

void AutosizeListViewColumns(ui::ListView* listView) {
  if (!listView) return;
  for (int32_t i = 1; i <= listView->Columns().Count(); ++i) listView->AutosizeColumn(i, true);
  listView->Refresh();
}

// Starts from the selected item's left edge less the icon width, then adds the widths of the
// columns shown before the given one. In twips at 15 per pixel the icon takes 240, so an item at
// 300 with one earlier column of 1000 gives 1060. Without a selection the result is 0.
float GetListViewColumnLeft(const ui::ListView& listView, const ui::ColumnHeader& column,
                            int32_t scaleMode) {
  const ui::ListItem* selected = listView.SelectedItem();
  if (!selected) return 0;
  const float icon = scaleMode == 1 ? 16.0f * static_cast<float>(win::TwipsPerPixelX()) : 16.0f;
  float left = static_cast<float>(selected->Left()) - icon;
  for (int32_t i = 1; i <= listView.Columns().Count(); ++i) {
    const ui::ColumnHeader& header = listView.Columns().Item(i);
    // Compares display positions, not collection indexes, so columns the user has reordered are
    // still summed correctly.
    if (header.Position() < column.Position()) left += static_cast<float>(header.Width());
  }
  return left;
}

bool IsAnyItemChecked(const ui::ListView& listView) {
  for (int32_t i = 1; i <= listView.Items().Count(); ++i) {
    if (listView.Items().Item(i).Checked()) return true;
  }
  return false;
}

void AddAttributeNameIfMissing(ui::ComboBox& combo, IVxAttribute* attribute,
                               const std::string& excludedName) {
  if (!attribute) throw com::VbError(com::kVbObjectNotSet);
  com::Bstr name;
  com::ThrowIfFailed(attribute->Name(&name));
  for (int32_t i = 0; i < combo.ListCount(); ++i) {
    // The comparison is exact, so names that differ only in case are both listed.
    if (combo.List(i) == name.str()) return;
  }
  if (name.str() != excludedName) combo.AddItem(name.str());
}

// Adds to what the combo already holds; it is not cleared here. If a COM call fails midway, the
// names added so far stay.
void FillAttributeNameCombo(ui::ComboBox& combo, IUnknown* objectType,
                            const std::string& excludedName) {
  try {
    if (!objectType) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IVxList> types;
    com::ComPtr<IUnknown> object(objectType);
    if (auto diagramType = object.As<IVxDiagramType>()) {
      com::ThrowIfFailed(diagramType->DescendantTypes(types.ReleaseAndGetAddressOf()));
      auto set = types.As<IVxDiagramTypeSet>();
      if (!set) throw TypeMismatch();
      // The type joins its own descendants so that its attributes are listed as well.
      com::ThrowIfFailed(set->Add(diagramType.Get()));
    } else {
      auto elementType = object.As<IVxElementType>();
      if (!elementType) throw TypeMismatch();
      com::ThrowIfFailed(elementType->DescendantTypes(types.ReleaseAndGetAddressOf()));
      auto set = types.As<IVxElementTypeSet>();
      if (!set) throw TypeMismatch();
      com::ThrowIfFailed(set->Add(elementType.Get()));
    }
    LONG count = 0;
    com::ThrowIfFailed(types->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IUnknown> item;
      com::ThrowIfFailed(types->ItemUnknown(i, item.ReleaseAndGetAddressOf()));
      auto type = item.As<IVxObjectType>();
      if (!type) throw TypeMismatch();
      com::ComPtr<IVxAttributeList> attributes;
      com::ThrowIfFailed(type->Attributes(attributes.ReleaseAndGetAddressOf()));
      LONG attributeCount = 0;
      com::ThrowIfFailed(attributes->Count(&attributeCount));
      for (LONG j = 1; j <= attributeCount; ++j) {
        com::ComPtr<IVxAttribute> attribute;
        com::ThrowIfFailed(attributes->Item(j, attribute.ReleaseAndGetAddressOf()));
        // Types may share attribute names; the helper drops the repeats.
        AddAttributeNameIfMissing(combo, attribute.Get(), excludedName);
      }
    }
  } catch (const com::ComError& e) {
    ui::MsgBox(e.Description(), ui::vbExclamation, e.Source());
  }
}

}  // namespace designer::Utilitaires
