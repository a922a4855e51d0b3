/*
 * Receives the notifications of property pages and turns a dirty status into a call of the given
 * callback; the other site methods give fixed answers. NewEditorPageSink builds the object and
 * throws if that fails.
 */
#include "symbology/editors/EditorPageSink.h"

#include "com/ComError.h"
#include "com/OutParam.h"

namespace symbology {

HRESULT EditorPageSink::OnStatusChange(DWORD flags) {
  // Tested for equality, not as a bit: a status that combines dirty with another flag does not run
  // the callback.
  if (flags == PROPPAGESTATUS_DIRTY && pageChanged_) pageChanged_();
  return S_OK;
}

HRESULT EditorPageSink::GetLocaleID(LCID* locale) {
  return com::Out(locale, LCID{0});
}

HRESULT EditorPageSink::GetPageContainer(IUnknown** container) {
  return com::CheckOut(container);
}

HRESULT EditorPageSink::TranslateAccelerator(win::MSG* message) {
  return message ? S_OK : E_POINTER;
}

com::ComPtr<EditorPageSink> NewEditorPageSink(const char* className,
                                              std::function<void()> pageChanged) {
  com::ComPtr<detail::FinalObject<EditorPageSink>> sink;
  com::ThrowIfFailed(com::MakeObject(&sink, className, std::move(pageChanged)));
  return com::ComPtr<EditorPageSink>(sink.Get());
}

}  // namespace symbology
