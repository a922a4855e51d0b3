/*
 * Asks for a name and one or two values and adds a filter to a property: one value for a discrete
 * property, a lower and an upper value for a bounded one. The caller hands over the panel and the
 * property before the window loads; Form_Load then shapes the window for the kind of property and
 * empties the boxes. Each change of text goes through EnableOK, and OK passes the trimmed texts to
 * AddFilter, which checks them before creating anything. The window closes after a successful
 * addition, while refused values leave it open for another try. Unloading lets go of the panel and
 * the property.
 */
#include "dialogs/frmVXAdd.h"

#include <string>
#include <utility>

#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/StringService.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsFilterChecks.h"

namespace designer {

namespace {

constexpr const char* kAddBoundedFilterCaption = "11619";
constexpr const char* kAddDiscreteFilterCaption = "11620";
constexpr LONG kInvalidValue = 11618;
// The height with both rows: room for the buttons under the caption and borders.
constexpr int32_t kHeight = 3360;

// The bottom of a control, in twips.
int32_t BottomOf(const ui::Control& control) {
  return control.Top() + control.Height();
}

template <class Property>
LONG FilterCountOf(Property& property) {
  com::ComPtr<IVxFilterList> filters;
  com::ThrowIfFailed(property.Filters(filters.ReleaseAndGetAddressOf()));
  LONG count = 0;
  // A property without a filter list counts as having no filters, so its first filter gets
  // position 1.
  if (filters) com::ThrowIfFailed(filters->Count(&count));
  return count;
}

}  // namespace

frmVXAdd::frmVXAdd()
    : ObjectDialog("frmVXAdd", 6270, kHeight, kAddBoundedFilterCaption, kBoundedHelpContextId) {
  LayOut();
  m_btnOK.SetCaption("11599");
  m_btnCancel.SetCaption("11600");
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);
  SelectAllOnFocus(m_textParam1);
  SelectAllOnFocus(m_textParam2);

