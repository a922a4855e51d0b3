/*
 * Keeps the list of loaded forms, the stack of modal forms and the active form, and moves
 * activation on when a form goes away. Forms join the list at the back when loaded; unloading
 * takes them off both lists and, if the form was active, picks a successor and activates it like
 * any other switch. Reset puts this state back to its defaults and also clears the pump, painting,
 * script and records.
 */
#include "ui/Application.h"

#include <errno.h>

#include <algorithm>

#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Text.h"

namespace ui {

Application& App() {
  // The pump comes first so that it is destroyed last: the default forms the application
  // destroys at exit still take their timers off it.
  Pump();
  static Application application;
  return application;
}

Application::Application() : hostTitle_(program_invocation_short_name), title_(hostTitle_) {}

void Application::SetHostTitle(std::string title) {
  hostTitle_ = std::move(title);
  title_ = hostTitle_;
}

void Application::SetVersion(int32_t major, int32_t minor, int32_t revision) {
  major_ = major;
  minor_ = minor;
  revision_ = revision;
}

Form* Application::FindForm(std::string_view name) const {
  for (Form* form : forms_) {
    if (win::EqualsNoCase(form->Name(), name)) return form;
  }
  return nullptr;
}

Form* Application::ModalForm() const {
  return modalForms_.empty() ? nullptr : modalForms_.back();
}

void Application::FormLoaded(Form& form) {
  forms_.push_back(&form);
}

void Application::FormUnloaded(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  modalForms_.erase(std::remove(modalForms_.begin(), modalForms_.end(), &form), modalForms_.end());
  if (activeForm_ == &form) {
    // Cleared before the switch, so Activate finds no old form and the one being unloaded gets no
    // OnDeactivate. The successor is the top modal form, else the loaded owner, else the visible
    // form loaded last.
    activeForm_ = nullptr;
    Form* next = ModalForm();
    if (!next && form.Owner() && form.Owner()->IsLoaded()) next = form.Owner();
    if (!next) {
      for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if ((*it)->Visible()) {
          next = *it;
          break;
        }
      }
    }
    Activate(next);
  }
}

void Application::Activate(Form* form) {
  if (form == activeForm_) return;
  Form* old = activeForm_;
  activeForm_ = form;
  if (old) Raise(old->OnDeactivate);
  // The OnDeactivate handler may have activated yet another form; this one then gets no
  // OnActivate.
  if (form && activeForm_ == form) Raise(form->OnActivate);
}

void Application::DiscardDefaultInstance(std::type_index type) {
  auto found = defaultInstances_.find(type);
  if (found == defaultInstances_.end()) return;
  if (found->second->IsLoaded()) found->second->Unload();
  // The unload's handlers may have touched the table.
  found = defaultInstances_.find(type);
  if (found != defaultInstances_.end()) defaultInstances_.erase(found);
}

void Application::PopModal(Form& form) {
  modalForms_.erase(std::remove(modalForms_.begin(), modalForms_.end(), &form), modalForms_.end());
}

void Application::Reset() {
  // Moved out first, so that whatever runs while the instances are destroyed finds the table and
  // lists already empty; the second clear of forms_ drops forms added meanwhile.
  auto instances = std::move(defaultInstances_);
  defaultInstances_.clear();
  forms_.clear();
  modalForms_.clear();
  activeForm_ = nullptr;
  instances.clear();
  forms_.clear();
  title_ = hostTitle_;
  helpFile_.clear();
  major_ = 1;
  minor_ = 0;
  revision_ = 0;
  legalCopyright_.clear();
  mousePointer_ = 0;
  Pump().Reset();
  ResetPainting();
  Script().Clear();
  Records().Clear();
}

}  // namespace ui
