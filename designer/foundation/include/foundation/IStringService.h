// IStringService: the members of the designer's string service, reached by name.
//
// The program's own Resource answers them, and so does the outside localized class
// ResourceStrings that start-up tries first; callers never know which one serves.
#pragma once

#include <vector>

#include "com/Variant.h"

namespace ui {
class Control;
}

struct IStringService : IUnknown {
  COM_INTERFACE_ID("{6F1D3C52-8B0A-4E57-9C2D-41A7E5B3F810}");
  // The text of `id`, every "|" a line break; for a missing id
  // "! Missing string resource ID: <id>".
  virtual HRESULT GetResString(LONG id, com::Bstr* text) = 0;
  // GetResString's text with (placeholder, value) pairs applied in order.
  virtual HRESULT ResolveResString(LONG id, const std::vector<com::Variant>& replacements,
                                   com::Bstr* text) = 0;
  virtual HRESULT rrsNewLine(com::Bstr* marker) = 0;
  // "#0" to "#9" for n 0 to 9 (rrsMacro0 ... rrsMacro9 on Windows).
  virtual HRESULT rrsMacro(LONG n, com::Bstr* marker) = 0;
  // Replaces the string numbers a window (and its controls) or a control carries by texts.
  virtual HRESULT LoadResStrings(ui::Control* object, VARIANT_BOOL identifyMissingIds) = 0;
  // Character set, face and minimum size of fonts by the locale's ANSI code page.
  virtual HRESULT SetProperFonts(ui::Control* object, VARIANT_BOOL forceSettingEnglishFonts,
                                 VARIANT_BOOL rereadCodePage) = 0;
  virtual HRESULT GetCodePage(LONG* codePage) = 0;
  virtual HRESULT RemoveSpecialCharacters(const com::Bstr& text, VARIANT_BOOL acceptElipsis,
                                          com::Bstr* result) = 0;
  // 0 bitmap, 1 icon, 2 cursor.
  virtual HRESULT GetResPicture(const com::Variant& id, int16_t resourceType,
                                IUnknown** picture) = 0;
  // The resource's bytes as a byte array.
  virtual HRESULT GetResData(const com::Variant& id, const com::Variant& dataType,
                             com::Variant* data) = 0;
};
