#pragma once
// The calculation window and the analysis windows enter the shell's window registry.

void registeranalysiswindows();
