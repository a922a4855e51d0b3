// InfoPropertyTest: the property panel shown in the project editor's test host, over a project
// with element types of every kind; the application's policy hides "All" unless a test shows
// it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GridPanelTest.h"
#include "com/FailureInjection.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VexloUtils.h"
#include "panels/InfoProperty.h"
#include "panels/testing/InfoPropertyPeer.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer::testing {

class InfoPropertyTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    vxo->hiddenLabels = {"All"};
  }

  com::ComPtr<IVxElementType> ElementType(const std::string& name, LONG kind = kVxNode) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(S_OK, edit->CreateElementType(name, kind, nullptr, VARIANT_TRUE,
                                            made.ReleaseAndGetAddressOf()));
    return made;
  }
  static com::ComPtr<IVxProperty> Property(IVxElementType* owner, const std::string& name,
                                           LONG kind, LONG effectCode = 0) {
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(S_OK,
              owner->CreateProperty(name, kind, 3, effectCode, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // A property of kind `kind` on a new node element type "Pump".
  com::ComPtr<IVxProperty> PumpProperty(LONG kind, LONG effectCode = 0) {
    return Property(ElementType("Pump").Get(), "Flow", kind, effectCode);
  }
  // Appends a filter; bounded properties get lower and upper values, discrete ones `lower`.
  static com::ComPtr<IVxFilter> AddFilter(IVxProperty* property, const std::string& name,
                                          const std::string& lower, const std::string& upper = {}) {
    LONG count = 0;
    com::ComPtr<IVxFilterList> filters;
    com::ComPtr<IVxFilter> made;
    if (auto bounded = com::ComPtr<IVxProperty>(property).As<IVxBoundedProperty>()) {
      EXPECT_EQ(S_OK, bounded->Filters(filters.ReleaseAndGetAddressOf()));
      EXPECT_EQ(S_OK, filters->Count(&count));
      com::ComPtr<IVxBoundedFilter> filter;
      EXPECT_EQ(S_OK, bounded->CreateBoundedFilter(count + 1, name, lower, upper,
                                                   filter.ReleaseAndGetAddressOf()));
      made = filter;
    } else {
      auto discrete = com::ComPtr<IVxProperty>(property).As<IVxDiscreteProperty>();
      EXPECT_EQ(S_OK, discrete->Filters(filters.ReleaseAndGetAddressOf()));
      EXPECT_EQ(S_OK, filters->Count(&count));
      com::ComPtr<IVxDiscreteFilter> filter;
      EXPECT_EQ(S_OK, discrete->CreateDiscreteFilter(count + 1, name, lower,
                                                     filter.ReleaseAndGetAddressOf()));
      made = filter;
    }
    return made;
  }
  // A diagram of a new diagram type, open.
  com::ComPtr<IVxDiagram> OpenDiagram(const std::string& name) {
    com::ComPtr<IVxDiagramType> type;
    EXPECT_EQ(S_OK,
              edit->CreateDiagramType(name + " type", nullptr, type.ReleaseAndGetAddressOf()));
    EXPECT_EQ(S_OK, edit->CreateDiagram(name, type.Get()));
    com::ComPtr<IVxDiagram> diagram;
    EXPECT_EQ(S_OK, edit->OpenDiagram(name, diagram.ReleaseAndGetAddressOf()));
    return diagram;
  }
  static LONG Redraws(IVxDiagram* diagram) {
    LONG count = -1;
    EXPECT_EQ(S_OK, diagram->RedrawCount(&count));
    return count;
  }

  // Shows the property as the project editor does for its node: Info first, then Init.
  void Show(const com::ComPtr<IVxProperty>& property) {
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, property);
  }
  // The cell's format, read with the grid hidden so that the panel floats no editor.
  std::pair<bool, int16_t> FormatAt(int32_t row, int32_t col) {
    const bool visible = Grid().Visible();
    Grid().SetVisible(false);
    Grid().SetRow(row);
    Grid().SetCol(col);
    std::pair<bool, int16_t> format{Grid().CellFontBold(), Grid().CellAlignment()};
    Grid().SetVisible(visible);
    return format;
  }
  // The entries of the panel's list editor.
  std::vector<std::string> ListEntries() const {
    std::vector<std::string> entries;
    for (int32_t index = 0; index < host->m_infCombo.ListCount(); ++index)
      entries.push_back(host->m_infCombo.List(index));
    return entries;
  }
  // The property's effect, or "(unset)".
  static com::Variant EffectOf(IVxProperty* property, GraphicParameterCode code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, property->IsEffectSet(static_cast<LONG>(code), &isSet));
    if (isSet != VARIANT_TRUE) return com::Variant("(unset)");
    com::Variant value;
    EXPECT_EQ(S_OK, property->GetEffect(static_cast<LONG>(code), &value));
    return value;
  }
  std::string Preview() const {
    com::Bstr shown;
    EXPECT_EQ(S_OK, host->CtrlManager()->VxPreview()->Shown(&shown));
    return shown.str();
  }
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  com::ComPtr<IVxProjectEdit> edit;
  std::shared_ptr<InfoProperty> panel = std::make_shared<InfoProperty>();
  InfoPropertyPeer peer{*panel};
};

}  // namespace designer::testing
