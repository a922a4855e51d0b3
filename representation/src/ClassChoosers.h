// The geometric effect and marker placement choosers: modal dialogs listing the classes of the
// model's effect or placement category under the input type they accept, the class in use
// bold in the group of the input type at hand. IDOK means `ChosenClass` was picked.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "morrow/HelpDialog.h"
#include "rendula/RuleEditContext.h"
#include "ui/CommandButton.h"
#include "ui/TreeView.h"
#include "win/ImageList.h"

namespace representation {

// An effect class as listed for one input type: its name, its class and what it makes of it.
struct EffectListEntry {
  std::string name;
  CLSID clsid = GUID_NULL;
  ovraGeometryType outputType = 0;
};

struct PlacementListEntry {
  std::string name;
  CLSID clsid = GUID_NULL;
  bool acceptsPoint = false;
  bool acceptsLine = false;
  bool acceptsPolygon = false;
};

// The effect lists of input types 1, 3 and 4, built on first use only (even when that fails),
// since creating every registered class is slow.
const std::vector<EffectListEntry>& EffectList(ovraGeometryType inputType);
// The placement list, built again while it is empty.
const std::vector<PlacementListEntry>& PlacementList();
// For tests: both lists are forgotten, as in a new process.
void ForgetChooserClassLists();

class ClassChooserDialog : public morrow::CHelpDialog {
 public:
  // The class of the object in use, as the class-identifier object made from it (null: none).
  void SetCurrentClass(IUnknown* classIdentifier);
  void SetInputType(ovraGeometryType type) { inputType_ = type; }
  const CLSID& ChosenClass() const { return chosenClass_; }
  const CLSID& CurrentClass() const { return currentClass_; }

  bool OnInitDialog() override;

 protected:
  ClassChooserDialog(win::UINT dialogId, int treeId, win::HWND parent);
  ~ClassChooserDialog() override;

  // Adds the entries of the dialog's list under the three groups (point, line, polygon input).
  virtual void AddEntries(ui::Node* const groups[3]) = 0;
  // An entry item carrying its class.
  ui::Node& AddEntry(ui::Node& group, const std::string& name, const CLSID& clsid, int image);

  ovraGeometryType InputType() const { return inputType_; }

 private:
  // The class of the selected item; false for a group or no selection.
  bool SelectedClass(CLSID* clsid) const;
  void OnSelChanged();
  void OnDoubleClick();

  ui::CommandButton& okButton_;
  ui::TreeView& tree_;
  CLSID chosenClass_ = GUID_NULL;
  CLSID currentClass_ = GUID_NULL;
  ovraGeometryType inputType_ = 0;
  win::HIMAGELIST images_ = 0;
};

class EffectChooserDialog final : public ClassChooserDialog {
 public:
  explicit EffectChooserDialog(win::HWND parent);

 private:
  void AddEntries(ui::Node* const groups[3]) override;
};

class PlacementChooserDialog final : public ClassChooserDialog {
 public:
  explicit PlacementChooserDialog(win::HWND parent);

 private:
  void AddEntries(ui::Node* const groups[3]) override;
};

}  // namespace representation
