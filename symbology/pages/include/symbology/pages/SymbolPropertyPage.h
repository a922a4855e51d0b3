// SymbolPropertyPage: the COM class of every symbol property page. It answers the page's
// priority, whether it applies to the objects a host edits, a default object of its symbol
// class, its units and read-only state; everything else goes to morrow's page base, which asks
// it for its dialog page (CreatePage) when it first needs one.
//
// Each page class is PageClass<its constants>: see PageClasses.h.
#pragma once

#include <array>
#include <cstdint>

#include "morrow/PropertyPage.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/ObjectRoot.h"
#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

// Which objects a page applies to.
enum class PageApplicability {
  // An object offering the first applies-to interface; a SymbolEnumeration at element 0 is
  // walked instead of the array.
  Standard,
  // The array only, no enumeration walk (the text background pages).
  Background,
  // As Standard, with either applies-to interface.
  Either,
};

// Makes a page's dialog page; `readOnly` is the class's flag where the page can be shown
// read-only. Null when it cannot be made.
using DialogPageMaker = SymbolDialogPage* (*)(bool readOnly);

struct PageConstants {
  CLSID clsid;
  win::UINT dialogId;
  int32_t priority;
  CLSID symbolClass;
  std::array<IID, 2> appliesTo;  // the second only for Either
  PageApplicability applicability;
  bool handsOnReadOnly;  // the dialog page is made with the read-only flag
  DialogPageMaker makeDialogPage;
};

using SymbolPageComBase =
    ObjectRoot<IPropertyPage, ComponentPage, HostedPage2, PageUnits, EditorReadOnly>;

class SymbolPropertyPage : public morrow::PropertyPageForwarding<SymbolPageComBase> {
 public:
  explicit SymbolPropertyPage(const PageConstants& constants);

  const char* GetClassName() const override { return "SymbolPropertyPage"; }
  HRESULT GetClassID(CLSID* clsid) override;

  // ComponentPage, and get_Priority of both hosted page interfaces.
  HRESULT get_Priority(LONG* priority) override;
  HRESULT Applies(const com::Variant& objects, VARIANT_BOOL* applies) override;
  HRESULT CreateDefaultObject(const com::Variant& object, com::Variant* result) override;
  // The base's own test on a set, named again beside ComponentPage's.
  using PropertyPageForwarding::Applies;

  HRESULT put_Units(LONG units) override;
  HRESULT get_Units(LONG* units) override;
  HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override;
  HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) override;

 protected:
  morrow::CComPropertyPage* CreatePage() override;

 private:
  const PageConstants& constants_;
  LONG units_ = quenta::kUnitPoints;
  SymbolDialogPage* dialogPage_ = nullptr;  // owned by the page base
  VARIANT_BOOL readOnly_ = VARIANT_FALSE;
};

// The page class of `Constants`, which its object map row creates.
template <const PageConstants& Constants>
class PageClass : public SymbolPropertyPage {
 public:
  static constexpr CLSID kClsid = Constants.clsid;
  PageClass() : SymbolPropertyPage(Constants) {}
};

// Whether `objects` (VT_ARRAY | VT_UNKNOWN) holds an object the page applies to.
HRESULT PageApplies(const PageConstants& constants, const com::Variant& objects,
                    VARIANT_BOOL* applies);

}  // namespace symbology
