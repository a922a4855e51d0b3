// IProjectEditor: what the dialogs, panels and the dataset manager use of the project editor
// window, the one "Edit Project" window the tree folder makes: its tree model, current node and
// tree view, the save commands, the Edit entry points that bring the node of an object into
// view, and the window itself, to own the modal windows opened over it.
//
// The callers below the tree that make or find the editor on demand reach it through
// ProjectEditor(); the tree registers how it is made at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "schematic/TypeInterfaces.h"

namespace ui {
class CommandButton;
class Form;
class Node;
class TreeView;
}  // namespace ui

namespace designer {

class IContainer;
class ModelTree;

class IProjectEditor {
 public:
  // The name the editor window is loaded under.
  static constexpr const char* kFormName = "frmVXTree";

  virtual ~IProjectEditor() = default;

  // The node the pane shows, or null.
  virtual ui::Node* CurrentNode() const = 0;
  // The editor's tree model; null before loading.
  virtual ModelTree* MdlTree() const = 0;
  virtual ui::TreeView& ProjectTreeView() = 0;
  virtual ui::Form& Window() = 0;
  // The editor as the host of its panels and of the dialogs opened over it.
  virtual IContainer& Container() = 0;
  // The Save button; its Value set to true saves as a click does.
  virtual ui::CommandButton& SaveButton() = 0;

  // Each finds the node of the object named, expands it, makes it the current node and shows
  // it; a name no node bears changes nothing. `name`: the event name, "-" and the object type
  // name (the event name alone without one); `metaType`: 0 element type, 1 diagram, 2 legend
  // group, 3 view, 4 legend property, 5 legend property filter, 6 undefined.
  virtual void EditBehavior(const std::string& name, int32_t metaType) = 0;
  virtual void EditDiagramType(const std::string& name) = 0;
  virtual void EditElementType(const std::string& name) = 0;
  // `owner`: a diagram type or an element type.
  virtual void EditAttribute(IVxObjectType* owner, const std::string& name) = 0;
  // `text`: the property node's text (the name, or the couple the node shows).
  virtual void EditProperty(IVxElementType* elementType, const std::string& text) = 0;
  virtual void EditUserData(IVxElementType* elementType, const std::string& text) = 0;
  virtual void EditDataSource(const std::string& name) = 0;
  virtual void EditFlagModel(const std::string& name) = 0;
  virtual void EditPatternModel(const std::string& name) = 0;

  // Shows the current node in the pane and re-derives the save commands.
  virtual void RefreshInformation() = 0;
  // Sets the project's modified flag to `modified` while the edit lock is held and enables the
  // save commands exactly when the lock is held and the project is modified.
  virtual void EnableSave(std::optional<bool> modified = std::nullopt) = 0;
};

// How the editor is made when it does not exist yet: the tree's window registers itself.
using ProjectEditorFactory = std::function<IProjectEditor&()>;
void SetProjectEditorFactory(ProjectEditorFactory factory);

// The project editor, made when it does not exist yet; error 91 while none is registered.
IProjectEditor& ProjectEditor();
// The project editor loaded: its loading makes its controller.
IProjectEditor& LoadedProjectEditor();

}  // namespace designer
