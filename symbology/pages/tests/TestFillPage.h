// A dialog page editing line fill symbols as the fill pages do: a length field with its spin
// (-32767 to 32767 points), an angle, a colour button and "Outline...". Its page classes stand
// for a fill page and, with the read-only flag handed on, for the General text page.
#pragma once

#include "display/SymbolInterfaces.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology::testing {

inline constexpr win::UINT kTestFillDialog = 9100;
inline constexpr int kOffsetEdit = 101;
inline constexpr int kOffsetSpin = 102;
inline constexpr int kAngleEdit = 103;
inline constexpr int kColorButton = 104;
inline constexpr int kOutlineButton = 105;
inline constexpr FieldBounds kOffsetBounds = {-32767, 32767};

class TestFillPage : public SymbolDialogPageOf<LineFillSymbol> {
 public:
  explicit TestFillPage(bool readOnly);

  void OnUnitsChanged() override { ++unitsChanges; }
  int unitsChanges = 0;
  int exchanges = 0;

 protected:
  void ReadProperties() override;
  void WriteProperties() override;
  void ExchangeControls(ui::DataExchange& exchange) override;
  void PrepareControls() override;

 private:
  double offset_ = 0;
  double angle_ = 0;
  com::ComPtr<IColor> color_;
  com::ComPtr<ILineSymbol> outline_;
  sheda::CFormatEdit offsetEdit_;
  sheda::CFormatEdit angleEdit_;
  morrow::QwColorButton colorButton_;
};

SymbolDialogPage* MakeTestFillPage(bool readOnly);

// The pages' dialogs and the test dialog among the module's resources, and the module started,
// once per process.
void PrepareTestModule();

inline constexpr PageConstants kTestFillPageConstants = {
    com::GuidLiteral("{5C7A2E41-93B0-4E1D-8F62-1D0B7A3C9E01}"),
    kTestFillDialog,
    0,
    com::GuidLiteral("{7914E606-C892-11D0-8BB6-080009EE4E41}"),
    {LineFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeTestFillPage};
using TestFillPropertyPage = PageClass<kTestFillPageConstants>;

inline constexpr PageConstants kTestTextPageConstants = {
    kSimpleTextPropertyPage.clsid,           kTestFillDialog,
    kSimpleTextPropertyPage.priority,        kSimpleTextPropertyPage.symbolClass,
    kSimpleTextPropertyPage.appliesTo,       kSimpleTextPropertyPage.applicability,
    kSimpleTextPropertyPage.handsOnReadOnly, &MakeTestFillPage};
using TestTextPropertyPage = PageClass<kTestTextPageConstants>;

}  // namespace symbology::testing
