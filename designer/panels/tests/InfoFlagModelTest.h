// InfoFlagModelTest: the flag model panel shown in the project editor's test host over a new
// project with the flag models "Flag1" and "Flag2". The fixture's policy shows every label
// ("All" too); the designer's own hides "All".
#pragma once

#include <memory>
#include <string>

#include "GridPanelTest.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "panels/InfoFlagModel.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserInterfaces.h"

namespace designer::testing {

class InfoFlagModelTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK, edit->CreateFlagModel("Flag1", flag1.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateFlagModel("Flag2", flag2.ReleaseAndGetAddressOf()));
  }

  // Shows the model as the project editor does for its node: Info first, then Init.
  void Show(const com::ComPtr<IVxFlagModel>& model) {
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, model);
  }
  void SetEffect(GraphicParameterCode code, const com::Variant& value) {
    ASSERT_EQ(S_OK, flag1->SetEffect(CodeNumber(code), value));
  }
  // Flag1's effect as stored, or "(unset)".
  com::Variant Effect(GraphicParameterCode code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, flag1->IsEffectSet(CodeNumber(code), &isSet));
    if (isSet != VARIANT_TRUE) return com::Variant("(unset)");
    com::Variant value;
    EXPECT_EQ(S_OK, flag1->GetEffect(CodeNumber(code), &value));
    return value;
  }
  std::string Flag1Name() {
    com::Bstr name;
    EXPECT_EQ(S_OK, flag1->Name(&name));
    return name.str();
  }
  std::string Preview() const {
    com::Bstr shown;
    EXPECT_EQ(S_OK, host->CtrlManager()->VxPreview()->Shown(&shown));
    return shown.str();
  }
  // Shows something else, so that the next preview of the model shows.
  void ClearPreview() { ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowFlagModel("Other")); }

  com::ComPtr<IVxProjectEdit> edit;
  com::ComPtr<IVxFlagModel> flag1;
  com::ComPtr<IVxFlagModel> flag2;
  std::shared_ptr<InfoFlagModel> panel = std::make_shared<InfoFlagModel>();
};

}  // namespace designer::testing
