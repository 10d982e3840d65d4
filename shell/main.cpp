#include "asserthandler.h"
#include "editorwindows.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registereditorwindows();
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
