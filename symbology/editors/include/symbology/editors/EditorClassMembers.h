// What the editor classes share, as layers over their ObjectRoot: the SymbolEditing title and
// units switch (WithEditorSettings), the context object (WithEditorContext) and the read-only
// switch (WithEditorReadOnly). Each layer implements the members of an interface its root
// already answers:
//
//   class SymbolEditor : public WithEditorReadOnly<WithEditorContext<WithEditorSettings<
//       ObjectRoot<symbol_editor::SymbolEditing, EditorContext, EditorReadOnly>>>> { ... };
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/OutParam.h"
#include "symbology/framework/EditingInterfaces.h"

namespace symbology {

// Title (null until put) and units switch (shown until put) of an editor's SymbolEditing.
template <class Root>
class WithEditorSettings : public Root {
 public:
  HRESULT put_Title(const com::Bstr& title) override {
    title_ = title;
    return S_OK;
  }
  HRESULT get_Title(com::Bstr* title) override { return com::Out(title, title_); }
  HRESULT put_ShowUnits(VARIANT_BOOL show) override {
    showUnits_ = show;
    return S_OK;
  }
  HRESULT get_ShowUnits(VARIANT_BOOL* show) override { return com::Out(show, showUnits_); }

 protected:
  // The title the dialog takes in place of its caption; empty: the caption stays.
  const com::Bstr& Title() const { return title_; }
  void SetInitialTitle(com::Bstr title) { title_ = std::move(title); }
  VARIANT_BOOL ShowUnits() const { return showUnits_; }

 private:
  com::Bstr title_;
  VARIANT_BOOL showUnits_ = VARIANT_TRUE;
};

// The object every page of the editor receives beside the symbol; one reference held.
template <class Root>
class WithEditorContext : public Root {
 public:
  HRESULT put_Context(IUnknown* context) override {
    if (!context) return E_POINTER;
    if (context != context_.Get()) context_ = context;
    return S_OK;
  }
  // The context's text properties identity; null when there is none or it offers none.
  HRESULT get_Context(TextPropsFlags** context) override {
    if (!context) return E_POINTER;
    *context = nullptr;
    if (context_) context_->QueryInterface(TextPropsFlags::kIid, reinterpret_cast<void**>(context));
    return S_OK;
  }

 protected:
  IUnknown* Context() const { return context_.Get(); }

 private:
  com::ComPtr<IUnknown> context_;
};

template <class Root>
class WithEditorReadOnly : public Root {
 public:
  HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override {
    readOnly_ = readOnly;
    return S_OK;
  }
  HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) override { return com::Out(readOnly, readOnly_); }

 protected:
  bool IsReadOnly() const { return readOnly_ != VARIANT_FALSE; }

 private:
  VARIANT_BOOL readOnly_ = VARIANT_FALSE;
};

}  // namespace symbology
