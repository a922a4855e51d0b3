/*
 * Looks up text in a string table module by number and puts it, and fonts that suit the code page,
 * into controls. LoadResStrings walks a container and hands each control to LoadControl, which
 * asks Replacement whether a property holds a string number. SetProperFonts fills the cached
 * locale_ and codePage_ before SetFont reads codePage_, then calls itself for contained controls.
 * These two and the text lookups hold a PendingErrorKeeper so that swallowed failures don't
 * disturb the caller's error, while GetResPicture and GetResData report an error of their own.
 */
#include "foundation/Resource.h"

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/CursorPicture.h"
#include "ui/Form.h"
#include "ui/ListControl.h"
#include "ui/ListView.h"
#include "ui/SSTab.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Toolbar.h"
#include "ui/TreeView.h"
#include "ui/UserControl.h"
#include "win/Locale.h"

namespace designer {

namespace {

// Keeps the caller's pending error information across a call and puts it back at the end.
class PendingErrorKeeper {
 public:
  // GetErrorInfo takes the error object off the thread, so the guarded call starts with none
  // pending.
  PendingErrorKeeper() { GetErrorInfo(0, info_.ReleaseAndGetAddressOf()); }
  ~PendingErrorKeeper() {
    if (info_) SetErrorInfo(0, info_.Get());
  }
  PendingErrorKeeper(const PendingErrorKeeper&) = delete;
  PendingErrorKeeper& operator=(const PendingErrorKeeper&) = delete;

