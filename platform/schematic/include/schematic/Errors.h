// Result codes with which the schematic model refuses a call.
#pragma once

#include "com/HResult.h"

namespace schematic {

// A name that is empty, or taken by another object of the same sort (ignoring case).
inline constexpr HRESULT kVxNameRefused = static_cast<HRESULT>(0x80047001u);
// An object that belongs to another owner, or no longer belongs to any.
inline constexpr HRESULT kVxNotOwned = static_cast<HRESULT>(0x80047002u);
// A kind code the model does not know.
inline constexpr HRESULT kVxBadKind = static_cast<HRESULT>(0x80047003u);
// The project is not bound to a dataset, or the dataset holds no project content.
inline constexpr HRESULT kVxNoDataset = static_cast<HRESULT>(0x80047004u);
// Graphic parameters of the project cannot be removed.
inline constexpr HRESULT kVxCannotRemove = static_cast<HRESULT>(0x80047005u);
// The edit lock's holder record changed after this dataset object read it: another took or
// gave back the lock meanwhile, and reading it again tells who holds it now.
inline constexpr HRESULT kVxLockChanged = static_cast<HRESULT>(0x80047006u);
// Another saved the dataset's project after this one read it: saving would overwrite that.
inline constexpr HRESULT kVxSavedByAnother = static_cast<HRESULT>(0x80047007u);

}  // namespace schematic
