// SymbolDialogPage: the dialog page every symbol page class makes. It holds the page units
// (points at first), whether the page has been activated once (edits reach the symbol only from
// then on) and whether it is shown read-only, and the rules all pages share: every edit written
// into the working symbol at once, numeric fields in the page units with their range warning,
// clamping and spin, colour buttons, and the sub-symbol buttons that run the symbol selector.
//
// A page gives its controls' exchange (ExchangeControls), how its members go into the working
// symbol (WriteProperties), its first-activation work (PrepareControls) and registers its
// fields in its constructor. SymbolDialogPageOf<Symbol> holds the working symbol.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "display/ColorInterfaces.h"
#include "morrow/ColorButton.h"
#include "morrow/ComPropertyPage.h"
#include "quenta/Units.h"
#include "sheda/FormatEdit.h"
#include "symbology/pages/NumericEdits.h"
#include "ui/DataExchange.h"

namespace symbology {

// Option buttons of one group: each control id with the value it stands for.
using RadioValues = std::initializer_list<std::pair<int, LONG>>;

class SymbolDialogPage : public morrow::CComPropertyPage {
 public:
  SymbolDialogPage(win::UINT dialogId, bool readOnly = false);

  int32_t Units() const { return units_; }
  bool Initialised() const { return initialised_; }
  bool ReadOnly() const { return readOnly_; }
  // While the members go into the controls (whose changes then tell of no edit).
  bool IsFillingControls() const { return fillingControls_; }

  // A units change from the page class: an activated page reads its controls back first and
  // shows them again in the new units; a page never activated only takes the code.
  void ChangeUnits(int32_t units);

  // The controls (once they were filled) into the members, then the members into the working
  // symbol.
  void WriteToSymbol();

  // The first activation prepares the controls and makes the page initialised.
  bool OnSetActive() override;
  // Writes the symbol, then the page base's apply, under this module's state.
  bool OnApply() override;
  // The page's exchange; while it fills the controls their change notices write nothing.
  void DoDataExchange(ui::DataExchange& exchange) final;

 protected:
  // Binds the controls and exchanges the members with them.
  virtual void ExchangeControls(ui::DataExchange& exchange) = 0;
  // Writes the members into the working symbol, in the page's order.
  virtual void WriteProperties() = 0;
  // Whether there is a working symbol to write into.
  virtual bool HoldsSymbol() const = 0;
  // First activation: spin ranges, edit restrictions, the page's first-time work.
  virtual void PrepareControls() {}

  // The picture pages become initialised part-way through their first activation; the
  // Gradient Fill page stops being initialised when its window goes.
  void SetInitialised(bool initialised) { initialised_ = initialised; }
  // An edit: once the page is initialised, the symbol is written and the page marked dirty.
  void Edited();
  // An edit while the controls lag behind the members (a units change under way, a symbol just
  // read): the members are written without reading the controls back, which would take their
  // old texts in the new units.
  void MembersEdited();
  // The control's notification (EN_CHANGE, BN_CLICKED, CBN_SELCHANGE) is an edit.
  void WriteOnNotice(int id, win::WORD code);
  // A numeric field with its edit box and, unless `spinId` is 0, its spin control: each change
  // is an edit; leaving the edit writes and clamps to the bounds (angles to -360 .. 360); the
  // spin steps from the value in the page units (lengths) truncated toward zero.
  // Numbers go through the formatted exchange, Plain numbers (percentages) through the class
  // library's own.
  enum class FieldKind { Length, Number, Angle, Plain };
  void HandleNumericField(FieldKind kind, int editId, int spinId, double& value,
                          FieldBounds bounds = kAngleBounds);
  // The same without the leave rule (fields never clamped).
  void HandleUnclampedField(FieldKind kind, int editId, int spinId, double& value);

  // A page's numeric fields as a table, in exchange order: each handled as HandleNumericField
  // does, bound and exchanged by ExchangeNumericFields, and its spin range and restriction set
  // by PrepareNumericFields at the first activation.
  struct NumericField {
    FieldKind kind;
    int editId;
    int spinId;
    double* value;
    FieldBounds bounds;
    FieldBounds spinRange;
    bool allowNegative = true;
    bool allowDecimals = true;
  };
  void AddNumericFields(std::vector<NumericField> fields);
  void ExchangeNumericFields(ui::DataExchange& exchange);
  void PrepareNumericFields();

  // Option buttons, each with the value it gives `member`: a click sets it and is an edit.
  void HandleRadios(RadioValues radios, LONG& member);
  // Checks the radio of `member`'s value; a value without a radio checks none.
  void CheckRadio(RadioValues radios, LONG member);

  // Exchanges of the controls (for ExchangeControls).
  void BindEdit(ui::DataExchange& exchange, int id, sheda::CFormatEdit& edit);
  void BindColorButton(ui::DataExchange& exchange, int id, morrow::QwColorButton& button);
  // A numeric field whose edit holds text, then its range warning; lengths in the page units,
  // numbers and angles as shown.
  void ExchangeNumericField(ui::DataExchange& exchange, FieldKind kind, int id, double& value,
                            FieldBounds bounds = kAngleBounds);
  // Loading shows the colour on the button; saving takes the button's colour.
  void ExchangeColor(ui::DataExchange& exchange, morrow::QwColorButton& button,
                     com::ComPtr<IColor>& color);

  // A sub-symbol button: runs the symbol selector on `current`; a symbol chosen that offers
  // `Sub` goes to `followUp`, then counts as an edit. Without a current sub-symbol, or
  // cancelled, nothing happens.
  template <class Sub, class FollowUp>
  void SelectSubSymbol(Sub* current, FollowUp followUp) {
    com::ComPtr<Sub> chosen;
    if (!ChooseSubSymbol(current, Sub::kIid, chosen.ReleaseAndGetVoidAddress())) return;
    followUp(chosen.Get());
    Edited();
  }

 private:
  // The selector's choice under `subInterface`; false when none.
  bool ChooseSubSymbol(IUnknown* current, REFIID subInterface, void** chosen);
  void LeaveField(FieldKind kind, int editId, double& value, FieldBounds bounds);
  void PositionSpin(FieldKind kind, int spinId, double value);

  struct BoundField {
    NumericField field;
    std::unique_ptr<sheda::CFormatEdit> edit;
  };
  std::vector<BoundField> numericFields_;
  int32_t units_ = quenta::kUnitPoints;
  bool initialised_ = false;
  bool readOnly_ = false;
  bool fillingControls_ = false;
  bool controlsFilled_ = false;
};

}  // namespace symbology
