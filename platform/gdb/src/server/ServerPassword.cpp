/*
 * Holds the program's one table of server passwords, by whom they are for, behind a single mutex.
 * ServerPasswordFor answers from the kept passwords first and asks the source only when nothing is
 * kept and the asking has not ended. KeepServerPassword then takes the outcome of the login:
 * success keeps the password, failure drops it. Ended askings are remembered only while a
 * ServerPasswordRound is alive.
 */
#include "gdb/ServerPassword.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace gdb {
namespace {

struct Passwords {
  std::mutex mutex;
  ServerPasswordSource source;
  std::map<std::string, std::string> kept;   // by whom
  int rounds = 0;                            // the rounds open, nested
  std::map<std::string, std::string> ended;  // why the asking ended, by whom, in the round

  // Overwrites the kept passwords before letting them go.
  void Forget() {
    for (auto& [whom, password] : kept) std::fill(password.begin(), password.end(), '\0');
    kept.clear();
  }
};

Passwords& Program() {
  static Passwords passwords;
  return passwords;
}

}  // namespace

void SetServerPasswordSource(ServerPasswordSource source) {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  // Passwords that came from the previous source go with it, so the new source is asked afresh.
  passwords.Forget();
  passwords.source = std::move(source);
}

bool HasServerPasswordSource() {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  return static_cast<bool>(passwords.source);
}

std::optional<std::string> ServerPasswordFor(const std::string& whom, const std::string& refused) {
  Passwords& passwords = Program();
  ServerPasswordSource source;
  {
    std::lock_guard lock(passwords.mutex);
    // A kept password wins without a look at `refused`. After a refused login, KeepServerPassword
    // with loggedIn false must come first, or the same password is returned again.
    if (auto found = passwords.kept.find(whom); found != passwords.kept.end()) return found->second;
    if (passwords.ended.count(whom)) return std::nullopt;
    source = passwords.source;
  }
  // Asked outside the lock: a person may take their time.
  return source ? source(whom, refused) : std::nullopt;
}

void KeepServerPassword(const std::string& whom, const std::string& password, bool loggedIn) {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  auto found = passwords.kept.find(whom);
  if (loggedIn) {
    // The first password kept for `whom` stays; a later success does not replace it.
    if (found == passwords.kept.end()) passwords.kept.emplace(whom, password);
    return;
  }
  if (found == passwords.kept.end()) return;
  std::fill(found->second.begin(), found->second.end(), '\0');
  passwords.kept.erase(found);
}

ServerPasswordRound::ServerPasswordRound() {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  ++passwords.rounds;
}

ServerPasswordRound::~ServerPasswordRound() {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  // Rounds nest: with two open, the inner one's end leaves 1 and keeps the reasons, and the outer
  // one's end clears them.
  if (--passwords.rounds == 0) passwords.ended.clear();
}

void EndServerPasswordAsking(const std::string& whom, const std::string& reason) {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  // Outside a round nothing is noted. Within one, emplace keeps the first reason given.
  if (passwords.rounds > 0) passwords.ended.emplace(whom, reason);
}

std::optional<std::string> ServerPasswordAskingEnded(const std::string& whom) {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  const auto found = passwords.ended.find(whom);
  return found == passwords.ended.end() ? std::nullopt : std::optional(found->second);
}

void RestartServerPasswordAsking() {
  Passwords& passwords = Program();
  std::lock_guard lock(passwords.mutex);
  passwords.ended.clear();
}

}  // namespace gdb