 private:
  com::ComPtr<IErrorInfo> info_;
};

// Works in place from left to right and resumes after the inserted text, so a replacement that
// contains the searched text is not expanded again: "a" to "aa" turns "aba" into "aabaa" and
// stops.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // An empty search text is found at every position, so the loop would never end.
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// A bar in a resource string stands for a line break: "One|Two" becomes two lines.
std::string WithLineBreaks(std::string text) {
  ReplaceAll(text, "|", "\r\n");
  return text;
}

// Resource loading failures are the runtime's: error 326 names the missing identifier.
com::ComError ResourceNotFound(const com::Variant& id) {
  // Stays empty when the identifier has no text form, so the not-found error can still be built.
  std::string name;
  try {
    name = com::ToText(id);
  } catch (const com::ComError&) {
  }
  return com::ComError(com::VbErrorNumber(326),
                       "Resource with identifier '" + name + "' not found");
}

// Primary language English with sub-languages 1 to 13: windows keep their fonts.
bool IsEnglishLocale(win::LCID lcid) {
  // Each value is 9 plus 1024 times the sub-language: 1033 is 9 + 1 * 1024 and 13321 is 9 + 13 *
  // 1024. The whole number is compared, so a locale with further bits set does not match.
  for (win::LCID english : {1033u, 2057u, 3081u, 4105u, 5129u, 6153u, 7177u, 8201u, 9225u, 10249u,
                            11273u, 12297u, 13321u}) {
    if (lcid == english) return true;
  }
  return false;
}

// One row ties a code page to the character set and face that SetFont applies; a code page may
// have one row at most, because a later duplicate would win there.
struct CodePageFont {
  LONG codePage;
  int16_t charset;
  const char* face;  // null: the face is emptied and the size kept
};

// Far-eastern faces: MS P Gothic, SimSun, Gulim, PMingLiU, in their own scripts.
constexpr CodePageFont kCodePageFonts[] = {
    {874, 222, nullptr},
    {932, 128, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"},
    {936, 134, "\u5B8B\u4F53"},
    {949, 129, "\uAD74\uB9BC"},
    {950, 136, "\u65B0\u7D30\u660E\u9AD4"},
    {1250, 238, nullptr},
    {1251, 204, nullptr},
    {1252, 0, nullptr},
    {1253, 161, nullptr},
    {1254, 162, nullptr},
    {1255, 177, nullptr},
    {1256, 178, nullptr},
    {1257, 186, nullptr},
    {1258, 163, nullptr},
};

// Windows and composite controls hold controls; their list of controls is flat.
bool IsContainer(const ui::Control& object) {
  return dynamic_cast<const ui::Form*>(&object) || dynamic_cast<const ui::UserControl*>(&object);
}

// Depth first, each child ahead of its own children: a frame holding a button, followed by a
// label, gives frame, button, label. The control itself is not added.
void AddDescendants(const ui::Control& control, std::vector<ui::Control*>& out) {
  for (ui::Control* child : control.Children()) {
    out.push_back(child);
    AddDescendants(*child, out);
  }
}

std::vector<ui::Control*> ControlsOf(const ui::Control& container) {
  if (auto* form = dynamic_cast<const ui::Form*>(&container)) return form->Controls();
  std::vector<ui::Control*> controls;
  AddDescendants(container, controls);
  return controls;
}

}  // namespace

// Handed out as ordinary text, so a gap in the table shows up on screen: 42 gives "! Missing
// string resource ID: 42".
std::string Resource::MissingText(LONG id) {
  return "! Missing string resource ID: " + std::to_string(id);
}

win::HMODULE Resource::Table() const {
  return win::GetModuleHandle(kStringTableModule);
}

std::string Resource::Text(LONG id) const {
  win::HMODULE table = Table();
  // The sign is tested before the cast, since -1 would turn into the identifier 4294967295.
  if (id < 0 || !win::HasString(table, static_cast<win::UINT>(id))) return MissingText(id);
  return WithLineBreaks(win::LoadString(table, static_cast<win::UINT>(id)));
}

HRESULT Resource::GetResString(LONG id, com::Bstr* text) {
  if (!text) return E_POINTER;
  PendingErrorKeeper keeper;
  *text = Text(id);
  return S_OK;
}

// The replacements alternate between marker and value. Because pairs run in order, "#0" with the
// pairs "#0" to "#1" and "#1" to "x" ends as "x".
HRESULT Resource::ResolveResString(LONG id, const std::vector<com::Variant>& replacements,
                                   com::Bstr* text) {
  if (!text) return E_POINTER;
  PendingErrorKeeper keeper;
  win::HMODULE table = Table();
  // A missing string still succeeds; its message is returned without any replacements.
  if (id < 0 || !win::HasString(table, static_cast<win::UINT>(id))) {
    *text = MissingText(id);
    return S_OK;
  }
  // Bars are converted before the pairs are applied, so a bar inside a replacement value stays a
  // bar.
  std::string result = WithLineBreaks(win::LoadString(table, static_cast<win::UINT>(id)));
  // Each pair acts on what the pairs before it left; an unpaired last argument is ignored.
  for (size_t i = 0; i + 1 < replacements.size(); i += 2) {
    // Both conversions finish before ReplaceAll starts, so a failing pair leaves the text
    // untouched.
    try {
      ReplaceAll(result, com::ToText(replacements[i]), com::ToText(replacements[i + 1]));
    } catch (const com::ComError&) {
      // A pair that has no text form is skipped.
    }
  }
  *text = result;
  return S_OK;
}

HRESULT Resource::rrsNewLine(com::Bstr* marker) {
  if (!marker) return E_POINTER;
  *marker = "|";
  return S_OK;
}

// One digit keeps any marker from being the start of another: replacing "#1" would also hit the
// front of "#10".
HRESULT Resource::rrsMacro(LONG n, com::Bstr* marker) {
  if (!marker) return E_POINTER;
  if (n < 0 || n > 9) return com::VbError(com::kVbInvalidProcedureCall).Report();
  *marker = "#" + std::to_string(n);
  return S_OK;
}

HRESULT Resource::GetCodePage(LONG* codePage) {
  if (!codePage) return E_POINTER;
  *codePage = static_cast<LONG>(win::AnsiCodePage(win::GetThreadLocale()));
  return S_OK;
}

// Turns a caption into a plain label by trimming spaces, resolving ampersands and, unless
// acceptElipsis is set, cutting a final "...". For example, " &Save && Close... " becomes "Save &
// Close".
HRESULT Resource::RemoveSpecialCharacters(const com::Bstr& text, VARIANT_BOOL acceptElipsis,
                                          com::Bstr* result) {
  if (!result) return E_POINTER;
  std::string value = text.str();
  size_t first = value.find_first_not_of(' ');
  // Text made only of spaces has no first character to start from, and substr would throw on npos.
  value = first == std::string::npos ? ""
                                     : value.substr(first, value.find_last_not_of(' ') - first + 1);
  // "&&" stands for a literal ampersand; every other "&" marks an accelerator.
  std::string stripped;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '&') {
      stripped += value[i];
    } else if (i + 1 < value.size() && value[i + 1] == '&') {
      stripped += '&';
      // Steps over the second ampersand of the pair so it is not read again: "&&&x" gives "&x".
      ++i;
    }
  }
  // Tested on the stripped text, and just three dots go: "Wait...." leaves "Wait.".
  if (!acceptElipsis && stripped.size() >= 3 && stripped.ends_with("..."))
    stripped.resize(stripped.size() - 3);
  *result = stripped;
  return S_OK;
}

