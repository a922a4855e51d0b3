/*
 * Lets the user pick a colour, or one marker out of a list, through ui::RunOutsideEditor, whose
 * answer comes back as decimal text. A declined, malformed or out-of-range answer is no error in
 * either chooser: the call returns S_OK with its flag left false. For markers the order is
 * AddMarker for each candidate, then DoModal, then ChosenMarker.
 */
#include "display/Choosers.h"

#include <charconv>
#include <string>

#include "PixelGeometry.h"
#include "com/OutParam.h"
#include "display/RgbColor.h"
#include "ui/CommonDialog.h"

namespace display {
namespace {

// A whole decimal answer, else nothing.
bool ReadChooserAnswer(const std::string& answer, LONG* value) {
  const char* end = answer.data() + answer.size();
  // from_chars skips no blanks and takes no plus sign, and stopping short of the end also counts
  // as failure, so "12 " and "+12" are both refused.
  const auto [stop, error] = std::from_chars(answer.data(), end, *value);
  return error == std::errc() && stop == end && !answer.empty();
}

}  // namespace

HRESULT ColorChooser::ChooseColor(const win::RECT& /*below*/, IUnknown* current, LONG owner,
                                  IUnknown** color, VARIANT_BOOL* chosen) {
  if (HRESULT hr = com::CheckOut(color, chosen); FAILED(hr)) return hr;
  *chosen = VARIANT_FALSE;
  const std::string subject =
      current ? std::to_string(static_cast<LONG>(ColorOfObject(current))) : std::string();
  const ui::EditorAnswer answer =
      ui::RunOutsideEditor("ColorChooser", subject, static_cast<ui::WindowHandle>(owner));
  LONG rgb = 0;
  if (!answer.accepted || !ReadChooserAnswer(answer.value, &rgb) || rgb < 0 || rgb > 0xFFFFFF)
    return S_OK;
  com::ComPtr<RgbColor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  made->SetRGB(rgb);
  *chosen = VARIANT_TRUE;
  return com::Out(color, com::ComPtr<IUnknown>(static_cast<IColor*>(made.Get())));
}

HRESULT ColorChooser::SetOption(LONG /*option*/) {
  return S_OK;
}

HRESULT MarkerChooser::AddMarker(IUnknown* marker) {
  if (!marker) return E_POINTER;
  offered_.emplace_back(marker);
  return S_OK;
}

HRESULT MarkerChooser::DoModal(LONG owner, VARIANT_BOOL* confirmed) {
  if (HRESULT hr = com::CheckOut(confirmed); FAILED(hr)) return hr;
  *confirmed = VARIANT_FALSE;
  // Cleared before the editor runs, so a declined dialog does not leave the previous choice
  // behind.
  chosen_.clear();
  const ui::EditorAnswer answer = ui::RunOutsideEditor(
      "MarkerChooser", std::to_string(offered_.size()), static_cast<ui::WindowHandle>(owner));
  LONG index = -1;
  // With three markers offered, 0 to 2 are taken; the sign is tested before the cast to size_t.
  if (!answer.accepted || !ReadChooserAnswer(answer.value, &index) || index < 0 ||
      static_cast<size_t>(index) >= offered_.size())
    return S_OK;
  chosen_.push_back(offered_[index]);
  *confirmed = VARIANT_TRUE;
  return S_OK;
}

HRESULT MarkerChooser::ChosenMarker(LONG index, IUnknown** marker) {
  if (HRESULT hr = com::CheckOut(marker); FAILED(hr)) return hr;
  // S_FALSE is a success code, so callers must compare with S_OK before using the marker.
  if (index < 0 || static_cast<size_t>(index) >= chosen_.size()) return S_FALSE;
  return com::Out(marker, chosen_[index]);
}

}  // namespace display
