/*
 * Lets clients hook single messages of a window and run before, instead of or after the window's
 * own handling. AttachMessage and DetachMessage maintain a shared table keyed by window and
 * message, RouteThroughHooks looks a message up there and calls its clients, and ForgetHooksOf
 * clears a window's entries. Clients are held as plain pointers, so a client must be detached, or
 * its window's hooks forgotten, before it is destroyed.
 */
#include "ui/Subclassing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "SubclassHooks.h"
#include "com/ComError.h"
#include "com/HResult.h"
#include "ui/Control.h"
#include "ui/Recorder.h"
#include "win/ErrorCodes.h"

namespace ui {
namespace {

using HookKey = std::pair<win::HWND, win::UINT>;

// Clients per window and message, in attach order.
std::map<HookKey, std::vector<ISubclass*>>& Hooks() {
  // Never deleted, so the table can still be used by windows destroyed during program exit.
  static auto* hooks = new std::map<HookKey, std::vector<ISubclass*>>;
  return *hooks;
}

win::UINT& CurrentMessageSlot() {
  static win::UINT current = 0;
  return current;
}

bool IsAttached(ISubclass* client, const HookKey& key) {
  const auto found = Hooks().find(key);
  return found != Hooks().end() &&
         std::find(found->second.begin(), found->second.end(), client) != found->second.end();
}

// The message being processed, for as long as it is (messages nest: a client may send one).
class CurrentMessageScope {
 public:
  explicit CurrentMessageScope(win::UINT message)
      : saved_(std::exchange(CurrentMessageSlot(), message)) {}
  // Restores the outer message even when a client throws.
  ~CurrentMessageScope() { CurrentMessageSlot() = saved_; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  win::UINT saved_;
};

}  // namespace

void AttachMessage(ISubclass& client, win::HWND window, win::UINT message) {
  if (!ControlFromHandle(window)) {
    const win::LONG code = win::ERROR_INVALID_WINDOW_HANDLE;
    throw com::ComError(HRESULT_FROM_WIN32(static_cast<uint32_t>(code)),
                        win::FormatMessageText(code), "SSubTimer.AttachMessage");
  }
  // Recorded before the duplicate test, so a repeated attach is logged though the client is listed
  // once. An attach to an unknown window throws above and is not logged.
  Records().subclassCalls.push_back({SubclassCall::Kind::Attach, window, message});
  std::vector<ISubclass*>& clients = Hooks()[{window, message}];
  if (std::find(clients.begin(), clients.end(), &client) == clients.end())
    clients.push_back(&client);
}

void DetachMessage(ISubclass& client, win::HWND window, win::UINT message) {
  // Logged even when the client was not attached.
  Records().subclassCalls.push_back({SubclassCall::Kind::Detach, window, message});
  const auto found = Hooks().find({window, message});
  if (found == Hooks().end()) return;
  std::erase(found->second, &client);
  // Dropping the empty entry lets RouteThroughHooks go straight to the window's own handling
  // again.
  if (found->second.empty()) Hooks().erase(found);
}

win::UINT CurrentMessage() {
  return CurrentMessageSlot();
}

win::LRESULT RouteThroughHooks(win::HWND window, win::UINT message, win::WPARAM wParam,
                               win::LPARAM lParam,
                               const std::function<win::LRESULT()>& ownHandling) {
  const HookKey key{window, message};
  const auto found = Hooks().find(key);
  if (found == Hooks().end()) return ownHandling();

  CurrentMessageScope scope(message);
  // A client may detach itself or another while it is called (WM_DESTROY): each is called only
  // while it is still attached.
  const std::vector<ISubclass*> clients = found->second;
  // Each client is asked for its response once, before any WindowProc call, so a change made
  // midway does not move it to another phase of this message.
  std::vector<std::pair<ISubclass*, int32_t>> responses;
  for (ISubclass* client : clients) {
    if (IsAttached(client, key)) responses.emplace_back(client, client->MsgResponse());
  }
  // Calls the clients of one response; the last one's answer, none when none was called.
  auto call = [&](int32_t response) {
    std::optional<win::LRESULT> answer;
    for (const auto& [client, clientResponse] : responses) {
      if (clientResponse == response && IsAttached(client, key))
        answer = client->WindowProc(window, message, wParam, lParam);
    }
    return answer;
  };
  call(emrPreprocess);
  const std::optional<win::LRESULT> consumed = call(emrConsume);
  // A consuming client replaces the window's own handling. If two consume and answer 5 and 7, both
  // are called and the result is 7. The answers of the other two phases are dropped.
  const win::LRESULT result = consumed ? *consumed : ownHandling();
  call(emrPostProcess);
  return result;
}

void ForgetHooksOf(win::HWND window) {
  std::erase_if(Hooks(), [window](const auto& entry) { return entry.first.first == window; });
}

}  // namespace ui
