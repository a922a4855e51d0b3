/*
 * Builds the top of an object editor: an instruction, then the object's picture and name, with an
 * optional parent above them joined by a tree line. The constructor gives first places and hides
 * the parent's controls; the setters load the editor, fill a control and show it. Arrange places
 * the rest again from the instruction's real width, so it belongs after the texts and fonts are
 * set.
 */
#include "editors/ObjectEditorHeader.h"

#include <utility>

#include "grid/ModelTree.h"
#include "ui/Form.h"

namespace designer {

namespace {

// The header's pictures after the project tree's.
constexpr const char* kHeaderOnlyPictures[] = {"Question", "lt"};
constexpr const char* kTreeLinePicture = "TreeLine";

}  // namespace

ObjectEditorHeader::ObjectEditorHeader(ui::Form& editor, std::string instruction)
    : lblInstructions(editor, "lblInstructions", std::move(instruction)),
      imgParentImage(editor, "imgParentImage"),
      lblParentName(editor, "lblParentName"),
      imgTreeLine(editor, "imgTreeLine"),
      imgObjectImage(editor, "imgObjectImage"),
      lblObjectName(editor, "lblObjectName"),
      m_ilsSmall(editor, "m_ilsSmall"),
      editor_(editor) {
  lblInstructions.SetAutoSize(true);
  lblInstructions.Move(240, 375);
  imgParentImage.Move(960, 240, 240, 240);
  imgParentImage.SetVisible(false);
  lblParentName.SetAutoSize(true);
  lblParentName.Move(1290, 255);
  lblParentName.SetVisible(false);
  imgTreeLine.Move(990, 480, 240, 240);
  imgTreeLine.SetPicture(kTreeLinePicture);
  imgTreeLine.SetVisible(false);
  imgObjectImage.Move(1230, 480, 240, 240);
  lblObjectName.SetAutoSize(true);
  lblObjectName.Move(1560, 495);
  // Image numbers follow the order of adding, so the project tree's pictures go in first and keep
  // their numbers here; a picture added ahead of them would shift what PictureAt returns.
  for (const std::string& key : ModelTree::ImageKeys()) m_ilsSmall.Add(0, key, key);
  for (const char* key : kHeaderOnlyPictures) m_ilsSmall.Add(0, key, key);
}

void ObjectEditorHeader::LoadEditor() {
  if (!editor_.IsLoaded()) editor_.Load();
}

std::string ObjectEditorHeader::PictureAt(int32_t image) const {
  // A number outside the list shows no picture.
  if (image < 1 || image > m_ilsSmall.ListImages().Count()) return {};
  return m_ilsSmall.ListImages().Item(image).Picture();
}

void ObjectEditorHeader::SetObjectName(const std::string& name) {
  LoadEditor();
  lblObjectName.SetCaption(name);
  lblObjectName.SetVisible(true);
}

void ObjectEditorHeader::SetObjectImage(int32_t image) {
  LoadEditor();
  imgObjectImage.SetPicture(PictureAt(image));
  imgObjectImage.SetVisible(true);
}

void ObjectEditorHeader::SetParentName(const std::string& name) {
  LoadEditor();
  lblParentName.SetCaption(name);
  lblParentName.SetVisible(true);
}

// The tree line appears with the parent's picture, but Arrange picks its layout by the parent's
// name, so a parent needs both setters.
void ObjectEditorHeader::SetParentImage(int32_t image) {
  LoadEditor();
  imgParentImage.SetPicture(PictureAt(image));
  imgParentImage.SetVisible(true);
  imgTreeLine.SetVisible(true);
}

void ObjectEditorHeader::SetInstructionMessage(const std::string& text) {
  LoadEditor();
  lblInstructions.SetCaption(text);
  lblInstructions.SetVisible(true);
}

void ObjectEditorHeader::EmboldenObjectName() {
  lblObjectName.Font().bold = true;
  // The size follows the caption in the new font.
  lblObjectName.SetAutoSize(true);
}

void ObjectEditorHeader::Arrange() {
  // Fonts may have changed since the caption was set: size to the text again.
  lblInstructions.SetAutoSize(true);
  lblInstructions.Move(240, 360);
  // With an instruction 2000 wide the right edge is 2240: the parent's picture goes to 2360 and
  // its name to 2690, the tree line to 2390, the object's picture to 2630 and its name to 2960.
  const int32_t instructionRight = lblInstructions.Left() + lblInstructions.Width();
  if (lblParentName.Visible()) {
    imgParentImage.Move(instructionRight + 120, 225);
    lblParentName.Move(imgParentImage.Left() + imgParentImage.Width() + 90, 240);
    imgTreeLine.Move(instructionRight + 150, 465);
    imgObjectImage.Move(imgTreeLine.Left() + imgTreeLine.Width(), 465);
    lblObjectName.Move(imgObjectImage.Left() + imgObjectImage.Width() + 90, 480);
  } else {
    // Without a parent the object shares the instruction's line, its picture 15 higher than the
    // text: 345 against 360.
    imgObjectImage.Move(instructionRight + 120, lblInstructions.Top() - 15);
    lblObjectName.Move(imgObjectImage.Left() + imgObjectImage.Width() + 90, lblInstructions.Top());
  }
}

}  // namespace designer
