#pragma once
// The page range of a print on GTK. The desktop's print dialog accepts "Pages" with an empty
// range; wx then hands GTK a print of no pages, which GTK refuses with a Gtk-CRITICAL and a
// warning. Such a print asks for nothing, so it ends quietly with nothing printed.

class wxPrintout;

// Called while the printout prepares, before the pages are counted: a print of an empty range
// is cancelled. Nothing for a preview, a range with pages, or where GTK is not the toolkit.
void cancelemptypagerange(wxPrintout& printout);
