// IgnoringFailures: runs one step whose failure the caller ignores, so that the steps after it
// still run (shutdown, the editor-launch timer).
#pragma once

#include <exception>

namespace designer {

template <class Step>
void IgnoringFailures(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace designer