// An empty result tells the caller to leave the property alone. With 42 in the table, "42" gives
// its text; without it, "42" gives the missing-string message or, if identifyMissingIds is false,
// nothing.
std::optional<std::string> Resource::Replacement(const std::string& value,
                                                 bool identifyMissingIds) const {
  // The property holds a string number; anything else stays as it is.
  LONG id = 0;
  try {
    // Any text that converts counts as a string number, so a caption meant to show a plain number
    // is looked up too.
    id = com::ToInt32(com::Variant(value));
  } catch (const com::ComError&) {
    return std::nullopt;
  }
  win::HMODULE table = Table();
  if (id >= 0 && win::HasString(table, static_cast<win::UINT>(id)))
    return WithLineBreaks(win::LoadString(table, static_cast<win::UINT>(id)));
  if (identifyMissingIds) return MissingText(id);
  return std::nullopt;
}

// Picks the properties to translate by class name. The reference casts throw if the name and the
// real type disagree, and LoadResStrings absorbs that by skipping the control.
void Resource::LoadControl(ui::Control& control, bool identifyMissingIds) {
  // The setter runs only when there is a new text, so other properties are not written at all. The
  // flag is a parameter because button menus need a different value from the rest.
  auto replace = [&](const std::string& value, auto&& set, bool identify) {
    if (auto text = Replacement(value, identify)) set(*text);
  };
  // Tooltips lose accelerators and a final ellipsis, so a resource "&Open..." shows as "Open".
  auto replaceToolTip = [&](const std::string& value, auto&& set) {
    replace(
        value,
        [&](const std::string& text) {
          com::Bstr plain;
          RemoveSpecialCharacters(com::Bstr(text), VARIANT_FALSE, &plain);
          set(plain.str());
        },
        identifyMissingIds);
  };
  auto controlToolTip = [&] {
    replaceToolTip(control.ToolTipText(), [&](std::string text) { control.SetToolTipText(text); });
  };
  const std::string_view kind = control.ClassName();
  if (kind == "TextBox") {
    auto& box = dynamic_cast<ui::TextBox&>(control);
    replace(
        box.Text(), [&](std::string text) { box.SetText(text); }, identifyMissingIds);
    controlToolTip();
  } else if (kind == "ListBox" || kind == "ComboBox") {
    auto& list = dynamic_cast<ui::ListControl&>(control);
    // List entries count from 0, as do SSTab captions below.
    for (int32_t i = 0; i < list.ListCount(); ++i)
      replace(
          list.List(i), [&](std::string text) { list.SetList(i, text); }, identifyMissingIds);
    controlToolTip();
  } else if (kind == "ListView") {
    auto& items = dynamic_cast<ui::ListView&>(control).Items();
    // The item, node, button and tab collections count from 1, so the loop includes Count()
    // itself.
    for (int32_t i = 1; i <= items.Count(); ++i) {
      ui::ListItem& item = items.Item(i);
      replace(
          item.Text(), [&](std::string text) { item.SetText(text); }, identifyMissingIds);
      replaceToolTip(item.ToolTipText(), [&](std::string text) { item.SetToolTipText(text); });
    }
  } else if (kind == "TreeView") {
    auto& nodes = dynamic_cast<ui::TreeView&>(control).Nodes();
    for (int32_t i = 1; i <= nodes.Count(); ++i) {
      ui::Node& node = nodes.Item(i);
      replace(
          node.Text(), [&](std::string text) { node.SetText(text); }, identifyMissingIds);
    }
  } else if (kind == "Toolbar") {
    auto& buttons = dynamic_cast<ui::Toolbar&>(control).Buttons();
    for (int32_t i = 1; i <= buttons.Count(); ++i) {
      ui::ToolbarButton& button = buttons.Item(i);
      replace(
          button.Caption(), [&](std::string text) { button.SetCaption(text); }, identifyMissingIds);
      replaceToolTip(button.ToolTipText(), [&](std::string text) { button.SetToolTipText(text); });
      // Button menus are always loaded directly: a missing number stays.
      for (std::string& menu : button.ButtonMenus())
        replace(
            menu, [&](std::string text) { menu = text; }, false);
    }
  } else if (kind == "TabStrip") {
    auto& tabs = dynamic_cast<ui::TabStrip&>(control).TabList();
    for (int32_t i = 1; i <= tabs.Count(); ++i) {
      ui::Tab& tab = tabs.Item(i);
      replace(
          tab.Caption(), [&](std::string text) { tab.SetCaption(text); }, identifyMissingIds);
    }
  } else if (kind == "SSTab") {
    auto& tabs = dynamic_cast<ui::SSTab&>(control);
    for (int16_t i = 0; i < tabs.Tabs(); ++i) {
      replace(
          tabs.TabCaption(i), [&](std::string text) { tabs.SetTabCaption(i, text); },
          identifyMissingIds);
    }
  } else {
    replace(
        control.Caption(), [&](std::string text) { control.SetCaption(text); }, identifyMissingIds);
    controlToolTip();
  }
}

