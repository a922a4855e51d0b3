// Shell: recorded web links, help calls and scripted folder choices.
#include "win/Shell.h"

#include <utility>

#include "win/Services.h"
#include "win/Text.h"

namespace win {

bool ShellOpenUrl(const std::string& url) {
  const std::string lower = ToLower(url);
  const bool web = (lower.rfind("http://", 0) == 0 && lower.size() > 7) ||
                   (lower.rfind("https://", 0) == 0 && lower.size() > 8);
  if (!web || url.find_first_of(" \t\r\n\"") != std::string::npos) return false;
  // Nothing is launched; true means that the call was recorded.
  GetServices().shellCalls.push_back({"open", url, 0, 0});
  return true;
}

void HtmlHelp(const std::string& helpFile, UINT command, uint64_t data) {
  GetServices().shellCalls.push_back({"htmlhelp", helpFile, command, data});
}

void WinHelp(const std::string& helpFile, UINT command, uint64_t data) {
  GetServices().shellCalls.push_back({"winhelp", helpFile, command, data});
}

void WinHelp(const std::string& helpFile, UINT command, uint64_t context, std::vector<DWORD> ids) {
  GetServices().shellCalls.push_back({"winhelp", helpFile, command, context, std::move(ids)});
}

std::optional<int> SHGetSpecialFolderLocation(HWND, int folder) {
  constexpr int kLastSpecialFolder = 0x3B;
  // The folder number itself serves as the location, so one within the range comes straight back.
  if (folder < 0 || folder > kLastSpecialFolder) return std::nullopt;
  return folder;
}

namespace {

FolderBrowserHook& FolderBrowserHookSlot() {
  static FolderBrowserHook hook;
  return hook;
}

}  // namespace

void SetFolderBrowserHook(FolderBrowserHook hook) {
  FolderBrowserHookSlot() = std::move(hook);
}

FolderBrowseAnswer BrowseForFolder(const FolderBrowseRequest& request) {
  Services& services = GetServices();
  // Recorded before an answer is sought, so the request shows even when nothing answers it.
  services.folderBrowseRequests.push_back(request);
  // Scripted answers go first, taken from the front and used once each. The hook is asked only
  // when none is left, and a missing hook or an empty reply gives a default answer.
  if (services.folderBrowseAnswers.empty()) {
    const FolderBrowserHook& hook = FolderBrowserHookSlot();
    if (!hook) return {};
    return hook(request).value_or(FolderBrowseAnswer{});
  }
  FolderBrowseAnswer answer = services.folderBrowseAnswers.front();
  services.folderBrowseAnswers.erase(services.folderBrowseAnswers.begin());
  return answer;
}

}  // namespace win
