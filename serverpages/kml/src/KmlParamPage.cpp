/*
 * Carries the KML settings between a property set and the controls of the dialog. One table pairs
 * keys, controls and fallback texts, and it drives the change handlers, the filling and the
 * writing, so a new edit needs a row there. The network link tag is the exception: it is a check
 * box, handled by hand, and its state decides whether four of the edits accept input. User changes
 * are reported through Edited, and values reach the set only in WriteInto.
 */
#include "KmlParamPage.h"

#include <array>
#include <memory>

#include "serverpages/kml/KmlPageIds.h"
#include "ui/CheckBox.h"
#include "ui/TextBox.h"

namespace serverpages::kml {
namespace {

// A row binds one property key to the edit that shows it.
struct KmlEditSetting {
  const char* key;
  int control;
  const char* fallback;  // shown when the set has no such key
};

// The edits in the order Apply writes them; UseNetworkLinkControlTag goes between IconSize and
// MinRefreshPeriod.
constexpr std::array<KmlEditSetting, 10> kKmlEditSettings = {{
    {"FeatureLimit", kEditFeatureLimit, "1000000"},
    {"ImageSize", kEditImageSize, "1024"},
    {"ScreenSize", kEditScreenSize, "1024"},
    {"Dpi", kEditDpi, "96"},
    {"PaletteSize", kEditPaletteSize, "256"},
    {"IconSize", kEditIconSize, "32"},
    {"MinRefreshPeriod", kEditMinRefreshPeriod, "30"},
    {"LinkDescription", kEditLinkDescription, ""},
    {"LinkName", kEditLinkName, ""},
    {"Message", kEditMessage, ""},
}};
// Row 6, counted from 0, is MinRefreshPeriod, so the tag is written just ahead of it as the
// seventh key. Adding or removing a row above that point means changing this number too.
constexpr size_t kKmlSettingsBeforeTag = 6;
constexpr const char* kNetworkLinkControlTagKey = "UseNetworkLinkControlTag";
constexpr std::array<int, 4> kNetworkLinkEdits = {kEditMinRefreshPeriod, kEditLinkDescription,
                                                  kEditLinkName, kEditMessage};

class KmlPageDialog : public ServerPageDialog {
 public:
  explicit KmlPageDialog(win::HMODULE resources) : ServerPageDialog(resources) {
    for (const KmlEditSetting& setting : kKmlEditSettings)
      HandleCommand(setting.control, win::EN_CHANGE, [this] { Edited(); });
    HandleCommand(kCheckNetworkLinkControlTag, win::BN_CLICKED, [this] {
      EnableNetworkLinkEdits();
      Edited();
    });
  }

  // The texts go out as typed, without any check that a number is one, and the disabled edits are
  // included.
  void WriteInto(IPropertySet& properties) override {
    for (size_t i = 0; i < kKmlEditSettings.size(); ++i) {
      if (i == kKmlSettingsBeforeTag)
        Put(properties, kNetworkLinkControlTagKey, TagChecked() ? "true" : "false");
      const KmlEditSetting& setting = kKmlEditSettings[i];
      Put(properties, setting.key, ItemAs<ui::TextBox>(setting.control).Text());
    }
  }

 protected:
  void FillFrom(IPropertySet& properties) override {
    for (const KmlEditSetting& setting : kKmlEditSettings)
      ItemAs<ui::TextBox>(setting.control)
          .SetText(TextIn(properties, setting.key, setting.fallback));
    // Only the exact text "true" checks the box.
    const bool tag = TextIn(properties, kNetworkLinkControlTagKey, "") == "true";
    ItemAs<ui::CheckBox>(kCheckNetworkLinkControlTag).SetValue(tag ? 1 : 0);
    // This must follow SetValue, because the enabled state is read back from the box.
    EnableNetworkLinkEdits();
  }

 private:
  bool TagChecked() const { return ItemAs<ui::CheckBox>(kCheckNetworkLinkControlTag).Value() == 1; }
  void EnableNetworkLinkEdits() {
    const bool enabled = TagChecked();
    for (int control : kNetworkLinkEdits) ItemAs<ui::TextBox>(control).SetEnabled(enabled);
  }
};

}  // namespace

// Calling GlobaraModule here makes sure the module exists before the base class uses it; the
// factory makes the dialog from the resources it is handed.
CKmlParamPage::CKmlParamPage()
    : ServerParamPage(GlobaraModule(), kClsidKmlParamPage, "KmlServer", [](win::HMODULE resources) {
        return std::make_unique<KmlPageDialog>(resources);
      }) {}

}  // namespace serverpages::kml
