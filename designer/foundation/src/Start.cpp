/*
 * Holds the program-wide state in one object made on first use; Reset assigns over it, so
 * references stay valid.
 */
#include "foundation/Start.h"

#include "foundation/DatasetManager.h"
#include "foundation/IVxObjApp.h"
#include "foundation/RegObject.h"

namespace designer::Start {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

void Reset() {
  Program() = ProgramState{};
}

}  // namespace designer::Start
