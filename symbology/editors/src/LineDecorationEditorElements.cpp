// The line decoration editor's elements: the list, the Type list and the element operations.
#include "LineDecorationEditorIds.h"
#include "com/Persist.h"
#include "display/SymbolCategories.h"
#include "symbology/editors/LineDecorationEditor.h"
#include "ui/ComboBox.h"

namespace symbology {
namespace {

namespace decoration_ids = line_decoration_editor_ids;

constexpr int32_t kElementEntryHeight = 24;

}  // namespace

ui::ListBox& CLineDecorationEditor::Elements() const {
  return ItemAs<ui::ListBox>(decoration_ids::kElementList);
}

// The count starts at 0, so a missing decoration reads as an empty one.
int32_t CLineDecorationEditor::ElementCount() const {
  LONG count = 0;
  if (decoration_) decoration_->ElementCount(&count);
  return count;
}

// A negative index gives a null pointer, so the -1 that a list box without a selection reports
// never reaches the decoration.
com::ComPtr<LineDecorationElement> CLineDecorationEditor::ElementAt(int32_t index) const {
  com::ComPtr<LineDecorationElement> element;
  if (decoration_ && index >= 0) decoration_->Element(index, element.ReleaseAndGetAddressOf());
  return element;
}

void CLineDecorationEditor::FillElementList() {
  auto& elements = Elements();
  elements.SetItemHeight(0, kElementEntryHeight);
  // The entries have no text because DrawElementEntry paints them. Entry i stands for element i,
  // so each operation below has to keep the list and the decoration equal in count and order.
  for (int32_t i = 0; i < ElementCount(); ++i) elements.AddItem("");
  if (elements.ListCount() > 0) SelectEntry(elements, 0);
}

void CLineDecorationEditor::FillTypeList() {
  types_.FillTypeList(display::CATID_LineDecorationElementClasses, LineDecorationElement::kIid);
}

// Shows the class of an element in the Type list by asking the element for its CLSID and looking
// up the matching entry. If the element gives no CLSID or the list lacks that class, the selection
// stays as it was.
void CLineDecorationEditor::SelectElementType(int32_t index) {
  const auto element = ElementAt(index);
  com::ComPtr<IPersistStream> persist;
  CLSID clsid;
  if (FAILED(com::QueryTo(element.Get(), &persist)) || !persist ||
      FAILED(persist->GetClassID(&clsid)))
    return;
  if (const int32_t entry = types_.IndexOf(clsid); entry >= 0)
    SelectEntry(ItemAs<ui::ComboBox>(decoration_ids::kTypeList), entry);
}

// Creates an element of the class selected in the Type list. Selecting the last entry relies on
// AddElement appending. The Type list needs no update, as it already shows the class just created.
void CLineDecorationEditor::OnAddElement() {
  const auto created = types_.CreateSelected<LineDecorationElement>();
  if (!created || FAILED(decoration_->AddElement(created.Get()))) return;
  auto& elements = Elements();
  elements.AddItem("");
  const int32_t last = elements.ListCount() - 1;
  SelectEntry(elements, last);
  RebuildPages(last);
}

void CLineDecorationEditor::OnRemoveElement() {
  auto& elements = Elements();
  const int32_t index = elements.ListIndex();
  // The last remaining element cannot be removed, so the pages keep an element to show.
  if (elements.ListCount() == 1 || index < 0) return;
  if (FAILED(decoration_->RemoveElement(index))) return;
  // The decoration has already lost the element here. While quiet_ is set, OnElementSelect ignores
  // any selection notice that removing the entry may cause.
  quiet_ = true;
  elements.RemoveItem(index);
  quiet_ = false;
  // The entry before the removed one is selected: removing 2 selects 1. Removing 0 selects 0
  // again, which is now the element that followed.
  SelectEntry(elements, index > 0 ? index - 1 : 0);
  // The rebuild is called directly because the index can equal lastChosen_ although the element
  // differs, as after removing entry 0, and OnElementSelect would then skip it.
  RebuildPages(elements.ListIndex());
  SelectElementType(elements.ListIndex());
}

void CLineDecorationEditor::OnMoveElement(int32_t step) {
  auto& elements = Elements();
  const int32_t index = elements.ListIndex();
  const int32_t target = index + step;
  // Moves past either end are ignored: with three entries, index 0 and step -1 give -1, and index
  // 2 and step 1 give 3.
  if (index < 0 || target < 0 || target >= elements.ListCount()) return;
  if (FAILED(decoration_->MoveElement(ElementAt(index).Get(), target))) return;
  SelectEntry(elements, target);
  // The pages stay with the element they show.
  lastChosen_ = target;
  // The entries hold no text to swap, so repainting them from the reordered decoration is enough.
  RedrawPreview();
}

void CLineDecorationEditor::OnCopyElement() {
  const int32_t index = Elements().ListIndex();
  if (index < 0) return;
  com::ComPtr<IClone> element;
  if (FAILED(com::QueryTo(ElementAt(index).Get(), &element)) || !element) return;
  com::ComPtr<IClone> copy;
  // What is kept is a clone, so later edits to the element do not reach it. A failed clone leaves
  // the earlier copy_ in place.
  if (SUCCEEDED(element->Clone(copy.ReleaseAndGetAddressOf())) && copy) copy_ = copy;
}

void CLineDecorationEditor::OnPasteElement() {
  auto& elements = Elements();
  const int32_t index = elements.ListIndex();
  if (!copy_ || index < 0) return;
  com::ComPtr<IClone> clone;
  com::ComPtr<LineDecorationElement> pasted;
  // The kept copy is cloned again for each paste, so that pasting twice gives two separate
  // elements.
  if (FAILED(copy_->Clone(clone.ReleaseAndGetAddressOf())) || !clone ||
      FAILED(com::QueryTo(clone.Get(), &pasted)) || !pasted ||
      FAILED(decoration_->AddElement(pasted.Get())))
    return;
  // The new element is added first and then moved to the selected place. Pasting at index 1 puts
  // it at 1, and the element that was there follows at 2.
  decoration_->MoveElement(pasted.Get(), index);
  elements.AddItem("");
  SelectEntry(elements, index);
  RebuildPages(index);
  SelectElementType(index);
}

// The selected element goes only once its replacement exists, so that a failed creation
// leaves the decoration as it was (and the Type list showing its element's class).
void CLineDecorationEditor::OnTypeChange() {
  const int32_t index = Elements().ListIndex();
  if (quiet_ || index < 0) return;
  const auto created = types_.CreateSelected<LineDecorationElement>();
  if (!created || FAILED(decoration_->RemoveElement(index))) {
    SelectElementType(index);
    return;
  }
  // The replacement takes over the old index, so the list keeps its number of entries and gets no
  // new item.
  decoration_->AddElement(created.Get());
  decoration_->MoveElement(created.Get(), index);
  SelectEntry(Elements(), index);
  RebuildPages(index);
}

void CLineDecorationEditor::OnElementSelect() {
  const int32_t index = Elements().ListIndex();
  // A click on the entry whose pages are already shown must not rebuild them.
  if (quiet_ || index < 0 || index == lastChosen_) return;
  RebuildPages(index);
  SelectElementType(index);
}

}  // namespace symbology
