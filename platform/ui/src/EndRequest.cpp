/*
 * Keeps one program-wide handler and runs it whenever RunEndRequestHandler finds an end requested.
 * It stays set afterwards, so a later call can run it again.
 */
#include "ui/EndRequest.h"

#include <utility>

#include "win/EndSignals.h"

namespace ui {
namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void SetEndRequestHandler(std::function<void()> handler) {
  Handler() = std::move(handler);
}

void RunEndRequestHandler() {
  if (win::EndRequested() && Handler()) Handler()();
}

}  // namespace ui
