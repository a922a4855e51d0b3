// InfoAttribute: the panel's face to its host: the reserved field names, Init with the kind
// flags, the one tab, the row policy and the format helpers.
#include "panels/InfoAttribute.h"

#include <exception>
#include <utility>

#include "PanelCalls.h"
#include "com/ErrorInfo.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "ui/CommandButton.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

constexpr const char* kPointListAttributeName = "InitialListPoints";

}  // namespace

InfoAttribute::InfoAttribute()
    : m_ShownDiagramTypeField("SCH_DiagramType"),
      m_ShownDiagramNameField("SCH_DiagramName"),
      m_StoredDiagramTypeField("SCH_DiagramType"),
      m_StoredDiagramNameField("SCH_DiagramName") {}

ControlManager& InfoAttribute::Cm() const {
  return panels::Present(panels::Present(m_Container).CtrlManager().get());
}

const VXConst& InfoAttribute::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

// Empty when no tab is selected, which InitTab then treats like any key it cannot find.
std::string InfoAttribute::SelectedTabKey() const {
  const ui::Tab* selected = panels::Present(Cm().TabStrip()).SelectedItem();
  return selected ? selected->Key() : std::string();
}

// Takes over a new attribute, possibly null, and derives the kind flags that the button handlers
// branch on. The host is kept as a bare pointer and must outlive its use here.
void InfoAttribute::Init(IContainer& container, com::ComPtr<IVxAttribute> attribute) {
  m_Container = &container;
  // The result is dropped on purpose: if the controller cannot be reached, this throws before the
  // previous attribute and its flags are replaced.
  Cm();
  m_Attribute = std::move(attribute);
  // Cleared first because the panel can be initialised again with another kind. A null attribute
  // or an unlisted kind leaves all of them false.
  m_IsFunction = m_IsField = m_IsQuery = m_IsConstant = false;
  m_IsFormatted = m_IsGeometry = m_IsPropertySet = m_IsPointList = false;
  if (m_Attribute) {
    LONG kind = -1;
    com::ThrowIfFailed(m_Attribute->Kind(&kind));
    switch (kind) {
      case kVxConstantAttribute:
        m_IsConstant = true;
        break;
      case kVxFieldAttribute:
        m_IsField = true;
        break;
      case kVxFormattedAttribute:
        m_IsFormatted = true;
        break;
      case kVxGeometryAttribute:
        m_IsGeometry = true;
        break;
      case kVxQueryAttribute:
        m_IsQuery = true;
        break;
      case kVxFunctionAttribute: {
        m_IsFunction = true;
        const VXConst& labels = Labels();
        // Either button may be absent from the host, so each is tested separately.
        if (ui::CommandButton* add = container.BtnAdd()) {
          add->SetCaption(labels.AddParameter());
          add->SetVisible(true);
        }
        if (ui::CommandButton* remove = container.BtnDelete()) {
          remove->SetCaption(labels.DeleteParameter());
          remove->SetVisible(true);
        }
        break;
      }
      case kVxPropertySetAttribute:
        m_IsPropertySet = true;
        // Exact: "initialListPoints" is an ordinary property-set attribute.
        m_IsPointList = panels::NameOf(*m_Attribute.Get()) == kPointListAttributeName;
        break;
      default:
        break;
    }
  }
  // The selected key is read before InitTab clears the strip, so the same tab can be selected
  // again.
  InitTab(SelectedTabKey());
}

void InfoAttribute::InitTab(const std::string& key) {
  if (!m_Container) return;
  ui::TabStrip& tabStrip = panels::Present(Cm().TabStrip());
  // Cleared before the attribute is tested, so a panel without an attribute shows no tab.
  tabStrip.TabList().Clear();
  if (!m_Attribute) return;

  const std::string general = Labels().General();
  if (IsRowVisible(general)) tabStrip.TabList().Add(1, general, general);
  // A key no tab has (another panel's tab) selects the first tab.
  try {
    tabStrip.SelectKey(key);
  } catch (const std::exception&) {
    // With the General tab hidden the strip is empty and index 1 may fail as well; having no
    // selection is accepted then.
    try {
      tabStrip.SelectIndex(1);
    } catch (const std::exception&) {
    }
  }
  // Drops the thread's COM error object, so a selection failure swallowed above is not picked up
  // later as the error of another call.
  SetErrorInfo(0, nullptr);
}

bool InfoAttribute::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool InfoAttribute::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

// Counts without overlap, resuming two characters after each match: "%s-%s" gives 2. No escape is
// recognised, so "%%s" counts as 1.
int16_t InfoAttribute::CountFormatPlaceholders(const std::string& text) {
  int16_t count = 0;
  for (size_t found = text.find("%s"); found != std::string::npos;
       found = text.find("%s", found + 2)) {
    ++count;
  }
  return count;
}

std::string InfoAttribute::EscapeHashSigns(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Looks at the last character already written, so a hash sign that has its backslash stays as
    // it is and a second pass changes nothing. In "##" each sign gets its own backslash.
    if (c == '#' && (escaped.empty() || escaped.back() != '\\')) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace designer
