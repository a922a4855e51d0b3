// The Gradient Fill page: the style, the colour ramp from the style gallery, the interval
// count, the percentage, the angle and the outline.
#include "FieldRanges.h"
#include "FillPageOf.h"
#include "com/Persist.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "morrow/ColorRampCombo.h"
#include "sheda/FormatEdit.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "ui/ComboBox.h"
#include "ui/UpDown.h"

namespace symbology {

namespace {

constexpr CLSID kRampGalleryClsid = display::kClsidStyleGalleryObject;
// The ramp classes the list offers: algorithmic and preset ramps.
constexpr CLSID kAlgorithmicRampClsid = display::kClsidAlgorithmicColorRamp;
constexpr CLSID kPresetRampClsid = display::kClsidPresetColorRamp;
// TakeRampFromList uses this as a floor: an interval count of 0 or 1 still asks the ramp for 2
// colours.
constexpr LONG kFewestRampColors = 2;
// The index of "Circular" in the style list. Styles below it, 0 and 1, keep the angle edit
// enabled.
constexpr LONG kCircularGradient = 2;

// The gallery's class whose items are colour ramps; "" when none.
com::Bstr FindRampClassName(StyleGallery* gallery) {
  LONG count = 0;
  gallery->ClassCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<StyleGalleryClass> galleryClass;
    if (FAILED(gallery->Class(i, galleryClass.ReleaseAndGetAddressOf())) || !galleryClass) continue;
    IID itemInterface = GUID_NULL;
    galleryClass->ItemInterface(&itemInterface);
    // The class is recognised by the interface its items have, not by its name, and the first
    // match ends the search. A class that can't be fetched is passed over above without stopping
    // the loop.
    if (itemInterface != ColorRamp::kIid) continue;
    com::Bstr name;
    galleryClass->Name(&name);
    return name;
  }
  return com::Bstr("");
}

// The ColorRamp interface doesn't tell which class implements it, so the class id is asked for
// through IPersistStream. A ramp without that interface is not listed, and an id left at GUID_NULL
// matches neither class.
bool IsListedRampClass(IUnknown* ramp) {
  com::ComPtr<IPersistStream> persist;
  if (FAILED(com::QueryTo(ramp, &persist)) || !persist) return false;
  CLSID clsid = GUID_NULL;
  persist->GetClassID(&clsid);
  return clsid == kAlgorithmicRampClsid || clsid == kPresetRampClsid;
}

}  // namespace

