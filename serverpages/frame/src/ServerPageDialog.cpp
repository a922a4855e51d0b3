/*
 * Moves values between a property set and a page's controls and reports the user's edits. FillOnce
 * raises filling_ around FillFrom, and Edited does nothing while it is up, so filling never marks
 * the page modified. The text helpers convert between the set's variants and strings for the
 * derived pages.
 */
#include "serverpages/frame/ServerPageDialog.h"

#include "win/WindowMessages.h"

namespace serverpages {

ServerPageDialog::ServerPageDialog(win::HMODULE resources)
    : DialogPage(resources, kParamPageDialog) {
  // This message arrives before the new style takes effect, so a bit added to styleNew becomes
  // part of the style that is set.
  HandleMessageOf(win::WM_STYLECHANGING, [](win::WPARAM which, win::LPARAM change) {
    if (static_cast<int>(which) == win::GWL_EXSTYLE && change)
      reinterpret_cast<win::STYLESTRUCT*>(change)->styleNew |= win::WS_EX_CONTROLPARENT;
    return win::LRESULT{0};
  });
}

void ServerPageDialog::FillOnce(IPropertySet& properties, uint64_t putCount) {
  // filled_ is needed beside the count: filledPut_ starts at 0, so a first call with count 0 would
  // otherwise be taken for a repeat.
  if (filled_ && filledPut_ == putCount) return;
  filling_ = true;
  FillFrom(properties);
  filling_ = false;
  filled_ = true;
  filledPut_ = putCount;
}

void ServerPageDialog::Edited() {
  if (filling_) return;
  SetModified(true);
  SetModified(false);
  SetModified(true);
}

std::string ServerPageDialog::TextOf(const com::Variant& value) {
  return value.vt == VT_BSTR ? value.bstrVal.str() : std::string();
}

std::string ServerPageDialog::TextIn(IPropertySet& properties, const char* key,
                                     const char* fallback) {
  com::Variant value;
  // The fallback serves only a failed lookup; a key whose value is not text gives "" instead.
  if (FAILED(properties.GetValue(com::Bstr(key), &value))) return fallback;
  return TextOf(value);
}

void ServerPageDialog::Put(IPropertySet& properties, const char* key, std::string text) {
  properties.SetValue(com::Bstr(key), com::Variant(std::move(text)));
}

}  // namespace serverpages
