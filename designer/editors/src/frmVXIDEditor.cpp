/*
 * Edits the ordered list of field names that identifies an object type or an attribute field.
 * Loading fills one list with the current identifier and another with the fields of the object
 * type's query; adding and erasing change only the lists on screen, and OK stores the result. When
 * attributeField_ is set, the identifier is read from and written to it, otherwise to objectType_,
 * which the available fields need in both cases. The caller sets these objects and the control
 * manager before the form loads, and unloading releases them. The dialog counts as cancelled until
 * an OK has stored the list.
 */
#include "editors/frmVXIDEditor.h"

#include <exception>
#include <utility>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/IVxObjApp.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "foundation/VexloUtilsExt.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"

namespace designer {

namespace {

constexpr LONG kIdentifierEditorTitle = 11611;
constexpr int16_t kPictureButton = 1;

// Turns a null pointer into the Visual Basic "object not set" error, which the callers can catch
// and show, where using the pointer would crash.
template <class T>
T& Given(T* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

}  // namespace

frmVXIDEditor::frmVXIDEditor()
    // Room for the buttons under the caption and borders.
    : ObjectDialog("frmVXIDEditor", 5415, 7695, std::to_string(kIdentifierEditorTitle),
                   kHelpContextId) {
  Line1[0].SetIndex(0);
  Line1[0].SetPoints(240, 960, 5160, 960);
  Line1[0].SetBorderColor(ui::vbButtonShadow);
  Line1[1].SetIndex(1);
  Line1[1].SetPoints(240, 975, 5160, 975);
  Line1[1].SetBorderColor(ui::vb3DHighlight);
  m_labelFields.Move(240, 1320, 4935, 240);
  m_listFields.Move(240, 1560, 4935, 1410);
  m_textField.Move(240, 3480, 4935, 330);
  m_btnAdd.Move(2055, 4200, 495, 495);
  m_btnAdd.SetStyle(kPictureButton);
  m_btnAdd.SetPicture("CopyIdentifier");
  m_btnAdd.SetToolTipText("11072");
  m_btnErase.Move(2775, 4200, 495, 495);
  m_btnErase.SetStyle(kPictureButton);
  m_btnErase.SetPicture("RemoveIdentifier");
  m_btnErase.SetToolTipText("11073");
  m_labelID.Move(240, 5040, 4935, 240);
  m_listID.Move(240, 5280, 4935, 960);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3120, 6600, 975, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4200, 6600, 975, 375);
  SetButtons(m_btnAdd, m_btnCancel);
  SelectAllOnFocus(m_textField);

  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { header.Arrange(); };
  // A click only copies the field into the text box, where it can be changed before it is added;
  // m_btnAdd_Click reads nothing but that box.
  m_listFields.OnClick = [this] { m_textField.SetText(m_listFields.Text()); };
  // The text is set again here, so the field added is the double-clicked one whatever was typed in
  // the box.
  m_listFields.OnDblClick = [this] {
    m_textField.SetText(m_listFields.Text());
    m_btnAdd_Click();
  };
  m_btnAdd.OnClick = [this] { m_btnAdd_Click(); };
  m_btnErase.OnClick = [this] { m_btnErase_Click(); };
  m_listID.OnDblClick = [this] { m_btnErase_Click(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] {
    canceled_ = true;
    Unload();
  };
}

void frmVXIDEditor::SetCtrlManager(std::shared_ptr<ControlManager> controller) {
  ctrlManager_ = std::move(controller);
}

ControlManager& frmVXIDEditor::Manager() const {
  return Given(ctrlManager_.get());
}

// The references are dropped with the window, so the caller has to set them again before the form
// is loaded another time.
void frmVXIDEditor::Unloaded() {
  objectType_.Reset();
  attributeField_.Reset();
  ctrlManager_.reset();
}

// A failure is shown and the form stays open with what was listed so far. If the query's fields
// cannot be read, for instance, the current identifier is already in its list and names can still
// be typed.
void frmVXIDEditor::Form_Load() {
  canceled_ = true;
  m_listID.Clear();
  m_listFields.Clear();
  try {
    LoadStep();
    header.EmboldenObjectName();
    ListCurrentIdentifier();
    ListAvailableFields();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, GetResString(kIdentifierEditorTitle));
  }
}

void frmVXIDEditor::ListCurrentIdentifier() {
  com::ComPtr<IVxFieldNameList> current;
  if (attributeField_) {
    com::ThrowIfFailed(attributeField_->FieldNames(current.ReleaseAndGetAddressOf()));
  } else {
    com::ThrowIfFailed(Given(objectType_.Get()).IdentifierFields(current.ReleaseAndGetAddressOf()));
  }
  // No list means no identifier so far, and the box stays empty.
  if (!current) return;
  LONG count = 0;
  com::ThrowIfFailed(current->Count(&count));
  // The field name list counts from 1, unlike the list box, which counts from 0.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(current->Item(i, field.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(Given(field.Get()).Name(&name));
    if (!name.str().empty()) m_listID.AddItem(name.str());
  }
}

