#pragma once
// The game's component types as scene and template files name them, with the
// fields the files set. With the bootstrap: it names classes of every folder.
// Calling it again is harmless.
void RegisterGameFileTypes();
