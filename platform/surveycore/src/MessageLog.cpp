/*
 * Keeps a list of texts with their levels behind HRESULT calls: messages are appended, counted and
 * read back by zero-based index. A reset empties the list and counts itself, and an index outside
 * the list gives E_INVALIDARG.
 */
#include "surveycore/MessageLog.h"
#include "com/OutParam.h"

namespace surveycore {

HRESULT MessageLog::AddMessage(const com::Bstr& text, int32_t level) {
  entries_.push_back({text.str(), level});
  return S_OK;
}

HRESULT MessageLog::Reset() {
  entries_.clear();
  ++resets_;
  return S_OK;
}

HRESULT MessageLog::MessageCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(entries_.size()));
}

HRESULT MessageLog::Message(int32_t index, com::Bstr* text, int32_t* level) {
  if (HRESULT hr = com::CheckOut(text, level); FAILED(hr)) return hr;
  if (index < 0 || index >= static_cast<int32_t>(entries_.size())) return E_INVALIDARG;
  *text = entries_[index].text;
  *level = entries_[index].level;
  return S_OK;
}

}  // namespace surveycore
