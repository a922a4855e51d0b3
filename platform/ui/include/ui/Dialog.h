// Dialog: a form built from a dialog template of a module's resources.
//
// Each template item becomes the toolkit's control of that kind (Edit a TextBox, Static a
// Label, Button a CommandButton, CheckBox, OptionButton or, as a group box, a Frame, ComboBox,
// ListBox, up-down and trackbar), placed by the dialog-unit rule, named by its id (statics
// "static" with a control-array index) so that scripts name them by id, with its id and styles.
// Handlers are registered by message, by control id and WM_COMMAND code, and by control id and
// WM_NOTIFY code; WM_COMMAND of IDOK and IDCANCEL that no handler takes runs OnOK and OnCancel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Form.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace ui {

class DataExchange;

class Dialog : public Form {
 public:
  // Fails with std::invalid_argument when the module has no such template.
  Dialog(win::HMODULE module, win::UINT templateId, std::string name = {});
  ~Dialog() override;

  win::UINT TemplateId() const { return templateId_; }
  win::HMODULE Module() const { return module_; }

  // Runs the dialog modally: OnInitDialog (unless it moved the dialog, centred over an owner),
  // then the modal loop until EndDialog; unanswered, closed as by Escape, answering IDCANCEL.
  intptr_t DoModal(Form* owner = nullptr);
  // Makes the dialog a modeless child window of `parent` at the rectangle (pixels), running
  // OnInitDialog (property pages); Destroy ends it.
  void CreateChild(win::HWND parent, const win::RECT& rect);
  void Destroy();
  // Places the dialog at a rectangle of pixels of its parent.
  void PlaceAt(const win::RECT& rect);
  win::HWND ParentWindow() const { return parentWindow_; }
  Form* HostForm() const override;
  void EndDialog(intptr_t result);
  intptr_t Result() const { return result_; }

  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Runs DoDataExchange: saving (controls into members, with their checks) or loading. A
  // failed check shows its message, gives its control the focus and keeps every member.
  bool UpdateData(bool saveAndValidate = true);
  virtual void DoDataExchange(DataExchange& exchange);

  // The control with that id, or null.
  Control* Item(int id) const;
  // The control with that id as the kind the caller expects; std::invalid_argument otherwise.
  template <class T>
  T& ItemAs(int id) const {
    auto* item = dynamic_cast<T*>(Item(id));
    if (!item) ThrowNoItem(id);
    return *item;
  }

  using CommandHandler = std::function<void()>;
  using NotifyHandler = std::function<win::LRESULT(win::NMHDR& header)>;
  using MessageHandler = std::function<win::LRESULT(win::WPARAM wParam, win::LPARAM lParam)>;
  void HandleCommand(int id, win::WORD code, CommandHandler handler);
  void HandleNotify(int id, win::UINT code, NotifyHandler handler);
  void HandleMessageOf(win::UINT message, MessageHandler handler);

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
  void VisibilityChanged(bool visible) override;

 private:
  [[noreturn]] static void ThrowNoItem(int id);
  void Build(const win::DialogTemplate& dialogTemplate);
  std::unique_ptr<Control> MakeItem(const win::DialogItem& item, int staticIndex);

  win::HMODULE module_;
  win::UINT templateId_;
  std::vector<std::unique_ptr<Control>> items_;
  std::map<std::pair<int, win::WORD>, CommandHandler> commands_;
  std::map<std::pair<int, win::UINT>, NotifyHandler> notifies_;
  std::map<win::UINT, MessageHandler> messages_;
  win::HWND parentWindow_ = 0;
  intptr_t result_ = win::IDCANCEL;
};

}  // namespace ui
