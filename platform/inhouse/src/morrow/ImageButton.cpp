/*
 * Gives a button the picture that belongs to its numeric kind. Pictures go by a name built from
 * the kind, and the first SetButtonType call registers the artwork for the kinds in the table
 * under those names.
 */
#include <string>
#include <utility>

#include "morrow/Buttons.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Pictures.h"

namespace morrow {
namespace {

// The library's button images by kind, as the icon theme's standard actions.
constexpr std::pair<int32_t, const char*> kImageButtonIcons[] = {
    {0, "go-up"},
    {1, "go-down"},
    {5, "format-text-bold"},
    {6, "format-text-italic"},
    {7, "format-text-underline"},
    {8, "list-remove"},
    {9, "edit-copy"},
    {10, "edit-paste"},
    {11, "list-add"},
    {13, "zoom-original"},
    {29, "zoom-in"},
    {30, "zoom-out"},
    {31, "format-text-strikethrough"},
};

// Registration and lookup both take the name from here, so they agree: kind 5 gives
// "QwImageButton.5".
std::string ImageButtonPicture(int32_t kind) {
  return "QwImageButton." + std::to_string(kind);
}

void RegisterImageButtonArtwork() {
  // The initializer of a local static runs once, so later calls register nothing again.
  static const bool registered = [] {
    for (const auto& [kind, icon] : kImageButtonIcons)
      ui::RegisterPictureArtwork(ImageButtonPicture(kind), {icon, {}});
    return true;
  }();
  (void)registered;
}

}  // namespace

void QwImageButton::SetButtonType(int32_t kind) {
  kind_ = kind;
  RegisterImageButtonArtwork();
  // The text style buttons (bold, italic...) are push-like check boxes.
  if (auto* button = dynamic_cast<ui::CommandButton*>(button_)) {
    button->SetPicture(ImageButtonPicture(kind));
  } else if (auto* box = dynamic_cast<ui::CheckBox*>(button_)) {
    box->SetNamedPicture(ImageButtonPicture(kind));
  }
}

}  // namespace morrow
