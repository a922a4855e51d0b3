// InfoProjectTest: the project panel shown in the project editor's test host over a new
// project. The fixture's policy shows every label ("All" and "Path" too); the designer's own
// hides those two.
#pragma once

#include <memory>
#include <string>

#include "GridPanelTest.h"
#include "panels/testing/InfoProjectPeer.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "panels/InfoProject.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::testing {

class InfoProjectTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
  }

  // Shows the project as the project editor does for its node: Info first, then Init.
  void Show() {
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, project);
  }
  void SetParameter(GraphicParameterCode code, const com::Variant& value) {
    ASSERT_EQ(S_OK, project->SetParameter(CodeNumber(code), value));
  }
  void SetHighlight(GraphicParameterCode code, const com::Variant& value) {
    ASSERT_EQ(S_OK, project->SetHighlightEffect(CodeNumber(code), value));
  }
  // The parameter or highlight effect as stored, or "(unset)".
  com::Variant Parameter(GraphicParameterCode code) {
    return Stored(&IVxProject::IsParameterSet, &IVxProject::GetParameter, code);
  }
  com::Variant Highlight(GraphicParameterCode code) {
    return Stored(&IVxProject::IsHighlightEffectSet, &IVxProject::GetHighlightEffect, code);
  }
  com::Variant Stored(HRESULT (IVxProject::*isSetMember)(LONG, VARIANT_BOOL*),
                      HRESULT (IVxProject::*getMember)(LONG, com::Variant*),
                      GraphicParameterCode code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, ((*project).*isSetMember)(CodeNumber(code), &isSet));
    if (isSet != VARIANT_TRUE) return com::Variant("(unset)");
    com::Variant value;
    EXPECT_EQ(S_OK, ((*project).*getMember)(CodeNumber(code), &value));
    return value;
  }

  com::ComPtr<IVxProjectEdit> edit;
  std::shared_ptr<InfoProject> panel = std::make_shared<InfoProject>();
  InfoProjectPeer peer{*panel};
};

}  // namespace designer::testing
