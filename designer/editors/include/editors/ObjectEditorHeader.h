// ObjectEditorHeader: the header of the object editors (the identifier and query editors): the
// instruction, then the edited object's picture and name; for an attribute its owner's picture
// and name above them, linked by a tree line. m_ilsSmall holds the project tree's pictures in
// the tree's order, so the picture number the tree gives an object shows it here too.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Label.h"

namespace ui {
class Form;
}  // namespace ui

namespace designer {

class ObjectEditorHeader {
 public:
  // `instruction`: the string number the instruction shows until one is set.
  ObjectEditorHeader(ui::Form& editor, std::string instruction);
  ObjectEditorHeader(const ObjectEditorHeader&) = delete;
  ObjectEditorHeader& operator=(const ObjectEditorHeader&) = delete;

  // Each loads the editor first: its loading reads the edited object, set before the header.
  // Pictures are positions in m_ilsSmall, from 1; another number shows none.
  void SetObjectName(const std::string& name);
  void SetObjectImage(int32_t image);
  void SetParentName(const std::string& name);
  void SetParentImage(int32_t image);
  void SetInstructionMessage(const std::string& text);

  // The object's name in bold, once the editor's loading has given every control its font.
  void EmboldenObjectName();
  // Places the header from the instruction's width, with the parent line when one is shown.
  void Arrange();

  ui::Label lblInstructions;
  ui::Image imgParentImage;
  ui::Label lblParentName;
  ui::Image imgTreeLine;
  ui::Image imgObjectImage;
  ui::Label lblObjectName;
  ui::ImageList m_ilsSmall;

 private:
  void LoadEditor();
  std::string PictureAt(int32_t image) const;

  ui::Form& editor_;
};

}  // namespace designer
