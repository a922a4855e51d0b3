// InfoPatternModelTest: the pattern model panel shown in the project editor's test host over a
// new project with a symbol pattern "Arrows" and a text pattern "Labels". The fixture's policy
// shows every label ("All" too); the designer's own hides "All".
#pragma once

#include <memory>
#include <string>

#include "GridPanelTest.h"
#include "com/Bstr.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "panels/InfoPatternModel.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserInterfaces.h"

namespace designer::testing {

class InfoPatternModelTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK,
              edit->CreatePatternModel("Arrows", 1021, "", symbolPattern.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK,
              edit->CreatePatternModel("Labels", 1109, "", textPattern.ReleaseAndGetAddressOf()));
  }

  // Shows the model as the project editor does for its node: Info first, then Init.
  void Show(const com::ComPtr<IVxPatternModel>& model) {
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, model);
  }
  static void SetEffect(IVxPatternModel* model, GraphicParameterCode code,
                        const com::Variant& value) {
    ASSERT_EQ(S_OK, model->SetEffect(CodeNumber(code), value));
  }
  // The effect as stored, or "(unset)".
  static com::Variant Effect(IVxPatternModel* model, GraphicParameterCode code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, model->IsEffectSet(CodeNumber(code), &isSet));
    if (isSet != VARIANT_TRUE) return com::Variant("(unset)");
    com::Variant value;
    EXPECT_EQ(S_OK, model->GetEffect(CodeNumber(code), &value));
    return value;
  }
  static std::string NameOf(IVxPatternModel* model) {
    com::Bstr name;
    EXPECT_EQ(S_OK, model->Name(&name));
    return name.str();
  }
  std::string Preview() const {
    com::Bstr shown;
    EXPECT_EQ(S_OK, host->CtrlManager()->VxPreview()->Shown(&shown));
    return shown.str();
  }

  com::ComPtr<IVxProjectEdit> edit;
  com::ComPtr<IVxPatternModel> symbolPattern;
  com::ComPtr<IVxPatternModel> textPattern;
  std::shared_ptr<InfoPatternModel> panel = std::make_shared<InfoPatternModel>();
};

}  // namespace designer::testing
