/*
 * Gives the designer small shared helpers: status text on the main window, item look-up in list
 * controls, a help context id for a whole form, and tests on attribute names, collections and
 * property sets. The functions stand alone, except that GetFieldAttributes filters through
 * IsReservedAttributeName. COM lists are walked from 1 to their count, and a failed call there is
 * thrown. SetHelpContextIdOnForm and GetPropertySetValue instead absorb failures and clear the
 * thread's COM error object.
 */
#include "grid/PlexisUtil.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/IMainWindow.h"
#include "foundation/Start.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "ui/Form.h"
#include "ui/ImageCombo.h"
#include "ui/ListControl.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "win/Text.h"

namespace designer::PlexisUtil {

namespace {

// In the order they are tested.
constexpr const char* kReservedAttributeNames[] = {
    "DIAGRAMCLASSID",      "DIAGRAMOBJECTID", "INITIALLISTPOINTS",  "INITIALXPOSITION",
    "INITIALYPOSITION",    "INITIALROTATION", "RELATIVEPOSITION",   "ABSOLUTEPOSITION",
    "VIEWCOLOR",           "VIEWTITLE",       "SPACESYMBOLSCALING", "SPACELABELSCALING",
    "SYMBOLPAPERSCALE",    "LABELPAPERSCALE", "SPACEPAPERSCALE",    "VECTORIMAGES",
    "RASTERIMAGES",        "ORIGINNODE",      "EXTREMITYNODE",      "ORIGINPORTNUMBER",
    "EXTREMITYPORTNUMBER", "REFERENCELINK",
};

}  // namespace

void ShowStatusMessage(const std::string& text) {
  IMainWindow* mainWindow = Start::Program().g_frmMain;
  if (!mainWindow) return;
  mainWindow->MainStatusBar().PanelList().Item("Message").SetText(text);
  mainWindow->MainStatusBar().Refresh();
}

// The base of the index depends on the control: a ListView gives the item's own Index, a
// ListControl counts from 0 and an ImageCombo from 1. So 0 is a hit for a ListControl, and callers
// must test for -1, which also answers a control of another type.
int16_t FindItemIndex(const std::string& text, const ui::Control& control) {
  if (auto* listView = dynamic_cast<const ui::ListView*>(&control)) {
    if (listView->Items().Count() < 1) return -1;
    const ui::ListItem* found = listView->FindItem(text);
    return found ? static_cast<int16_t>(found->Index()) : int16_t{-1};
  }
  if (auto* list = dynamic_cast<const ui::ListControl*>(&control)) {
    for (int32_t i = 0; i < list->ListCount(); ++i) {
      if (win::EqualsNoCase(list->List(i), text)) return static_cast<int16_t>(i);
    }
    return -1;
  }
  if (auto* imageCombo = dynamic_cast<const ui::ImageCombo*>(&control)) {
    for (int32_t i = 1; i <= imageCombo->ComboItems().Count(); ++i) {
      if (win::EqualsNoCase(imageCombo->ComboItems().Item(i).Text(), text))
        return static_cast<int16_t>(i);
    }
  }
  return -1;
}

// Each assignment has its own try block, so a control that refuses the id does not keep the later
// ones from getting it.
void SetHelpContextIdOnForm(ui::Form& form, int32_t helpContextId) {
  try {
    form.SetHelpContextID(helpContextId);
  } catch (const std::exception&) {
  }
  for (ui::Control* control : form.Controls()) {
    try {
      control->SetHelpContextID(helpContextId);
    } catch (const std::exception&) {
    }
  }
  SetErrorInfo(0, nullptr);
}

bool IsReservedAttributeName(const std::string& name) {
  // The table is in capitals, so one conversion makes the test ignore case. Whole names must
  // match: "OriginNode" is reserved, "OriginNode2" is not.
  const std::string upper = win::ToUpper(name);
  for (const char* reserved : kReservedAttributeNames) {
    if (upper == reserved) return true;
  }
  return false;
}

com::ComPtr<IVxAttributeList> GetFieldAttributes(IVxObjectType* objectType) {
  if (!objectType) return nullptr;
  com::ComPtr<IVxAttributeList> fields;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxAttributeList, &fields));
  com::ComPtr<IVxAttributeList> attributes;
  com::ThrowIfFailed(objectType->Attributes(attributes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(attributes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(attributes->Item(i, attribute.ReleaseAndGetAddressOf()));
    LONG kind = 0;
    com::Bstr name;
    com::ThrowIfFailed(attribute->Kind(&kind));
    com::ThrowIfFailed(attribute->Name(&name));
    if (kind == kVxFieldAttribute && !IsReservedAttributeName(name.str()))
      com::ThrowIfFailed(fields->Add(attribute.Get()));
  }
  LONG added = 0;
  com::ThrowIfFailed(fields->Count(&added));
  // An empty result becomes null, so callers have one case to check for "no fields".
  return added > 0 ? fields : nullptr;
}

std::string StripTrailingDigits(const std::string& name) {
  // For "Road12" the last non-digit is at 3, giving "Road"; "A1B22" gives "A1B". An empty or
  // all-digit name has no such position and comes back whole.
  const size_t end = name.find_last_not_of("0123456789");
  if (end == std::string::npos) return name;
  return name.substr(0, end + 1);
}

bool CollectionContains(const std::string& text, ICollection* collection) {
  if (!collection) throw com::VbError(com::kVbObjectNotSet);
  LONG count = 0;
  com::ThrowIfFailed(collection->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::Variant item;
    com::ThrowIfFailed(collection->Item(com::Variant(static_cast<int32_t>(i)), &item));
    if (win::EqualsNoCase(com::ToText(item), text)) return true;
  }
  return false;
}

com::Variant GetPropertySetValue(IPropertySet* propertySet, const std::string& name) {
  com::Variant value;
  if (!propertySet || FAILED(propertySet->GetValue(com::Bstr(name), &value)))
    value = com::Variant::Null();
  SetErrorInfo(0, nullptr);
  return value;
}

}  // namespace designer::PlexisUtil
