// TextPageOf<Symbol>: what the General and Formatted Text pages share. Each keeps the first text
// symbol it is given and the first flags object (a text symbol editor hands one beside the
// symbol), whose locks disable single controls when the dialog is made.
#pragma once

#include <initializer_list>

#include "com/ComPtr.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

template <class Symbol>
class TextPageOf : public SymbolDialogPageOf<Symbol> {
 public:
  using SymbolDialogPageOf<Symbol>::SymbolDialogPageOf;

  // Only the first text symbol is edited; the flags object may come with any object.
  void InitFromObject(IUnknown* object) override {
    if (!this->WorkingSymbol()) SymbolDialogPageOf<Symbol>::InitFromObject(object);
    ReadFlagsObject(object);
  }

 protected:
  using Lock = HRESULT (ReadOnlyTextProps::*)(VARIANT_BOOL*);
  // Disables the controls `ids` when the flags object locks their property. The value is still
  // read and written back.
  void ApplyLock(Lock lock, std::initializer_list<int> ids) {
    VARIANT_BOOL locked = VARIANT_FALSE;
    if (flags_) (flags_.Get()->*lock)(&locked);
    if (locked == VARIANT_FALSE) return;
    for (int id : ids) this->template ItemAs<ui::Control>(id).SetEnabled(false);
  }

 private:
  void ReadFlagsObject(IUnknown* object) {
    if (!flags_) com::QueryTo(object, &flags_);
  }

  com::ComPtr<ReadOnlyTextProps> flags_;
};

}  // namespace symbology
