#include "asserthandler.h"
#include "exportwindows.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registerexportwindows();
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
