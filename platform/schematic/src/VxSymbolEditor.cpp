#include "VxSymbolEditor.h"

#include "Member.h"
#include "schematic/AttributeInterfaces.h"
#include "ui/CommonDialog.h"

namespace schematic {

HRESULT VxSymbolEditor::FinalConstruct() {
  return com::MakeObject(&events_);
}

VxSymbolEditor::~VxSymbolEditor() {
  if (events_) events_->DisconnectAll();
}

HRESULT VxSymbolEditor::Open(const com::Bstr& symbol, LONG ownerWindow,
                             const com::Bstr& parentSymbol) {
  return Member("IVxSymbolEditor.Open", [&] {
    std::string subject = symbol.str();
    if (!parentSymbol.str().empty()) subject += " in " + parentSymbol.str();
    events_->Raise([](IVxSymbolEditorEvents* sink) { sink->OnOpenEditor(); });
    ui::EditorAnswer answer = ui::RunOutsideEditor(kSymbolEditorEditor, subject,
                                                   static_cast<ui::WindowHandle>(ownerWindow));
    if (answer.accepted) {
      com::Bstr saved(answer.value.empty() ? symbol.str() : answer.value);
      events_->Raise([&](IVxSymbolEditorEvents* sink) { sink->OnSaveSymbol(saved); });
    }
    events_->Raise([](IVxSymbolEditorEvents* sink) { sink->OnCloseEditor(); });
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

HRESULT VxQueryEditor::EditPropertySetAttribute(LONG parentWindow, IVxAttribute* attribute,
                                                VARIANT_BOOL* changed) {
  return Member("IVxQueryEditor.EditPropertySetAttribute",
                [&] { Edit(kQueryEditorEditor, parentWindow, attribute, changed); });
}

HRESULT VxQueryEditor::EditFunctionAttribute(LONG parentWindow, IVxAttribute* attribute,
                                             VARIANT_BOOL* changed) {
  return Member("IVxQueryEditor.EditFunctionAttribute",
                [&] { Edit(kQueryEditorFunctionEditor, parentWindow, attribute, changed); });
}

void VxQueryEditor::Edit(const char* editor, LONG parentWindow, IVxAttribute* attribute,
                         VARIANT_BOOL* changed) {
  com::RequireOut(changed);
  if (!attribute) Refuse(E_INVALIDARG, "No attribute to edit.");
  com::Bstr name;
  com::ThrowIfFailed(attribute->Name(&name));
  ui::EditorAnswer answer =
      ui::RunOutsideEditor(editor, name.str(), static_cast<ui::WindowHandle>(parentWindow));
  PutBool(changed, answer.accepted);
}

}  // namespace schematic