// The names come from the object type's query, together with the data source it runs on and its
// parameters, even when the identifier belongs to an attribute field.
void frmVXIDEditor::ListAvailableFields() {
  IVxObjectType& objectType = Given(objectType_.Get());
  com::Bstr queryText;
  com::ThrowIfFailed(objectType.Query(&queryText));
  com::ComPtr<IVxDataSource> dataSource;
  com::ThrowIfFailed(objectType.DataSource(dataSource.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxQueryParameters> parameters;
  com::ThrowIfFailed(objectType.QueryParameters(parameters.ReleaseAndGetAddressOf()));
  VexloUtilsExt::FillQueryFieldNames(m_listFields, queryText.str(), dataSource.Get(),
                                     parameters.Get());
  com::ComPtr<IVxElementType> elementType;
  // Element types are offered two further fields, for the diagram's type and name, after those of
  // the query.
  if (SUCCEEDED(com::QueryTo(&objectType, &elementType)) && elementType) {
    m_listFields.AddItem(kDiagramTypeField);
    m_listFields.AddItem(kDiagramNameField);
  }
}

// The new name goes just after the selected one, or to the end when none is selected. With A, B, C
// listed and B selected (index 1), it is inserted at 2, between B and C. The order matters, since
// the names are stored as listed.
void frmVXIDEditor::m_btnAdd_Click() {
  const std::string& text = m_textField.Text();
  if (text.empty()) return;
  const int32_t selected = m_listID.ListIndex();
  if (selected < 0) {
    m_listID.AddItem(text);
  } else {
    m_listID.AddItem(text, selected + 1);
  }
}

void frmVXIDEditor::m_btnErase_Click() {
  const int32_t selected = m_listID.ListIndex();
  // With nothing selected the index is negative and there is nothing to remove.
  if (selected >= 0) m_listID.RemoveItem(selected);
}

void frmVXIDEditor::m_btnOK_Click() {
  // If storing throws, canceled_ is still true and Unload is not reached, so the list stays on
  // screen for another try.
  Attempt([this] {
    const std::string identifier = StoreIdentifier();
    // Only a stored list tells the opener the identifier was edited.
    canceled_ = false;
    if (refreshInformation_) RefreshCaller(identifier);
    Unload();
  });
}

// Writes a new list instead of changing the stored one, and returns the names joined by commas.
// Entries " ID ", "  " and "NAME" are stored as ID and NAME and return "ID,NAME". An empty list
// box stores an empty list and returns an empty text.
std::string frmVXIDEditor::StoreIdentifier() {
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &fields));
  com::ThrowIfFailed(fields->Clear());
  std::string identifier;
  const int32_t count = m_listID.ListCount();
  for (int32_t i = 0; i < count; ++i) {
    const std::string entry = Utilitaires::Trim(m_listID.List(i));
    // The trimmed text is put back in the same place, so the box shows what is stored and the
    // count taken before the loop stays right.
    m_listID.SetList(i, entry);
    // A name of blanks would be stored empty and dropped at the next loading.
    if (entry.empty()) continue;
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &field));
    com::ThrowIfFailed(field->SetName(com::Bstr(entry)));
    identifier = identifier.empty() ? entry : identifier + "," + entry;
    com::ThrowIfFailed(fields->Add(field.Get()));
  }
  if (attributeField_) {
    com::ThrowIfFailed(attributeField_->SetFieldNames(fields.Get()));
  } else {
    com::ThrowIfFailed(Given(objectType_.Get()).SetIdentifierFields(fields.Get()));
  }
  return identifier;
}

// Column 1 of the grid's current row still shows the identifier from before the editing. The
// project is marked modified only if the new one differs, so an OK without a change does not ask
// for saving; the display is renewed in either case.
void frmVXIDEditor::RefreshCaller(const std::string& identifier) {
  ControlManager& manager = Manager();
  const ui::HFlexGrid& grid = Given(manager.Grid());
  if (grid.TextMatrix(grid.Row(), 1) != identifier) Given(manager.VxVxo().get()).SetModified(true);
  Given(manager.Info().get()).Display();
}

}  // namespace designer
