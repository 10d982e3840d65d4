#pragma once
// Printing through the desktop's print dialog. A print to GTK's file printer is saved as every file
// of the program is: GTK writes it into a temporary file, and the safe file writer puts that in
// the place of the file chosen in the dialog. A write-protected file stays as it is, a full disk
// leaves the old file whole, and the message names the file and the cause. Every other printer
// prints as GTK has it.

#include <functional>

class wxWindow;

// Runs `print`, which shows the print dialog and prints, and saves a print to a file. False when
// nothing was printed or the file could not be saved; the user was told why over `parent`.
bool printsafely(wxWindow* parent, const std::function<bool()>& print);
