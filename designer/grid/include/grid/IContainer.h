// IContainer: what a host window offers its panel and the dialogs the panel opens: refresh
// after a change, the host's grid controller (the same one for the host's whole life), the
// host's list buttons (null where the host has none) and re-layout.
#pragma once

#include <memory>
#include <string>

namespace ui {
class CommandButton;
}

namespace designer {

class ControlManager;

class IContainer {
 public:
  virtual ~IContainer() = default;

  // `caption`: the text under which the edited object now shows in the project tree, or "".
  virtual void Refresh(const std::string& caption = {}) = 0;
  virtual std::shared_ptr<ControlManager> CtrlManager() = 0;
  virtual ui::CommandButton* BtnAdd() = 0;
  virtual ui::CommandButton* BtnDelete() = 0;
  virtual ui::CommandButton* BtnEdit() = 0;
  virtual ui::CommandButton* BtnAddFlag() = 0;
  virtual ui::CommandButton* BtnUp() = 0;
  virtual ui::CommandButton* BtnDown() = 0;
  virtual void Resize() = 0;
};

}  // namespace designer