HRESULT Resource::LoadResStrings(ui::Control* object, VARIANT_BOOL identifyMissingIds) {
  // Reported before the keeper exists; its destructor could otherwise put an older pending error
  // back over this one.
  if (!object) return com::VbError(com::kVbObjectNotSet).Report();
  PendingErrorKeeper keeper;
  const bool identify = identifyMissingIds != VARIANT_FALSE;
  // Each replacement that fails is skipped and the next one runs.
  auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  // One guard spans a whole LoadControl call, so a failure in one list item leaves that control's
  // later items unchanged and work resumes with the next control. The result is S_OK either way.
  if (IsContainer(*object)) {
    // A container gets its caption here and does not pass through LoadControl, so its tooltip is
    // not translated.
    guarded([&] {
      if (auto text = Replacement(object->Caption(), identify)) object->SetCaption(*text);
    });
    for (ui::Control* control : ControlsOf(*object))
      guarded([&] { LoadControl(*control, identify); });
  } else {
    guarded([&] { LoadControl(*object, identify); });
  }
  return S_OK;
}

// Changes a copy of the current font, so its other attributes carry over. On code page 932 a size
// 8 font gets character set 128, the Japanese face and size 9; on 1252 it gets character set 0, an
// emptied face and keeps size 8.
void Resource::SetFont(ui::Control& control) {
  ui::StdFont font = control.Font();
  const CodePageFont* entry = nullptr;
  for (const CodePageFont& candidate : kCodePageFonts) {
    if (candidate.codePage == codePage_) entry = &candidate;
  }
  // The character set goes first, then the face.
  font.charset = entry ? entry->charset : 1;
  font.name = entry && entry->face ? entry->face : "";
  // Only rows that name a face raise the size to 9; larger sizes are kept.
  if (entry && entry->face && font.size < 9) font.size = 9;
  control.SetFont(font);
}

// Applies the font to the object, then to its controls. A control inside a nested container may be
// reached more than once, which is harmless because SetFont gives the same result again.
HRESULT Resource::SetProperFonts(ui::Control* object, VARIANT_BOOL forceSettingEnglishFonts,
                                 VARIANT_BOOL rereadCodePage) {
  if (!object) return S_OK;
  PendingErrorKeeper keeper;
  if (forceSettingEnglishFonts == VARIANT_FALSE) {
    // Zero means not read yet; afterwards the cached value serves until a reread is asked for.
    if (locale_ == 0 || rereadCodePage != VARIANT_FALSE) locale_ = win::GetThreadLocale();
    // Leaves before the code page is read or any font is touched. Forcing skips this test.
    if (IsEnglishLocale(locale_)) return S_OK;
  }
  // Has to come before SetFont, which picks its table row by codePage_.
  if (codePage_ == 0 || rereadCodePage != VARIANT_FALSE) GetCodePage(&codePage_);
  try {
    SetFont(*object);
  } catch (const std::exception&) {
  }
  // The multiple-document parent is not descended into.
  if (IsContainer(*object) && object->ClassName() != "MDIForm") {
    // The children are called without a reread, since the values were refreshed above for the
    // whole walk.
    for (ui::Control* control : ControlsOf(*object))
      SetProperFonts(control, forceSettingEnglishFonts, VARIANT_FALSE);
  }
  return S_OK;
}

// The output is cleared first, so a caller that gets error 326 also finds a null picture.
HRESULT Resource::GetResPicture(const com::Variant& id, int16_t resourceType, IUnknown** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  // The program's only pictures are the cursors of its cursor tools.
  constexpr int16_t kCursorResource = 2;
  // Cursors are found by name, so a numeric identifier goes straight to the not-found error.
  if (resourceType == kCursorResource && id.vt == VT_BSTR) {
    // An unknown name falls through to the error; for a known one, Detach passes the reference on
    // to the caller.
    if (auto cursor = CursorPicture::Find(com::ToText(id))) {
      *picture = cursor.Detach();
      return S_OK;
    }
  }
  return ResourceNotFound(id).Report();
}

// No identifier resolves here: given a valid pointer, each call reports error 326 and leaves *data
// unwritten.
HRESULT Resource::GetResData(const com::Variant& id, const com::Variant& /*dataType*/,
                             com::Variant* data) {
  if (!data) return E_POINTER;
  return ResourceNotFound(id).Report();
}

}  // namespace designer
