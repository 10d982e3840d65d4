#pragma once
// The PDF export and its settings windows join the program: called once at start-up (and by
// the test programs) before any document exports.
void registerpdfwindows();
