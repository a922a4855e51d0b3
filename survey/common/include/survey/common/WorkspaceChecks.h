// Checks on geodatabase workspaces: whether one can be edited, and whether two are one
// connection.
#pragma once

#include <cstdint>

#include "com/Unknown.h"
#include "win/StringTable.h"

struct IDataWorkspace;

namespace survey {

// Sets `editable` to 1 when the workspace is being edited or an edit session can be started
// (and is stopped again at once without saving), else 0. When starting fails and `showMessage`
// is set, tells the user why in a box titled with the string `titleId` of `module`: the
// failure's description, or without one a hint for a versioned or a plain workspace; the box
// takes the thread's error information. Returns the failure of starting; E_FAIL for a null
// workspace or one without IWorkspaceEdit; E_POINTER without `editable`.
HRESULT CheckWorkspaceEditable(IUnknown* workspace, int32_t* editable, win::HMODULE module,
                               win::UINT titleId, bool showMessage);

// True when the two workspaces have the same connection properties: the same names, and equal
// values under each (both null, or equal as VarCmp in the user's locale finds them); the value
// of "PASSWORD" is never compared. False when either is missing or has no properties.
bool SameConnectionProperties(IDataWorkspace* first, IDataWorkspace* second);

}  // namespace survey
