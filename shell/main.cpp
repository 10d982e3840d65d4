#include "poolsapp.h"

#include <wx/init.h>

int main(int argc, char** argv) {
    wxApp::SetInstance(new PoolsApp);
    return wxEntry(argc, argv);
}
