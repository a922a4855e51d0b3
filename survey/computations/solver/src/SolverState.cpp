// The station solver's process-wide state.
#include "survey/solver/SolverState.h"

namespace survey::StationSolver {

namespace {
SolverState state;
}  // namespace

SolverState& State() {
  return state;
}

void ResetSolverState() {
  state = SolverState{};
}

}  // namespace survey::StationSolver
