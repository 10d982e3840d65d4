#pragma once
// Puts the windows of the ticket library into the shell's window registry.

void registerticketwindows();
