// PropertySheet and ObjectSet: the outside property sheet that shows the
// property pages of page categories for a set of objects.
//
// The pages are the classes registered in the categories added (in each
// category's order) that apply to the objects. The sheet is a modal form,
// "PropertySheet", answered by the user script: one tab per page ("tabPages")
// with a frame holding, for each field of the page, a label and a text box
// named after the field; "cmdOK" applies every page's fields to the objects,
// "cmdCancel" (or an unanswered sheet) changes nothing.
#pragma once

#include "com/ClassIdentifier.h"
#include "com/PropertySet.h"

// An ordered set of objects handed to property pages.
struct IObjectSet : IUnknown {
  COM_INTERFACE_ID("{E3A96C10-2F4B-4B8E-A0D5-61C7B2F4E901}");
  virtual HRESULT Add(IUnknown* object) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  // The object at a 1-based position; E_INVALIDARG outside 1..Count.
  virtual HRESULT Item(LONG index, IUnknown** object) = 0;
};

// A property page: which objects it edits, the fields it shows for them, and
// how the texts the user left are written back.
struct IComPropertyPage : IUnknown {
  COM_INTERFACE_ID("{E3A96C11-2F4B-4B8E-A0D5-61C7B2F4E901}");
  virtual HRESULT Title(com::Bstr* title) = 0;
  virtual HRESULT Applies(IObjectSet* objects, VARIANT_BOOL* applies) = 0;
  // The fields in order, each with its current value.
  virtual HRESULT Fields(IObjectSet* objects, IPropertySet** fields) = 0;
  // Writes the fields (as texts) into the objects.
  virtual HRESULT Apply(IObjectSet* objects, IPropertySet* fields) = 0;
};

struct IPropertySheet : IUnknown {
  COM_INTERFACE_ID("{E3A96C12-2F4B-4B8E-A0D5-61C7B2F4E901}");
  // Adds the pages of the category a class identifier holds.
  virtual HRESULT AddCategoryID(IClassIdentifier* category) = 0;
  virtual HRESULT Title(com::Bstr* title) = 0;
  virtual HRESULT SetTitle(const com::Bstr& title) = 0;
  // Shows the sheet modally, owned by the form of that window handle (none for
  // 0); True when the user accepted. Without a page that applies nothing is
  // shown and the answer is False. Each showing is recorded (ui::Records()).
  virtual HRESULT EditProperties(IObjectSet* objects, LONG hWnd, VARIANT_BOOL* accepted) = 0;
  // Whether a page of the added categories applies to the objects.
  virtual HRESULT PagesExist(IObjectSet* objects, VARIANT_BOOL* exist) = 0;
  // Two display options of the outside sheet; this one only records them with
  // each showing.
  virtual HRESULT SetFirstDisplayOption(VARIANT_BOOL value) = 0;
  virtual HRESULT SetSecondDisplayOption(VARIANT_BOOL value) = 0;
};

namespace ui {

inline constexpr CLSID kClsidObjectSet = com::GuidLiteral("{E3A96C13-2F4B-4B8E-A0D5-61C7B2F4E901}");
inline constexpr CLSID kClsidPropertySheet =
    com::GuidLiteral("{01964AF3-7F1A-11D2-A2DE-080009B6F22B}");

}  // namespace ui
