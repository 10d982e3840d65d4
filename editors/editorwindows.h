#pragma once
// Puts the windows of the editors library into the shell's window registry.

void registereditorwindows();
