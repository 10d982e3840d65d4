#pragma once
// Whether the list of a drop-down control is shown: Escape then closes only the list.

class wxChoice;

bool isdroppeddown(const wxChoice* choice);
