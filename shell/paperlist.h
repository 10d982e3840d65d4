#pragma once
// The program's own list of paper sizes: the PDF settings and the configuration name papers by
// these ids. The ids are ours and collide with wx's paper enumeration, so they never meet it.

#include "plaingeometry.h"

#include <wx/string.h>

struct PaperEntry {
    int iId;              // 1..32
    int iCode;            // the paper code of this size on other systems; 200 and above are ours
    const wxChar* szName; // shown as it is, never translated
    int iWidth;           // tenths of a millimetre
    int iHeight;
};

constexpr int PAPER_COUNT = 32;
extern const PaperEntry g_aPaperList[PAPER_COUNT];

// The id of the paper of exactly this size in tenths of a millimetre, or 0 when none has it.
int findpaperid(const PlainSize& size);
// Width and height of a paper id in tenths of a millimetre; (0, 0) for an unknown id.
PlainSize getpapersize(int id);