class CGradientFillPage final : public FillPageOf<GradientFillSymbol> {
 public:
  CGradientFillPage() : FillPageOf(gradient_fill_ids::kDialog) {
    using namespace gradient_fill_ids;
    AddNumericFields({
        {FieldKind::Plain,
         kPercentageEdit,
         kPercentageSpin,
         &percentage_,
         {0, 100},
         {0, 100},
         false},
        {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
    });
    WriteOnNotice(kIntervalsEdit, win::EN_CHANGE);
    // The notice arrives before the spin moves, so the spin is first set to the count the page
    // holds. Returning 0 lets the step go ahead; any other result would cancel it.
    HandleNotify(kIntervalsSpin, win::UDN_DELTAPOS, [this](win::NMHDR&) {
      ItemAs<ui::UpDown>(gradient_fill_ids::kIntervalsSpin).SetPosition(intervals_);
      return win::LRESULT{0};
    });
    WriteOnNotice(kRampList, win::CBN_SELCHANGE);
    // The style has a handler of its own, not WriteOnNotice, because a new style also switches the
    // angle edit on or off.
    HandleCommand(kStyleList, win::CBN_SELCHANGE, [this] { StyleChanged(); });
    HandleOutlineButton(kOutlineButton);
    // At WM_DESTROY the child windows still exist, so the ramp list can still be emptied here.
    HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
      rampList_.ResetContent();
      SetInitialised(false);
      return win::LRESULT{0};
    });
  }

  bool OnInitDialog() override {
    auto& styles = ItemAs<ui::ComboBox>(gradient_fill_ids::kStyleList);
    // The order is part of the data: the list index is written to the symbol as its style, so
    // Linear must stay 0 and Buffered 3.
    for (const char* style : {"Linear", "Rectangular", "Circular", "Buffered"})
      styles.AddItem(style);
    // Attached before the base class takes over, since FillRampList needs the combo to add and
    // select entries.
    rampList_.Attach(gradient_fill_ids::kRampList, *this);
    return FillPageOf::OnInitDialog();
  }

 protected:
  void ReadProperties() override {
    GradientFillSymbol* symbol = WorkingSymbol();
    symbol->Ramp(ramp_.ReleaseAndGetAddressOf());
    symbol->Style(&style_);
    symbol->IntervalCount(&intervals_);
    symbol->Percentage(&percentage_);
    // The symbol holds a fraction and the page a percentage: 0.25 is shown as 25, and
    // WriteProperties multiplies by 0.01 to get 0.25 back.
    percentage_ *= 100;
    symbol->Angle(&angle_);
  }
  void WriteProperties() override {
    GradientFillSymbol* symbol = WorkingSymbol();
    // A list never shown has no selection: the style read stays.
    const auto* styles = dynamic_cast<ui::ComboBox*>(Item(gradient_fill_ids::kStyleList));
    if (styles && styles->ListIndex() >= 0) style_ = styles->ListIndex();
    symbol->SetStyle(style_);
    symbol->SetIntervalCount(intervals_);
    symbol->SetPercentage(percentage_ * 0.01);
    symbol->SetAngle(angle_);
    // Must come before SetRamp, as it may replace ramp_. When it takes nothing, the ramp held so
    // far is written again.
    TakeRampFromList();
    symbol->SetRamp(ramp_.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace gradient_fill_ids;
    BindEdit(exchange, kIntervalsEdit, intervalsEdit_);
    // The interval count has no bounds of its own: the ramp takes at least two colours.
    if (!ItemAs<ui::TextBox>(kIntervalsEdit).Text().empty())
      ui::DDX_Text(exchange, kIntervalsEdit, intervals_);
    ExchangeNumericFields(exchange);
  }
  void PrepareControls() override {
    using namespace gradient_fill_ids;
    PrepareNumericFields();
    // The range limits the spin's own steps. Its lower end agrees with kFewestRampColors, and
    // 32767 is the highest position a 16-bit up-down range can hold.
    ItemAs<ui::UpDown>(kIntervalsSpin).SetRange(2, 32767);
    intervalsEdit_.SetAllowNegative(false);
    intervalsEdit_.SetAllowDecimals(false);
    ItemAs<ui::ComboBox>(kStyleList).SetListIndex(style_);
    FillRampList();
  }

 private:
  // The symbol's own ramp first, then the gallery's algorithmic and preset ramps; the first
  // entry selected.
  void FillRampList() {
    // Emptied first, so that filling the list again doesn't add the same ramps twice.
    rampList_.ResetContent();
    com::ComPtr<StyleGallery> gallery;
    com::ComPtr<IEnumStyleGalleryItem> items;
    // Without a gallery, items stays null, the loop below is skipped and the list offers at most
    // the symbol's own ramp.
    if (SUCCEEDED(CreateRunningAs(kRampGalleryClsid, &gallery)) && gallery)
      gallery->Items(FindRampClassName(gallery.Get()), com::Variant(), com::Bstr(""),
                     items.ReleaseAndGetAddressOf());
    if (ramp_) rampList_.AddRamp("", ramp_.Get());
    com::ComPtr<StyleGalleryItem> item;
    // Next returns S_OK while it delivers the one item asked for; any other result, or a null
    // item, ends the list. Each turn releases the item before it.
    while (items && items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
      com::ComPtr<IUnknown> object;
      item->Item(object.ReleaseAndGetAddressOf());
      com::ComPtr<ColorRamp> ramp;
      if (!object || FAILED(com::QueryTo(object.Get(), &ramp)) || !ramp ||
          !IsListedRampClass(ramp.Get()))
        continue;
      com::Bstr name;
      item->Name(&name);
      rampList_.AddRamp(name.str(), ramp.Get());
    }
    // With a ramp of its own, the symbol finds it at entry 0, so a write made before the user
    // picks another takes that same ramp. Without one, entry 0 is the first gallery ramp.
    if (rampList_.Count() > 0) rampList_.Combo()->SetListIndex(0);
  }

  // The selected ramp, sized to the intervals (two colours at least), copied for the symbol;
  // a ramp that makes no colours leaves the page's ramp as it was.
  void TakeRampFromList() {
    // The combo is null until the list is attached; -1 then counts as no selection and ramp_
    // stays.
    const int32_t selected = rampList_.Combo() ? rampList_.Combo()->ListIndex() : -1;
    com::ComPtr<ColorRamp> chosen;
    if (selected < 0 || FAILED(com::QueryTo(rampList_.GetRamp(selected).Get(), &chosen)) || !chosen)
      return;
    // The size has to be set before CreateRamp, which makes the colours for it: 1 interval gives a
    // size of 2, 5 intervals a size of 5.
    chosen->SetSize(intervals_ < kFewestRampColors ? kFewestRampColors : intervals_);
    VARIANT_BOOL made = VARIANT_FALSE;
    if (FAILED(chosen->CreateRamp(&made)) || made == VARIANT_FALSE) return;
    com::ComPtr<IClone> original;
    com::ComPtr<IClone> copy;
    com::ComPtr<ColorRamp> copied;
    // The symbol gets a clone, so that resizing the list's ramp on a later write doesn't change
    // the ramp already handed over.
    if (FAILED(com::QueryTo(chosen.Get(), &original)) ||
        FAILED(original->Clone(copy.ReleaseAndGetAddressOf())) ||
        FAILED(com::QueryTo(copy.Get(), &copied)) || !copied)
      return;
    ramp_ = copied;
  }

  // The angle means nothing to circular and buffered gradients.
  void StyleChanged() {
    // Brings the controls' contents into the members before the edit is reported, so that numbers
    // already typed are not lost.
    UpdateData(true);
    style_ = ItemAs<ui::ComboBox>(gradient_fill_ids::kStyleList).ListIndex();
    ItemAs<ui::Control>(gradient_fill_ids::kAngleEdit).SetEnabled(style_ < kCircularGradient);
    Edited();
  }

  LONG style_ = 0;
  LONG intervals_ = 0;
  double percentage_ = 0;
  double angle_ = 0;
  // The ramp last read from the symbol or copied from the list. It is replaced only when every
  // step of TakeRampFromList succeeds.
  com::ComPtr<ColorRamp> ramp_;
  sheda::CFormatEdit intervalsEdit_;
  morrow::CColorRampCombo rampList_{false};
};

// The page is made with new and handed to the caller. The flag is ignored, so the page is the same
// for either value.
SymbolDialogPage* MakeGradientFillPage(bool /*readOnly*/) {
  return new CGradientFillPage();
}

}  // namespace symbology
