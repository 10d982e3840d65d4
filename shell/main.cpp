/*
 * Starts the program: installs assertion logging, registers the ticket and PDF windows, then hands
 * control to wxWidgets with a PoolsApp instance.
 */
#include "asserthandler.h"
#include "pdfwindows.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registerpdfwindows();
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
