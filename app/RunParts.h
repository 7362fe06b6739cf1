#pragma once
// Pieces both front ends use the same way, so that a headless and a windowed run of
// the same options play and report the same game.
#include "engine/input/ScriptedInput.h"
#include "engine/scene/App.h"

namespace islehaul {

// Wires a timeline's actions that are not plain input: taps on UI buttons by path and
// the application's pause, resume and quit.
void ConnectScript(engine::ScriptedInput& script, engine::App& app);

// --dump-state: the JSON summary of the run and of every scene section, on stdout.
void PrintStateDump(engine::App& app);

}  // namespace islehaul
