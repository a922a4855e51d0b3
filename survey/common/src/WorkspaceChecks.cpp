/*
 * Tests whether a workspace can be edited, and whether two workspaces share the same connection
 * properties. The edit test tries to start an edit session and ends it at once, optionally showing
 * the user why it failed. The connection test compares the two property sets by name and value in
 * both directions, leaving the password's value out.
 */
#include "survey/common/WorkspaceChecks.h"

#include <string>

#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/PropertySet.h"
#include "com/SafeArray.h"
#include "gdb/WorkspaceInterfaces.h"
#include "survey/common/ErrorMessage.h"
#include "win/Locale.h"

namespace survey {
namespace {

constexpr const char* kUnableToEdit = "Unable to edit Workspace.\n";
constexpr const char* kVersionedHint =
    "Check to see that the data is registered as versioned \nand that you have update "
    "permissions.";
constexpr const char* kPermissionHint =
    "Check to see that you have appropriate permissions \nand in case of a personal database "
    "that the file is \nnot write protected.";

// The password is never compared: the same connection may be opened with or without it.
constexpr const char* kPasswordName = "PASSWORD";

// Null for a null workspace or when no properties come back; SameConnectionProperties then answers
// false.
com::ComPtr<IPropertySet> ConnectionPropertiesOf(IDataWorkspace* workspace) {
  com::ComPtr<IPropertySet> properties;
  if (workspace) workspace->ConnectionProperties(properties.ReleaseAndGetAddressOf());
  return properties;
}

bool SameValue(const com::Variant& a, const com::Variant& b) {
  // VarCmp does not report two nulls as equal, so that case is settled first.
  if (a.vt == VT_NULL && b.vt == VT_NULL) return true;
  return VarCmp(&a, &b, win::GetUserDefaultLCID(), 0) == VARCMP_EQ;
}

// Every name of `from` but the password is in `in` with an equal value.
bool NamesFoundWithEqualValues(IPropertySet* from, IPropertySet* in) {
  com::Variant names, values;
  if (FAILED(from->GetAllValues(&names, &values)) || !names.parray || !values.parray) return false;
  for (uint32_t i = 0; i < names.parray->ElementCount(); ++i) {
    const com::Bstr& name = names.parray->At(i).bstrVal;
    if (name.str() == kPasswordName) continue;
    com::Variant other;
    // A name that cannot be read from the other set counts as a difference.
    if (FAILED(in->GetValue(name, &other)) || !SameValue(values.parray->At(i), other)) return false;
  }
  return true;
}

}  // namespace

HRESULT CheckWorkspaceEditable(IUnknown* workspace, int32_t* editable, win::HMODULE module,
                               win::UINT titleId, bool showMessage) {
  if (!editable) return E_POINTER;
  *editable = 0;
  com::ComPtr<IWorkspaceEdit> edit;
  if (!workspace || FAILED(com::QueryTo(workspace, &edit))) return E_FAIL;
  VARIANT_BOOL beingEdited = VARIANT_FALSE;
  edit->IsBeingEdited(&beingEdited);
  // A running session already proves the point. Going on would start and stop editing on a
  // workspace someone else is using.
  if (beingEdited) {
    *editable = 1;
    return S_OK;
  }
  HRESULT hr = edit->StartEditing(VARIANT_FALSE);
  if (SUCCEEDED(hr)) {
    *editable = 1;
    // The session was a mere trial, so it is closed without saving.
    edit->StopEditing(VARIANT_FALSE);
    return S_OK;
  }
  if (showMessage) {
    com::ComPtr<IErrorInfo> error;
    std::string message = kUnableToEdit;
    if (GetErrorInfo(0, error.ReleaseAndGetAddressOf()) == S_OK && error) {
      // GetErrorInfo takes the error object off the thread, so it is put back to be available
      // again afterwards.
      SetErrorInfo(0, error.Get());
      ShowErrorMessage(module, message, titleId, true);
    } else {
      com::ComPtr<IVersionedWorkspace> versioned;
      message += '\n';
      // With no error details at hand, the hint depends on the workspace: one offering
      // IVersionedWorkspace gets advice on versioning, others on file permissions.
      message += SUCCEEDED(com::QueryTo(workspace, &versioned)) ? kVersionedHint : kPermissionHint;
      ShowErrorMessage(module, message, titleId, false);
    }
  }
  // The failure of StartEditing is returned whether or not a message was shown, and editable stays
  // 0.
  return hr;
}

bool SameConnectionProperties(IDataWorkspace* first, IDataWorkspace* second) {
  com::ComPtr<IPropertySet> a = ConnectionPropertiesOf(first);
  com::ComPtr<IPropertySet> b = ConnectionPropertiesOf(second);
  if (!a || !b) return false;
  LONG countA = 0, countB = 0;
  // The counts include the password entry, so sets of different size are unequal before any value
  // is read.
  if (FAILED(a->Count(&countA)) || FAILED(b->Count(&countB)) || countA != countB) return false;
  // Both ways: {SERVER, PASSWORD} and {SERVER, USER} are not one connection.
  return NamesFoundWithEqualValues(a.Get(), b.Get()) && NamesFoundWithEqualValues(b.Get(), a.Get());
}

}  // namespace survey
