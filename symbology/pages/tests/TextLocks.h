// The flags object a text symbol editor hands beside the symbol, as the text page tests set it.
#pragma once

#include "com/Object.h"
#include "symbology/framework/EditingInterfaces.h"

namespace symbology::testing {

// Each property is a plain bool behind a put and get pair, and both go through the shared helpers
// below.
class TextLocks final : public com::ComObject<ReadOnlyTextProps> {
 public:
  HRESULT put_AngleReadOnly(VARIANT_BOOL locked) override { return Put(angle, locked); }
  HRESULT get_AngleReadOnly(VARIANT_BOOL* locked) override { return Get(angle, locked); }
  HRESULT put_VerticalAlignmentReadOnly(VARIANT_BOOL locked) override {
    return Put(verticalAlignment, locked);
  }
  HRESULT get_VerticalAlignmentReadOnly(VARIANT_BOOL* locked) override {
    return Get(verticalAlignment, locked);
  }
  HRESULT put_HorizontalAlignmentReadOnly(VARIANT_BOOL locked) override {
    return Put(horizontalAlignment, locked);
  }
  HRESULT get_HorizontalAlignmentReadOnly(VARIANT_BOOL* locked) override {
    return Get(horizontalAlignment, locked);
  }
  HRESULT put_FlipAngleReadOnly(VARIANT_BOOL locked) override { return Put(flipAngle, locked); }
  HRESULT get_FlipAngleReadOnly(VARIANT_BOOL* locked) override { return Get(flipAngle, locked); }

  // Public, so a test can set or read a lock directly without the interface. Nothing is locked at
  // first.
  bool angle = false;
  bool verticalAlignment = false;
  bool horizontalAlignment = false;
  bool flipAngle = false;

 private:
  static HRESULT Put(bool& flag, VARIANT_BOOL locked) {
    // Any value other than VARIANT_FALSE locks, so a plain 1 works as well as VARIANT_TRUE, which
    // is -1.
    flag = locked != VARIANT_FALSE;
    return S_OK;
  }
  // Gives back only VARIANT_TRUE or VARIANT_FALSE, so a 1 that was put is read as -1. The pointer
  // must not be null.
  static HRESULT Get(bool flag, VARIANT_BOOL* locked) {
    *locked = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
};

}  // namespace symbology::testing
