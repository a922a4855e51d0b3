// Result codes of the geodatabase that callers act on.
#pragma once

#include "com/HResult.h"

namespace gdb {

// Stopping the edits needs a reconcile first: the version was redefined.
inline constexpr HRESULT kVersionRedefined = static_cast<HRESULT>(0x80041105u);
// The version is busy: the save cannot go through now.
inline constexpr HRESULT kVersionBusy = static_cast<HRESULT>(0x8004110Fu);
// A reconcile found conflicts.
inline constexpr HRESULT kReconcileConflicts = static_cast<HRESULT>(0x80041103u);
// Retries to save were exhausted.
inline constexpr HRESULT kRetriesExhausted = static_cast<HRESULT>(0x8004110Cu);
// An edit call out of order (no edit session, no open operation, nested session).
inline constexpr HRESULT kNotEditing = static_cast<HRESULT>(0x80041354u);
inline constexpr HRESULT kNoEditOperation = static_cast<HRESULT>(0x80041355u);
inline constexpr HRESULT kAlreadyEditing = static_cast<HRESULT>(0x80041356u);
// A dataset, table or field that does not exist.
inline constexpr HRESULT kObjectNotFound = static_cast<HRESULT>(0x80041051u);
inline constexpr HRESULT kFieldNotFound = static_cast<HRESULT>(0x80041059u);
// A name that exists already or that holds characters names may not hold.
inline constexpr HRESULT kNameExists = static_cast<HRESULT>(0x8004105Au);
inline constexpr HRESULT kInvalidName = static_cast<HRESULT>(0x80041088u);
// A value that does not suit its field or column.
inline constexpr HRESULT kTypeMismatch = static_cast<HRESULT>(0x80041070u);

}  // namespace gdb
