#pragma once
// The error sound for refused input and a busy program. It never waits for the sound to end.

void bell();
// How often bell() was called in this process; tests read it.
int bellcount();
