#include "pdfwindows.h"

#include "pdfexport.h"
#include "poolsdocument.h"

void registerpdfwindows() {
    setpdfexporter(exportpoolspdf);
}
