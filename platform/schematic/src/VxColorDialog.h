// VxColorDialog: the colour dialog of the user-interface library. The user's choice is the
// scripted answer of the outside editor "VxColorDialog": accepted with a colour number as
// decimal text, or cancelled.
#pragma once

#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic {

class VxColorDialog : public com::ComObject<IVxColorDialog> {
 public:
  static constexpr GUID kClsid = kClsidVxColorDialog;
  static constexpr const char* kProgId = "ovraSchematicUI.VxColorDialog.1";

  HRESULT Initialize() override;
  HRESULT Show(LONG seed, VARIANT_BOOL fullOpen) override;
  HRESULT ChosenColor(LONG* color) override;
  HRESULT Color(LONG* color) override;
  HRESULT SetColor(LONG color) override;
  HRESULT Red(LONG* red) override;
  HRESULT Green(LONG* green) override;
  HRESULT Blue(LONG* blue) override;

 private:
  bool initialized_ = false;
  LONG chosen_ = -1;
  LONG color_ = 0;
};

}  // namespace schematic
