// The pages of an editor: the classes of the editor's page category that apply to the object
// being edited, each given the object (and the caller's context object), ordered by priority.
#pragma once

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "symbology/framework/HeapArray.h"
#include "ui/PageInterfaces.h"

namespace symbology {

// Pages in ascending priority, each holding one reference; the priorities beside them.
struct EditorPageArrays {
  EditorPageArrays() = default;
  ~EditorPageArrays();
  EditorPageArrays(const EditorPageArrays&) = delete;
  EditorPageArrays& operator=(const EditorPageArrays&) = delete;

  HeapArray<IUnknown*> pages;
  HeapArray<int32_t> priorities;
};

struct PageCollectionRequest {
  CATID category;
  // What the pages edit.
  IUnknown* object = nullptr;
  // Given to each page beside the object (null: none).
  IUnknown* context = nullptr;
  // Put through each page's EditorReadOnly (editors without read-only leave it false).
  bool readOnly = false;
};

// Takes a reference to `page` and inserts it by priority: ascending, and among equal
// priorities the page inserted later stands first.
void InsertPageByPriority(IUnknown* page, LONG priority, EditorPageArrays& arrays);

// A new object set holding `first` and, when there is one, `second`.
com::ComPtr<ISet> NewPageObjectSet(IUnknown* first, IUnknown* second);

// Adds the pages of the request's category that apply to its object.
void CollectPages(const PageCollectionRequest& request, EditorPageArrays& arrays);

// The Mask page of a layered marker symbol none of whose layers blocks masks, on the whole
// symbol (and the context object); nothing for any other symbol.
void AddMaskPage(IUnknown* symbol, IUnknown* context, EditorPageArrays& arrays);

}  // namespace symbology
