/*
 * Keeps a row of buttons laid out from left to right and plays the user's clicks on them. No
 * button stores its position: hit testing, drop-down points, the ideal width and the overflow list
 * add up ButtonWidth over the list, so a change to one button moves the ones after it. A user
 * action is first checked for reachability, then changes the checked state, then raises the event,
 * and last sends the button's command to the container. Measures are in twips unless a name says
 * pixels.
 */
#include "ui/Toolbar.h"

#include "ui/Display.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/ImageList.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowTextWriter.h"
#include "win/Resources.h"
#include "win/Screen.h"

namespace ui {

namespace {

constexpr int32_t kButtonPixels = 23;
constexpr int32_t kSeparatorPixels = 8;
constexpr int32_t kCaptionPaddingPixels = 16;
constexpr int32_t kPicturePixels = 16;
constexpr int32_t kArrowPixels = 12;

}  // namespace

Toolbar::Toolbar(Control& container, std::string name) : Control(container, name), buttons_(name) {
  SetTabStop(false);
  Move(0, 0, 4800, kButtonHeightPixels * win::TwipsPerPixelY());
}

// Inserts at 0, the same position the other overload uses when it gets no button to stand before.
ToolbarButton& Toolbar::AddButton(std::string toolTipText, std::string image, std::string caption,
                                  int32_t style, com::Variant itemData, std::string description,
                                  std::string key) {
  ToolbarButton& button =
      buttons_.Insert(0, std::move(key), std::make_unique<ToolbarButton>(caption, style));
  button.SetToolTipText(std::move(toolTipText));
  button.SetImage(std::move(image));
  button.SetItemData(std::move(itemData));
  button.SetDescription(std::move(description));
  return button;
}

ToolbarButton& Toolbar::AddButton(std::string toolTipText, int16_t image,
                                  const com::Variant& before, int16_t width, std::string caption,
                                  int32_t style, com::Variant itemData, std::string description,
                                  std::string key) {
  // Checked before the insert, so a refused width leaves the list unchanged. Zero is allowed and
  // means that ButtonWidth works out the width itself.
  if (width < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  int32_t at = 0;
  if (!before.IsMissing() && !before.IsEmpty()) {
    // A string is taken as the key of an existing button and turned into its position; any other
    // value is converted to a position directly.
    at = before.vt == VT_BSTR ? buttons_.Item(com::ToText(before)).Index() : com::ToInt32(before);
  }
  ToolbarButton& button =
      buttons_.Insert(at, std::move(key), std::make_unique<ToolbarButton>(caption, style));
  button.SetToolTipText(std::move(toolTipText));
  button.SetImageIndex(image);
  button.SetFixedWidth(width);
  button.SetItemData(std::move(itemData));
  button.SetDescription(std::move(description));
  return button;
}

void Toolbar::CreateToolbar(int32_t buttonSize, bool, bool, bool) {
  // Throws before either field is set, so a refused size leaves the earlier state in place.
  if (buttonSize <= 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  buttonSize_ = buttonSize;
  created_ = true;
}

ToolbarButton& Toolbar::AddControl(Control& control, std::string description, std::string key) {
  ToolbarButton& button =
      AddButton({}, {}, {}, 0, com::Variant::Missing(), std::move(description), std::move(key));
  button.SetHostedControl(&control);
  control.SetContainer(*this);
  // The place is worked out once, from the buttons that stand before this one. Two plain buttons
  // at 15 twips per pixel put the control at 2 * 23 * 15 = 690. Later changes to those buttons
  // don't move it from here.
  control.Move(ButtonLeft(button), 0);
  return button;
}

// Positions count from 1, which leaves 0 free to mean that no button has the key.
int32_t Toolbar::ButtonIndex(std::string_view key) const {
  const ToolbarButton* button = buttons_.Find(key);
  return button ? button->Index() : 0;
}

bool Toolbar::LoadToolBar(win::HMODULE module, win::UINT id) {
  const win::ToolbarResource* resource = win::FindToolbar(module, id);
  // The old buttons are cleared only after the resource is found, so a failed load keeps them.
  if (!resource) return false;
  buttons_.Clear();
  int32_t picture = 0;
  for (const win::UINT command : resource->commands) {
    if (command == 0) {
      AddButton({}, {}, {}, tbrSeparator);
      continue;
    }
    ToolbarButton& button = AddButton(win::LoadString(module, command));
    button.SetCommandId(command);
    // Separators have no picture, so the counter moves only for real commands: the commands 10, 0,
    // 11 get picture 0, none, and picture 1.
    button.SetImageIndex(picture++);
  }
  return true;
}

// An id of 0 stands for a button without a command, so asking for it finds nothing.
ToolbarButton* Toolbar::ButtonOfCommand(win::UINT id) const {
  for (const auto& button : buttons_)
    if (id != 0 && button->CommandId() == id) return button.get();
  return nullptr;
}

// Takes twips from the toolbar's own corner. Each button owns its left edge but not its right one,
// so a point on a shared edge belongs to the later button. Hidden buttons are 0 wide and can't be
// hit.
ToolbarButton* Toolbar::HitTest(int32_t x, int32_t y) const {
  if (y < 0 || y >= ButtonHeight()) return nullptr;
  int32_t left = 0;
  for (const auto& button : buttons_) {
    const int32_t width = ButtonWidth(*button);
    if (x >= left && x < left + width) return button.get();
    left += width;
  }
  return nullptr;
}

// The first rule that applies decides: hidden, hosted control, fixed width, separator, caption,
// plain button. A hosted control's width is already in twips and returns early; the rest is summed
// in pixels and converted at the end. At 15 twips per pixel, a 600 twip caption with a picture and
// an arrow gives 40 + 16 + 16 + 12 = 84 pixels, or 1260 twips.
int32_t Toolbar::ButtonWidth(const ToolbarButton& button) const {
  if (!button.Visible()) return 0;
  if (button.HostedControl()) return button.HostedControl()->Width();
  int32_t pixels = kButtonPixels;
  if (button.FixedWidth() > 0) {
    pixels = button.FixedWidth();
  } else if (button.Style() & tbrSeparator) {
    pixels = kSeparatorPixels;
  } else if (!button.Caption().empty()) {
    pixels = TextWidth(button.Caption()) / win::TwipsPerPixelX() + kCaptionPaddingPixels +
             (button.HasPicture() ? kPicturePixels : 0);
  }
  if (button.Style() & tbrDropDown) pixels += kArrowPixels;
  return pixels * win::TwipsPerPixelX();
}

// Finds the button by address, not by key. One that isn't in the list yields the full width of the
// row.
int32_t Toolbar::ButtonLeft(const ToolbarButton& button) const {
  int32_t left = 0;
  for (const auto& other : buttons_) {
    if (other.get() == &button) break;
    left += ButtonWidth(*other);
  }
  return left;
}

int32_t Toolbar::ButtonHeight() const {
  return kButtonHeightPixels * win::TwipsPerPixelY();
}

// The lower left corner of the button in the container's coordinates, since the toolbar's own
// offset is added.
std::pair<int32_t, int32_t> Toolbar::DropDownPoint(const ToolbarButton& button) const {
  return {Left() + ButtonLeft(button), Top() + ButtonHeight()};
}

int32_t Toolbar::IdealWidth() const {
  int32_t width = 0;
  for (const auto& button : buttons_) width += ButtonWidth(*button);
  return width;
}

std::vector<ToolbarButton*> Toolbar::OverflowButtons() const {
  std::vector<ToolbarButton*> overflow;
  int32_t right = 0;
  for (const auto& button : buttons_) {
    right += ButtonWidth(*button);
    // A button overflows as soon as its right edge passes the toolbar's width, even if part of it
    // still shows. With a width of 1000 and three buttons of 345, the edges are 345, 690 and 1035,
    // so only the third is listed.
    if (right > Width() && button->Visible() && !(button->Style() & tbrSeparator) &&
        !button->HostedControl()) {
      overflow.push_back(button.get());
    }
  }
  return overflow;
}

ToolbarButton* Toolbar::ShowChevronMenu(int32_t x, int32_t y) {
  std::vector<ToolbarButton*> rows = OverflowButtons();
  PopupRecord record;
  record.menu = Name();
  record.x = x;
  record.y = y;
  ToolbarButton* chosen = nullptr;
  PopupRequest request{record.menu, {}, x, y, {}};
  for (const ToolbarButton* button : rows) {
    request.rows.push_back(button->Caption().empty() ? button->ToolTipText() : button->Caption());
    // The size is read after the push, so rows are numbered from 1, matching the i + 1 used when
    // the answer is compared below.
    request.states.push_back({static_cast<int32_t>(request.rows.size()), -1, button->Enabled(),
                              button->Checked(), true});
  }
  if (auto answer = TakePopupAnswer(request)) {
    record.answered = true;
    // An answer without a choice means the menu was dismissed: it counts as answered, but the loop
    // doesn't run.
    for (size_t i = 0; *answer && !chosen && i < rows.size(); ++i) {
      ToolbarButton& button = *rows[i];
      const std::string& caption =
          button.Caption().empty() ? button.ToolTipText() : button.Caption();
      if (ChoiceMatches(**answer, static_cast<int32_t>(i + 1), button.Key(), caption) &&
          button.Enabled()) {
        chosen = &button;
        record.chosen = static_cast<int32_t>(i + 1);
        record.chosenCaption = caption;
      }
    }
  }
  // Recorded before the click, so the record stands even when the click is refused and null is
  // returned.
  Records().popups.push_back(record);
  if (chosen && !UserClickButton(*chosen)) chosen = nullptr;
  return chosen;
}

bool Toolbar::Reachable(const ToolbarButton& button) const {
  return AcceptsInput() && button.Visible() && button.Enabled() &&
         !(button.Style() & tbrSeparator) && !button.HostedControl();
}

bool Toolbar::UserClickButton(ToolbarButton& button) {
  if (!Reachable(button)) return false;
  if (button.Style() & tbrCheck) {
    bool grouped = button.Style() & tbrGroup;
    if (grouped && button.Checked()) {
      // Pressing the pressed button of a group leaves it pressed.
    } else {
      button.SetChecked(!button.Checked());
    }
    if (grouped && button.Checked()) {
      // The group is the run of group buttons around this one.
      int32_t first = button.Index();
      while (first > 1 && (buttons_.Item(first - 1).Style() & tbrGroup)) --first;
      // Starts at the first button of the run and stops at the first one without the group style.
      // If buttons 2 to 4 are grouped and 4 is pressed, the walk back ends at 2, then 2 and 3 are
      // released and the loop stops at 5.
      for (int32_t i = first; i <= buttons_.Count(); ++i) {
        ToolbarButton& other = buttons_.Item(i);
        if (!(other.Style() & tbrGroup)) break;
        if (&other != &button) other.SetChecked(false);
      }
    }
  }
  // Raised after the checked states are settled, so handlers see the new state of the whole group.
  Raise(OnButtonClick, button);
  if (button.CommandId() != 0 && Container()) {
    Container()->HandleMessage(
        win::WM_COMMAND, win::MAKEWPARAM(static_cast<win::WORD>(button.CommandId()), 0), hWnd());
  }
  return true;
}

// Pressing the arrow raises only its own event; it neither toggles the button nor sends its
// command.
bool Toolbar::UserPressDropDown(ToolbarButton& button) {
  if (!Reachable(button) || !(button.Style() & tbrDropDown)) return false;
  Raise(OnDropDownPress, button);
  return true;
}

// Doesn't ask for an enabled button, so a disabled one is still highlighted.
bool Toolbar::UserHover(ToolbarButton& button) {
  if (!AcceptsInput() || !button.Visible()) return false;
  Raise(OnButtonHighlight, button);
  return true;
}

void Toolbar::Render(WindowTextWriter& out) const {
  for (const auto& button : buttons_) {
    if (!button->Visible()) continue;
    if (button->Style() & tbrSeparator) {
      out.Item("|");
      continue;
    }
    std::string line = !button->Key().empty()     ? button->Key()
                       : button->CommandId() != 0 ? std::to_string(button->CommandId())
                                                  : "button";
    if (button->HostedControl()) line += " hosts=" + button->HostedControl()->Name();
    if (!button->Caption().empty()) line += ' ' + WindowTextWriter::Quote(button->Caption());
    if (!button->Image().empty()) line += " image=" + button->Image();
    if (button->ImageIndex() >= 0) {
      // Image indexes count from 0 but the list's keys from 1, hence the + 1 below: index 0 shows
      // the first key. Without a list, or past its end, the bare number is written.
      const bool named = imageList_ && button->ImageIndex() < imageList_->ListImages().Count();
      line += " image=" + (named ? imageList_->KeyOfIndex(button->ImageIndex() + 1)
                                 : std::to_string(button->ImageIndex()));
    }
    if (button->Checked()) line += " checked";
    if (!button->Enabled()) line += " disabled";
    if (button->Style() & tbrDropDown) line += " dropdown";
    out.Item(line);
  }
}

}  // namespace ui
