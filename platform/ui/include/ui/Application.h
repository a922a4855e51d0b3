// Application: the program's toolkit state: its title and version information, the loaded
// forms in load order, default form instances, the active form and the screen's mouse pointer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ui {

class Form;

class Application {
 public:
  Application();

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The host program's own title, set at its start-up; the title Reset() brings back. Until a
  // host sets one, the name of the running program.
  void SetHostTitle(std::string title);
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(std::string path) { helpFile_ = std::move(path); }
  int32_t Major() const { return major_; }
  int32_t Minor() const { return minor_; }
  int32_t Revision() const { return revision_; }
  void SetVersion(int32_t major, int32_t minor, int32_t revision);
  // The legal copyright text of the program's version information.
  const std::string& LegalCopyright() const { return legalCopyright_; }
  void SetLegalCopyright(std::string text) { legalCopyright_ = std::move(text); }

  // Loaded forms in load order (the Forms collection of the Windows runtime).
  const std::vector<Form*>& Forms() const { return forms_; }
  // The loaded form of that name, ignoring case, or null.
  Form* FindForm(std::string_view name) const;
  Form* ActiveForm() const { return activeForm_; }
  // The modal form on top, or null.
  Form* ModalForm() const;

  // Screen.MousePointer: 0 default, 11 hourglass, 99 custom.
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t pointer) { mousePointer_ = pointer; }

  // The form's default instance, made at the first use (Windows' form-name global).
  template <class T>
  T& DefaultInstance() {
    auto& slot = defaultInstances_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  // Sets the form variable to nothing: the instance goes (unloaded first when it is loaded; a
  // form refusing the unload goes all the same), so the next use makes a fresh one.
  template <class T>
  void DiscardDefaultInstance() {
    DiscardDefaultInstance(std::type_index(typeid(T)));
  }

  // Back to a fresh program, for tests: default instances destroyed, loaded forms forgotten
  // (without their events), queued events, scripts and records cleared, the host's title and the
  // first version back, no copyright text.
  void Reset();

 private:
  friend class Control;
  friend class Form;
  friend class MessagePump;
  void FormLoaded(Form& form);
  void FormUnloaded(Form& form);
  void Activate(Form* form);
  void PushModal(Form& form) { modalForms_.push_back(&form); }
  void PopModal(Form& form);
  void DiscardDefaultInstance(std::type_index type);

  std::string hostTitle_;
  std::string title_;
  std::string helpFile_;
  int32_t major_ = 1;
  int32_t minor_ = 0;
  int32_t revision_ = 0;
  std::string legalCopyright_;
  std::vector<Form*> forms_;
  std::vector<Form*> modalForms_;
  Form* activeForm_ = nullptr;
  int16_t mousePointer_ = 0;
  std::map<std::type_index, std::unique_ptr<Form>> defaultInstances_;
};

Application& App();

}  // namespace ui
