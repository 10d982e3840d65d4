#include "asserthandler.h"
#include "conditionswindows.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registerconditionswindows();
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
