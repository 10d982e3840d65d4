#pragma once
// The little face that plays while a calculation runs: eight pictures of 15 x 15 pixels shown
// 0.3 s each, looping, made as an animated GIF in memory.

#include <wx/animate.h>

#include <vector>

// The animated GIF; empty when it could not be made.
const std::vector<char>& smileygif();

// The animation, loaded from the GIF; false when it could not be made or read.
bool loadsmileyanimation(wxAnimation& animation);
