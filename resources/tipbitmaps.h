#pragma once
// The 130 tip pictures of the coloured representation, drawn at build time by maketipbitmaps:
// index 65 x style + 13 x state + symbol, named "tip" + symbol + state ending + style ending
// ("tip1v" .. "tip7jv" for style 0, "tip1" .. "tip7j" for style 1).

struct NamedTipPicture {
    const char* name;
    const char* const* xpm;
};

extern const NamedTipPicture g_aTipPictures[130];
