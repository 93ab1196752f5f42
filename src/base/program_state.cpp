#include "base/program_state.h"

namespace {
ProgramState state;
}

ProgramState& State() { return state; }
void ResetProgramState() { state = ProgramState{}; }
