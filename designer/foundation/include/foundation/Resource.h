// Resource: the designer's own string service, one instance in Start::Program().g_oResource.
//
// Texts come from the program's string table ("Plexdesk"). Every member keeps the caller's
// pending error information: a failure handler can ask for its texts and still report its
// own failure afterwards.
#pragma once

#include <optional>
#include <string>

#include "com/Object.h"
#include "foundation/IStringService.h"
#include "win/StringTable.h"

namespace designer {

// The module name of the designer's string table.
inline constexpr const char* kStringTableModule = "Plexdesk";

class Resource : public com::ComObject<IStringService> {
 public:
  HRESULT GetResString(LONG id, com::Bstr* text) override;
  HRESULT ResolveResString(LONG id, const std::vector<com::Variant>& replacements,
                           com::Bstr* text) override;
  HRESULT rrsNewLine(com::Bstr* marker) override;
  HRESULT rrsMacro(LONG n, com::Bstr* marker) override;
  HRESULT LoadResStrings(ui::Control* object, VARIANT_BOOL identifyMissingIds) override;
  HRESULT SetProperFonts(ui::Control* object, VARIANT_BOOL forceSettingEnglishFonts,
                         VARIANT_BOOL rereadCodePage) override;
  HRESULT GetCodePage(LONG* codePage) override;
  HRESULT RemoveSpecialCharacters(const com::Bstr& text, VARIANT_BOOL acceptElipsis,
                                  com::Bstr* result) override;
  HRESULT GetResPicture(const com::Variant& id, int16_t resourceType, IUnknown** picture) override;
  HRESULT GetResData(const com::Variant& id, const com::Variant& dataType,
                     com::Variant* data) override;

  static std::string MissingText(LONG id);

 protected:
  // The table the texts come from.
  virtual win::HMODULE Table() const;

 private:
  // The text of `id` with "|" made line breaks, or the missing-text marker.
  std::string Text(LONG id) const;
  // The text of the number `value` holds, as LoadResStrings replaces one property; nullopt
  // leaves the property as it is.
  std::optional<std::string> Replacement(const std::string& value, bool identifyMissingIds) const;
  void LoadControl(ui::Control& control, bool identifyMissingIds);
  void SetFont(ui::Control& control);

  win::LCID locale_ = 0;
  LONG codePage_ = 0;
};

}  // namespace designer
