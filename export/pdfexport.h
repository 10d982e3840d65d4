#pragma once
// The PDF report of a pools document: builds the PDF document on the document's settings,
// writes the chosen sections, saves it into the stream and tells the user the outcome in one
// message box and one line of the session log.

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>

class PoolsDocument;
class PoolsPdfDocument;
class wxWindow;

// The PDF document of an export on the document's settings, with its first page started.
std::unique_ptr<PoolsPdfDocument> createpoolspdf(PoolsDocument& document);

// False only when the page is too small for the lines (the settings are then shown again);
// true after success, after a cancel and after a write error.
bool exportpoolspdf(PoolsDocument& document, const wxString& path, wxOutputStream& stream,
                    wxWindow* parent);

// The hint of every message about a page that is too small.
wxString pdftoosmallhint();
