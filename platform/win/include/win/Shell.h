// Shell: opening web links, calling help and browsing for a folder. Nothing is launched and no
// dialog shows: calls are recorded in Services for tests to read, and folder choices come from
// answers a test queues there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"
#include "win/WindowMessages.h"

namespace win {

struct ShellCall {
  ShellCall() = default;
  ShellCall(std::string kind, std::string target, UINT command, uint64_t data,
            std::vector<DWORD> ids = {})
      : kind(std::move(kind)),
        target(std::move(target)),
        command(command),
        data(data),
        ids(std::move(ids)) {}
  std::string kind;    // "open", "htmlhelp" or "winhelp"
  std::string target;  // the address or the help file
  UINT command = 0;
  uint64_t data = 0;  // context id (or other command data)
  // HELP_CONTEXTMENU and HELP_WM_HELP: the pairs (control id, context id) ended by (0, 0).
  std::vector<DWORD> ids;
  bool operator==(const ShellCall&) const = default;
};

// Opens an absolute http or https address. Other text (a program path, a document) is not
// opened, since the address may come from a settings hive: the result is false and no call is
// recorded.
bool ShellOpenUrl(const std::string& url);

inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
void HtmlHelp(const std::string& helpFile, UINT command, uint64_t data);

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_CONTEXTMENU = 0x000A;
inline constexpr UINT HELP_WM_HELP = 0x000C;
void WinHelp(const std::string& helpFile, UINT command, uint64_t data);
// Context help of the clicked control (HELP_CONTEXTMENU, HELP_WM_HELP): `context` is the help
// it shows, found in the pairs (control id, context id) ended by (0, 0) that the window hands
// over, which are kept with the call.
void WinHelp(const std::string& helpFile, UINT command, uint64_t context, std::vector<DWORD> ids);

// The item of a special folder (CSIDL_DESKTOP 0, CSIDL_PERSONAL 5, CSIDL_DRIVES 17, ... up to
// CSIDL_CDBURN_AREA 0x3B); none for another number. The item is the folder's number.
std::optional<int> SHGetSpecialFolderLocation(HWND owner, int folder);
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_DRIVES = 0x0011;

// The folder browser's flags that change what a person sees.
inline constexpr UINT BIF_EDITBOX = 0x0010;             // a box to type the folder in
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;      // with a button that makes a new folder
inline constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;   // without it, in the new style
inline constexpr UINT BIF_BROWSEINCLUDEFILES = 0x4000;  // files may be chosen too

// The shell folder browser. A request records its root item (none: the browser's default root,
// the desktop), title, flags and owner window; the answer is the next queued one, or a cancel
// when none is queued.
struct FolderBrowseRequest {
  std::optional<int> root;
  std::string title;
  UINT flags = 0;
  HWND owner = 0;
  bool operator==(const FolderBrowseRequest&) const = default;
};
struct FolderBrowseAnswer {
  enum class Kind { Cancel, Folder, VirtualItem } kind = Kind::Cancel;
  std::string path;  // for Folder
};
FolderBrowseAnswer BrowseForFolder(const FolderBrowseRequest& request);
// Where no answer is queued, a hook (a display) may answer as the person; its nullopt is a
// cancel. Process-wide, unlike the queued answers; an empty hook removes it.
using FolderBrowserHook =
    std::function<std::optional<FolderBrowseAnswer>(const FolderBrowseRequest& request)>;
void SetFolderBrowserHook(FolderBrowserHook hook);

}  // namespace win
