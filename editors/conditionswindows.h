#pragma once
// Puts the conditions windows, of a document and of the defaults, into the shell's window
// registry.

void registerconditionswindows();
