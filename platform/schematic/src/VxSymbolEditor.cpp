/*
 * Drives two editors through RunOutsideEditor, handing it a subject text and the inputs a window
 * needs. The symbol editor reports its progress as events to connected sinks: opened, then saved
 * if the answer is accepted with a usable name, then closed. The query editor instead turns an
 * attribute's properties into named texts, each paired with a function that writes a changed text
 * back to the attribute. SetFolder has to precede Open for the drawing window to work on that
 * folder.
 */
#include "VxSymbolEditor.h"

#include <optional>
#include <sstream>

#include "LibraryStyleFile.h"
#include "LibrarySymbolWindow.h"
#include "Member.h"
#include "com/ClassRegistry.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "ui/CommonDialog.h"

namespace schematic {

// The connection point is made here and not in a constructor so that a failure can be returned.
// Open and FindConnectionPoint use events_ without testing it, so they rely on this having
// succeeded.
HRESULT VxSymbolEditor::FinalConstruct() {
  return com::MakeObject(&events_);
}

VxSymbolEditor::~VxSymbolEditor() {
  // A client may still hold the connection point after the editor is gone, so its sinks are
  // disconnected here. The test covers an editor whose FinalConstruct did not make events_.
  if (events_) events_->DisconnectAll();
}

HRESULT VxSymbolEditor::Open(const com::Bstr& symbol, LONG ownerWindow,
                             const com::Bstr& parentSymbol) {
  return Member("IVxSymbolEditor.Open", [&] {
    std::string subject = symbol.str();
    // Symbol "bolt" with parent "frame" gives the subject "bolt in frame"; without a parent it is
    // just "bolt".
    if (!parentSymbol.str().empty()) subject += " in " + parentSymbol.str();
    const auto close = [&] {
      events_->Raise([](IVxSymbolEditorEvents* sink) { sink->OnCloseEditor(); });
    };
    events_->Raise([](IVxSymbolEditorEvents* sink) { sink->OnOpenEditor(); });
    // On a display a person edits the symbol's drawing in the symbol property editor.
    ui::EditorInputs inputs;
    inputs.window = [&](ui::WindowHandle owner) -> std::optional<ui::EditorAnswer> {
      return EditLibrarySymbolDrawing(folder_, symbol.str(), parentSymbol.str(), owner);
    };
    ui::EditorAnswer answer;
    try {
      answer = ui::RunOutsideEditor(kSymbolEditorEditor, subject,
                                    static_cast<ui::WindowHandle>(ownerWindow), inputs);
    } catch (...) {
      close();  // paired with the open whatever stopped the editing
      throw;
    }
    // A symbol is saved under a name: an answer that leaves it blank saves nothing.
    const std::string saved = answer.value.empty() ? symbol.str() : answer.value;
    // An accepted but empty answer falls back to the symbol passed in, so opening "valve" and
    // accepting "" raises OnSaveSymbol with "valve". A cancelled answer raises no save, whatever
    // its value.
    if (answer.accepted && !IsBlankSymbolName(saved)) {
      events_->Raise([&](IVxSymbolEditorEvents* sink) { sink->OnSaveSymbol(com::Bstr(saved)); });
    }
    // Reached only when the editor returned, since the catch above rethrows, so the close is not
    // raised twice. It follows OnSaveSymbol, letting a sink treat it as the end of the session.
    close();
  });
}

HRESULT VxSymbolEditor::Folder(com::Bstr* folder) {
  return Member("IVxSymbolEditor.Folder", [&] {
    com::RequireOut(folder);
    *folder = folder_;
  });
}

HRESULT VxSymbolEditor::SetFolder(const com::Bstr& folder) {
  return Member("IVxSymbolEditor.SetFolder", [&] { folder_ = folder.str(); });
}

HRESULT VxSymbolEditor::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return Member("IConnectionPointContainer.FindConnectionPoint",
                [&] { return com::FindConnectionPointIn({events_.Get()}, iid, point); });
}

