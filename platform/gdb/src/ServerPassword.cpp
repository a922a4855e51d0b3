/*
 * Keeps one shared source in a function-local static, built at first use, which setting replaces
 * outright.
 */
#include "gdb/ServerPassword.h"

#include <utility>

namespace gdb {
namespace {

ServerPasswordSource& Source() {
  static ServerPasswordSource source;
  return source;
}

}  // namespace

void SetServerPasswordSource(ServerPasswordSource source) {
  Source() = std::move(source);
}

const ServerPasswordSource& CurrentServerPasswordSource() {
  return Source();
}

}  // namespace gdb
