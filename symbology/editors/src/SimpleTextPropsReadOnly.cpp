/*
 * Keeps four independent flags that tell which text properties are read-only: angle, vertical
 * alignment, horizontal alignment and flip angle. The object only stores them; code that shows
 * these properties has to read the flags and act on them.
 */
#include "symbology/editors/SimpleTextPropsReadOnly.h"

#include "com/OutParam.h"

namespace symbology {

HRESULT SimpleTextPropsReadOnly::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT SimpleTextPropsReadOnly::put_AngleReadOnly(VARIANT_BOOL readOnly) {
  // The value is kept as given, not normalised: a caller that passes 1 reads back 1, not
  // VARIANT_TRUE, which is -1. Test against VARIANT_FALSE instead.
  angle_ = readOnly;
  return S_OK;
}

HRESULT SimpleTextPropsReadOnly::get_AngleReadOnly(VARIANT_BOOL* readOnly) {
  return com::Out(readOnly, angle_);
}

HRESULT SimpleTextPropsReadOnly::put_VerticalAlignmentReadOnly(VARIANT_BOOL readOnly) {
  verticalAlignment_ = readOnly;
  return S_OK;
}

HRESULT SimpleTextPropsReadOnly::get_VerticalAlignmentReadOnly(VARIANT_BOOL* readOnly) {
  return com::Out(readOnly, verticalAlignment_);
}

HRESULT SimpleTextPropsReadOnly::put_HorizontalAlignmentReadOnly(VARIANT_BOOL readOnly) {
  horizontalAlignment_ = readOnly;
  return S_OK;
}

HRESULT SimpleTextPropsReadOnly::get_HorizontalAlignmentReadOnly(VARIANT_BOOL* readOnly) {
  return com::Out(readOnly, horizontalAlignment_);
}

HRESULT SimpleTextPropsReadOnly::put_FlipAngleReadOnly(VARIANT_BOOL readOnly) {
  flipAngle_ = readOnly;
  return S_OK;
}

HRESULT SimpleTextPropsReadOnly::get_FlipAngleReadOnly(VARIANT_BOOL* readOnly) {
  return com::Out(readOnly, flipAngle_);
}

}  // namespace symbology
