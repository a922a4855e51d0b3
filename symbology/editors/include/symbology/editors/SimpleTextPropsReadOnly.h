// SimpleTextPropsReadOnly: the flags object a host gives a text symbol editor as its context
// object to lock single text properties; the text pages find it in their object sets and
// disable the controls of each flag set. Every flag is VARIANT_FALSE when the object is made.
#pragma once

#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/ObjectRoot.h"

namespace symbology {

class SimpleTextPropsReadOnly : public ObjectRoot<TextPropsFlags, ReadOnlyTextProps> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{E9B3917E-9096-48A2-9ED1-4E7A4DBF808A}");

  const char* GetClassName() const override { return "SimpleTextPropsReadOnly"; }
  HRESULT GetClassID(CLSID* clsid) override;

  HRESULT put_AngleReadOnly(VARIANT_BOOL readOnly) override;
  HRESULT get_AngleReadOnly(VARIANT_BOOL* readOnly) override;
  HRESULT put_VerticalAlignmentReadOnly(VARIANT_BOOL readOnly) override;
  HRESULT get_VerticalAlignmentReadOnly(VARIANT_BOOL* readOnly) override;
  HRESULT put_HorizontalAlignmentReadOnly(VARIANT_BOOL readOnly) override;
  HRESULT get_HorizontalAlignmentReadOnly(VARIANT_BOOL* readOnly) override;
  HRESULT put_FlipAngleReadOnly(VARIANT_BOOL readOnly) override;
  HRESULT get_FlipAngleReadOnly(VARIANT_BOOL* readOnly) override;

 private:
  VARIANT_BOOL angle_ = VARIANT_FALSE;
  VARIANT_BOOL verticalAlignment_ = VARIANT_FALSE;
  VARIANT_BOOL horizontalAlignment_ = VARIANT_FALSE;
  VARIANT_BOOL flipAngle_ = VARIANT_FALSE;
};

}  // namespace symbology