namespace {

// A text of the attribute's kind that the editor's window shows under `name`; nothing when the
// attribute is of another kind.
template <class Kind>
void AddEditedText(std::vector<ui::EditedValue>& values, IVxAttribute* attribute, const char* name,
                   HRESULT (Kind::*get)(com::Bstr*), HRESULT (Kind::*set)(const com::Bstr&)) {
  const com::ComPtr<Kind> kind = com::ComPtr<IVxAttribute>(attribute).As<Kind>();
  if (!kind) return;
  com::Bstr text;
  com::ThrowIfFailed((kind.Get()->*get)(&text));
  // Captures the counted pointer by value, so the attribute's interface stays alive for as long as
  // the edited value does, beyond this function's return.
  values.push_back({name, text.str(), [kind, set](const std::string& changed) {
                      com::ThrowIfFailed((kind.Get()->*set)(com::Bstr(changed)));
                    }});
}

// A function attribute's parameters as field names separated by commas; the changed text makes
// a new list of them.
void AddEditedParameters(std::vector<ui::EditedValue>& values, IVxAttribute* attribute) {
  const com::ComPtr<IVxFunctionAttribute> function =
      com::ComPtr<IVxAttribute>(attribute).As<IVxFunctionAttribute>();
  if (!function) return;
  com::ComPtr<IVxFieldNameList> parameters;
  com::ThrowIfFailed(function->Parameters(parameters.ReleaseAndGetAddressOf()));
  std::string text;
  LONG count = 0;
  // A function without a parameter list leaves the count at 0 and shows an empty text.
  if (parameters) com::ThrowIfFailed(parameters->Count(&count));
  // The list counts from 1, so the last item is at count itself.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFieldName> field;
    com::Bstr name;
    com::ThrowIfFailed(parameters->Item(i, field.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(field->Name(&name));
    text += (i > 1 ? ", " : "") + name.str();
  }
  values.push_back({"Parameters", text, [function](const std::string& changed) {
                      com::ComPtr<IVxFieldNameList> made;
                      com::ThrowIfFailed(com::CreateObject(kClsidVxFieldNameList, &made));
                      std::istringstream names(changed);
                      for (std::string name; std::getline(names, name, ',');) {
                        const size_t first = name.find_first_not_of(" \t");
                        // Pieces of only spaces or tabs are dropped: "a, ,b" makes two fields, and
                        // an empty text makes an empty list.
                        if (first == std::string::npos) continue;
                        // Trims both ends: for " ab " first is 1 and the last kept position is 2,
                        // so the length is 2 + 1 - 1 = 2, giving "ab".
                        name = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
                        com::ComPtr<IVxFieldName> field;
                        com::ThrowIfFailed(com::CreateObject(kClsidVxFieldName, &field));
                        com::ThrowIfFailed(field->SetName(com::Bstr(name)));
                        com::ThrowIfFailed(made->Add(field.Get()));
                      }
                      // Set only once the whole list is built, so a failure on one name leaves the
                      // function's previous parameters in place.
                      com::ThrowIfFailed(function->SetParameters(made.Get()));
                    }});
}

}  // namespace

HRESULT VxQueryEditor::EditPropertySetAttribute(LONG parentWindow, IVxAttribute* attribute,
                                                VARIANT_BOOL* changed) {
  return Member("IVxQueryEditor.EditPropertySetAttribute", [&] {
    // An attribute of another kind is not refused: both calls below add nothing and the editor
    // runs without values.
    Edit(kQueryEditorEditor, parentWindow, attribute, changed, [&](auto& values) {
      AddEditedText(values, attribute, "Type", &IVxPropertySetAttribute::TypeText,
                    &IVxPropertySetAttribute::SetTypeText);
      AddEditedText(values, attribute, "Field Name", &IVxPropertySetAttribute::FieldName,
                    &IVxPropertySetAttribute::SetFieldName);
    });
  });
}

HRESULT VxQueryEditor::EditFunctionAttribute(LONG parentWindow, IVxAttribute* attribute,
                                             VARIANT_BOOL* changed) {
  return Member("IVxQueryEditor.EditFunctionAttribute", [&] {
    Edit(kQueryEditorFunctionEditor, parentWindow, attribute, changed, [&](auto& values) {
      AddEditedText(values, attribute, "Function Name", &IVxFunctionAttribute::FunctionName,
                    &IVxFunctionAttribute::SetFunctionName);
      AddEditedText(values, attribute, "Attribute Set", &IVxFunctionAttribute::AttributeSetName,
                    &IVxFunctionAttribute::SetAttributeSetName);
      AddEditedParameters(values, attribute);
    });
  });
}

// The out pointer and the attribute are checked before addValues runs, so the callbacks can count
// on a non-null attribute. A failure while reading the name or the values ends the call before the
// editor starts.
void VxQueryEditor::Edit(const char* editor, LONG parentWindow, IVxAttribute* attribute,
                         VARIANT_BOOL* changed,
                         const std::function<void(std::vector<ui::EditedValue>&)>& addValues) {
  com::RequireOut(changed);
  if (!attribute) Refuse(E_INVALIDARG, "No attribute to edit.");
  com::Bstr name;
  com::ThrowIfFailed(attribute->Name(&name));
  ui::EditorInputs inputs;
  addValues(inputs.values);
  ui::EditorAnswer answer =
      ui::RunOutsideEditor(editor, name.str(), static_cast<ui::WindowHandle>(parentWindow), inputs);
  // Reports acceptance, not a difference: accepting the texts untouched also gives true.
  PutBool(changed, answer.accepted);
}

}  // namespace schematic
