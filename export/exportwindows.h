#pragma once
// Puts the windows of the exports into the shell's window registry.

void registerexportwindows();
