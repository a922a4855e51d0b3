// The two entry lists the designer keeps on a diagram type, "_Rules" and "_Algos": collections
// stored as named values. Private to the module.
#pragma once

#include <cstdint>

#include "com/Collection.h"

namespace designer::PlexisUtil {

// The collection stored under `name`, or none when nothing (or something else) is stored.
com::ComPtr<ICollection> ReadEntryList(IUnknown* diagramType, const char* name);
// Stores `list` under `name`, replacing what was there; a failed write is dropped.
void StoreEntryList(IUnknown* diagramType, const char* name, ICollection* list);
// A new, empty collection.
com::ComPtr<ICollection> NewEntryList();

// Takes the entry at `source` out and puts it back so that it stands at `target`, appended when
// `target` lies beyond the entries that remain. Nothing when `source` is beyond the count or
// `target` below 1; a `source` below 1 is an invalid argument.
void MoveEntry(ICollection* list, int16_t source, int16_t target);

}  // namespace designer::PlexisUtil
