#include "analysiswindows.h"
#include "asserthandler.h"
#include "poolsapp.h"
#include "ticketwindows.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    installassertionlogging();
    registerticketwindows();
    registeranalysiswindows();
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