  OnLoad = [this] { Form_Load(); };
  m_textName.OnChange = [this] { EnableOK(); };
  m_textParam1.OnChange = [this] { EnableOK(); };
  m_textParam2.OnChange = [this] { EnableOK(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

// Restores the full two-row design, including the visibility of the second row. DropSecondRow
// measures from these positions, so this has to run before it on each opening.
void frmVXAdd::LayOut() {
  SetHeight(kHeight);
  m_labelName.Move(120, 300, 1575, 255);
  m_textName.Move(1800, 240, 4215, 315);
  m_labelParam1.Move(120, 780, 1575, 255);
  m_textParam1.Move(1800, 720, 4215, 315);
  m_labelParam2.Move(120, 1380, 1575, 255);
  m_textParam2.Move(1800, 1320, 4215, 315);
  m_labelParam2.SetVisible(true);
  m_textParam2.SetVisible(true);
  m_btnOK.Move(3360, 2280, 1215, 375);
  m_btnCancel.Move(4800, 2280, 1215, 375);
}

void frmVXAdd::DropSecondRow() {
  m_labelParam2.SetVisible(false);
  m_textParam2.SetVisible(false);
  // Both gaps are taken before anything moves, so the smaller window keeps its spacing. From the
  // design, the gap above the buttons is 2280 - 1635 = 645 and the one below is 3360 - 2655 = 705.
  // The buttons then go to 1035 + 645 = 1680, and the height becomes 1680 + 375 + 705 = 2760.
  const int32_t aboveButtons = m_btnOK.Top() - BottomOf(m_textParam2);
  const int32_t belowButtons = Height() - BottomOf(m_btnOK);
  const int32_t buttonsTop = BottomOf(m_textParam1) + aboveButtons;
  SetHeight(buttonsTop + m_btnOK.Height() + belowButtons);
  m_btnOK.SetTop(buttonsTop);
  m_btnCancel.SetTop(buttonsTop);
}

void frmVXAdd::SetCurrentObject(IInformation* panel) {
  currentObject_ = panel;
  // The dialog has no use without its panel, so passing null closes it. SetPropertyAdd treats a
  // null property the same way.
  if (!currentObject_) Unload();
}

void frmVXAdd::SetPropertyAdd(com::ComPtr<IVxProperty> property) {
  propertyAdd_ = std::move(property);
  if (!propertyAdd_) Unload();
}

void frmVXAdd::Form_Load() {
  // The toolkit keeps the geometry of an unloaded window: each opening starts from the design.
  LayOut();
  SetCaption(IsDiscrete() ? kAddDiscreteFilterCaption : kAddBoundedFilterCaption);
  if (IsDiscrete()) {
    m_labelParam1.SetCaption(Dictionary().Value());
    SetHelpContextId(kDiscreteHelpContextId);
    DropSecondRow();
  } else {
    m_labelParam1.SetCaption(Dictionary().LowerValue());
    m_labelParam2.SetCaption(Dictionary().UpperValue());
    SetHelpContextId(kBoundedHelpContextId);
  }
  LoadStep();
  // The second value is emptied even when its row is hidden, so no text from an earlier bounded
  // filter remains in it.
  m_textName.SetText("");
  m_textParam1.SetText("");
  m_textParam2.SetText("");
  // Run after the boxes are emptied, so OK starts disabled.
  EnableOK();
}

// OK needs a name and each value in view. The second value is ignored for a discrete property,
// because its box is hidden and the user could not fill it.
void frmVXAdd::EnableOK() {
  const bool values =
      !m_textParam1.Text().empty() && (IsDiscrete() || !m_textParam2.Text().empty());
  m_btnOK.SetEnabled(!m_textName.Text().empty() && values);
}

void frmVXAdd::m_btnOK_Click() {
  // The emptiness test looks at the name as typed: blanks pass it.
  if (m_textName.Text().empty()) {
    TryAgain(ResolveResString(kInvalidValue, {com::Variant("#1"), com::Variant("")}));
    return;
  }
  Attempt([this] {
    const std::string name = TrimmedName(m_textName);
    const std::string first = TrimmedName(m_textParam1);
    const std::string second = TrimmedName(m_textParam2);
    // AddFilter has already told the user why the values were refused. Returning here keeps the
    // dialog open and leaves the project unmarked.
    if (!AddFilter(name, first, second)) return;
    MarkProjectModified();
    Unload();
  });
}

// Checks the values against the property, then creates the filter. Returns false when the check
// refuses them, after showing the conflict it reported; missing or mismatched objects throw
// instead and end up with the caller's Attempt.
bool frmVXAdd::AddFilter(const std::string& name, const std::string& first,
                         const std::string& second) {
  if (!propertyAdd_) throw com::VbError(com::kVbObjectNotSet);
  std::string conflict;
  const bool fits =
      IsDiscrete()
          ? VexloUtils::CheckDiscreteFilter(propertyAdd_.Get(), name, first, -1, conflict)
          : VexloUtils::CheckBoundedFilter(propertyAdd_.Get(), name, first, second, -1, conflict);
  if (!fits) {
    TryAgain(ResolveResString(kInvalidValue, {com::Variant("#1"), com::Variant(conflict)}));
    return false;
  }
  if (IsDiscrete()) {
    const auto discrete = propertyAdd_.As<IVxDiscreteProperty>();
    // IsDiscrete chose this branch, so a property that lacks the matching interface is an error of
    // type and not something the user can correct.
    if (!discrete) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<IVxDiscreteFilter> made;
    // The new filter goes to the end: positions count from 1, so a property with two filters gets
    // its third at position 3. The bounded branch does the same.
    com::ThrowIfFailed(discrete->CreateDiscreteFilter(FilterCountOf(*discrete.Get()) + 1, name,
                                                      com::Variant(first),
                                                      made.ReleaseAndGetAddressOf()));
  } else {
    const auto bounded = propertyAdd_.As<IVxBoundedProperty>();
    if (!bounded) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<IVxBoundedFilter> made;
    com::ThrowIfFailed(bounded->CreateBoundedFilter(FilterCountOf(*bounded.Get()) + 1, name,
                                                    com::Variant(first), com::Variant(second),
                                                    made.ReleaseAndGetAddressOf()));
  }
  return true;
}

void frmVXAdd::Unloaded() {
  currentObject_ = nullptr;
  propertyAdd_ = nullptr;
}

}  // namespace designer
