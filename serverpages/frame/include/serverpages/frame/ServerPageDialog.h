// ServerPageDialog: the dialog of a capability page (dialog 102 of the server's resources). It
// fills its controls from the extension's property set and writes them back; every edit runs
// the modified-state protocol, and a change of the extended style keeps WS_EX_CONTROLPARENT so
// that tabbing moves into the page.
#pragma once

#include <cstdint>

#include "com/PropertySet.h"
#include "ui/DialogPage.h"

namespace serverpages {

inline constexpr win::UINT kParamPageDialog = 102;

class ServerPageDialog : public ui::DialogPage {
 public:
  explicit ServerPageDialog(win::HMODULE resources);

  // Fills the controls from `properties` once per set handed over (`putCount` counts the puts
  // of the page): a later call for the same put keeps what the user typed. Notifications the
  // filling raises are no edits.
  void FillOnce(IPropertySet& properties, uint64_t putCount);
  // Writes the controls into the set; results of the puts are not looked at.
  virtual void WriteInto(IPropertySet& properties) = 0;

 protected:
  virtual void FillFrom(IPropertySet& properties) = 0;
  // An edit of the page: modified, then clean, then modified again, each change told to the
  // site, so that the site always hears a clean-then-dirty pair. Nothing while filling.
  void Edited();
  // The text a value holds; "" for a value that holds none.
  static std::string TextOf(const com::Variant& value);
  // The text under `key`, or `fallback` when the set has none.
  static std::string TextIn(IPropertySet& properties, const char* key, const char* fallback);
  static void Put(IPropertySet& properties, const char* key, std::string text);

 private:
  bool filling_ = false;
  bool filled_ = false;
  uint64_t filledPut_ = 0;
};

}  // namespace serverpages
