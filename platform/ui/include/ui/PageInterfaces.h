// PageInterfaces: the property page protocol (IPropertyPage, IPropertyPageSite) and the maker's
// page interfaces that hosts speak (ComponentPage, HostedPage, HostedPage2, PageExtension,
// IComPropertyPageSite), with the object set (ISet) they hand objects in.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

struct PROPPAGEINFO {
  ULONG cb = sizeof(PROPPAGEINFO);
  com::Bstr pszTitle;
  win::SIZE size;
  com::Bstr pszDocString;
  com::Bstr pszHelpFile;
  DWORD dwHelpContext = 0;
};

// OnStatusChange flags.
inline constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
inline constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;
inline constexpr DWORD PROPPAGESTATUS_CLEAN = 0x4;

struct IPropertyPageSite : IUnknown {
  COM_INTERFACE_ID("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT OnStatusChange(DWORD flags) = 0;
  virtual HRESULT GetLocaleID(LCID* locale) = 0;
  virtual HRESULT GetPageContainer(IUnknown** container) = 0;
  virtual HRESULT TranslateAccelerator(win::MSG* message) = 0;
};

struct IPropertyPage : IUnknown {
  COM_INTERFACE_ID("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  virtual HRESULT Activate(win::HWND parent, const win::RECT* rect, BOOL modal) = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  // SW_ commands; one whose low four bits are 0 hides.
  virtual HRESULT Show(UINT command) = 0;
  virtual HRESULT Move(const win::RECT* rect) = 0;
  // S_OK when dirty, S_FALSE when clean.
  virtual HRESULT IsPageDirty() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Help(const char* helpDirectory) = 0;
  virtual HRESULT TranslateAccelerator(win::MSG* message) = 0;
};

// The display model's object set: objects in order, read with Reset and Next.
struct ISet : IUnknown {
  COM_INTERFACE_ID("{33848E02-983B-11D1-8463-0000F875B9C6}");
  virtual HRESULT Add(IUnknown* object) = 0;
  virtual HRESULT Reset() = 0;
  // S_FALSE with a null object after the last.
  virtual HRESULT Next(IUnknown** object) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
};

// Tells the host that the page changed.
struct IComPropertyPageSite : IUnknown {
  COM_INTERFACE_ID("{3B81F6F1-54A0-11D3-B8C3-00600802E603}");
  virtual HRESULT PageChanged() = 0;
};

struct ComponentPage : IUnknown {
  COM_INTERFACE_ID("{F87FA8A3-E51A-11D1-877C-0000F8751720}");
  virtual HRESULT get_Priority(LONG* priority) = 0;
  // `objects` holds an ISet (VT_UNKNOWN) of the objects to edit.
  virtual HRESULT Applies(const com::Variant& objects, VARIANT_BOOL* applies) = 0;
  virtual HRESULT CreateDefaultObject(const com::Variant& object, com::Variant* result) = 0;
  virtual HRESULT QueryObject(const com::Variant& object) = 0;
  virtual HRESULT GetHelpFile(LONG controlId, com::Bstr* helpFile) = 0;
  virtual HRESULT GetHelpId(LONG controlId, LONG* helpId) = 0;
  virtual HRESULT Cancel() = 0;
};

struct HostedPage : IUnknown {
  COM_INTERFACE_ID("{76951CC6-DBB1-11D2-B868-00600802E603}");
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_Priority(LONG priority) = 0;
  virtual HRESULT get_Priority(LONG* priority) = 0;
  virtual HRESULT get_Width(LONG* width) = 0;
  virtual HRESULT get_Height(LONG* height) = 0;
  virtual HRESULT putref_PageSite(IComPropertyPageSite* site) = 0;
  virtual HRESULT get_IsPageDirty(VARIANT_BOOL* dirty) = 0;
  virtual HRESULT get_HelpFile(com::Bstr* helpFile) = 0;
  virtual HRESULT get_HelpContextID(LONG controlId, LONG* helpId) = 0;
  virtual HRESULT Activate(OLE_HANDLE* window) = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT Applies(ISet* objects, VARIANT_BOOL* applies) = 0;
  virtual HRESULT SetObjects(ISet* objects) = 0;
  virtual HRESULT Show() = 0;
  virtual HRESULT Hide() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Cancel() = 0;
};

// A further interface of the maker's pages, with no member a host calls: editors take it with
// a page's other interfaces all the same.
struct PageExtension : IUnknown {
  COM_INTERFACE_ID("{063304C3-7B90-48E9-B2D3-E795A8BA926B}");
};

struct HostedPage2 : HostedPage {
  COM_INTERFACE_ID("{97AFB06F-5C30-4EB3-A4C9-0327A64246C0}");
  COM_INTERFACE_BASE(HostedPage);
  virtual HRESULT QueryCancel(VARIANT_BOOL* cancel) = 0;
};
