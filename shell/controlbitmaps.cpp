/*
 * Draws the pictures of the check box and the weight button from their resource names and caches
 * them. getcontrolbitmap looks a name up in a static map and calls draw only on a miss. draw reads
 * the name: "checked" or "unchecked" with an optional variant suffix goes to drawcheckbox, and
 * "weight_" with two digits and an optional "_mono" goes to drawweight. Any other name gets an
 * invalid bitmap.
 */
#include "controlbitmaps.h"

#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <map>

namespace {

// A box of 13 x 13 pixels; the variants differ in frame, ground and tick.
wxBitmap drawcheckbox(bool checked, const wxString& variant) {
    wxColour frame(64, 64, 64);
    wxColour ground(*wxWHITE);
    wxColour tick(*wxBLACK);
    // The bare "checked" and "unchecked" names pass an empty variant, which keeps the dark frame,
    // white ground and black tick.
    if (variant == wxT("focus")) {
        frame = wxColour(0, 90, 200);
    } else if (variant == wxT("selected")) {
        ground = wxColour(210, 210, 210);
    } else if (variant == wxT("disabled")) {
        frame = tick = wxColour(160, 160, 160);
        ground = wxColour(240, 240, 240);
    }
    wxBitmap bitmap(13, 13);
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(frame));
    dc.SetBrush(wxBrush(ground));
    dc.DrawRectangle(0, 0, 13, 13);
    if (checked) {
        dc.SetPen(wxPen(tick, 2));
        const wxPoint points[] = {{3, 6}, {5, 9}, {10, 3}};
        dc.DrawLines(3, points);
    }
    // The bitmap is released from the memory DC before it is returned, so it can be used
    // elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Ten cells in a row, the first `weight` of them filled.
wxBitmap drawweight(int weight, bool mono) {
    const wxColour filled = mono ? wxColour(150, 150, 150) : wxColour(40, 160, 40);
    const wxColour empty = mono ? wxColour(235, 235, 235) : wxColour(225, 240, 225);
    wxBitmap bitmap(42, 12);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(*wxWHITE));
    dc.Clear();
    dc.SetPen(wxPen(mono ? wxColour(120, 120, 120) : wxColour(20, 90, 20)));
    for (int cell = 0; cell < 10; ++cell) {
        dc.SetBrush(wxBrush(cell < weight ? filled : empty));
        // Each cell is 4 pixels wide at x = 1 + cell * 4, so cell 9 starts at 37 and fits in the
        // 42-pixel bitmap. Weight 0 leaves every cell empty and 10 fills them all.
        dc.DrawRectangle(1 + cell * 4, 1, 4, 10);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap draw(const wxString& name) {
    wxString rest;
    // The variant follows without a separator: "checkedfocus" leaves rest "focus". A name such as
    // "unchecked" never starts with "checked", so the order of the tries does not matter.
    for (bool checked : {true, false}) {
        if (name.StartsWith(checked ? wxT("checked") : wxT("unchecked"), &rest) &&
            (rest.empty() || rest == wxT("focus") || rest == wxT("selected") ||
             rest == wxT("disabled")))
            return drawcheckbox(checked, rest);
    }
    long weight = -1;
    // For "weight_07_mono", Left(2) "07" reads as 7 and Mid(2) is "_mono", so the extra length
    // selects mono. "weight_7" fails because fewer than two characters follow the underscore.
    if (name.StartsWith(wxT("weight_"), &rest) && rest.length() >= 2 &&
        rest.Left(2).ToLong(&weight) && weight >= 0 && weight <= 10 &&
        (rest.length() == 2 || rest.Mid(2) == wxT("_mono")))
        return drawweight(static_cast<int>(weight), rest.length() > 2);
    return wxBitmap();
}

} // namespace

wxBitmap getcontrolbitmap(const wxString& name) {
    // Drawn once per name; the controls ask for the same few again and again.
    static std::map<wxString, wxBitmap> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, draw(name)).first;
    return found->second;
}
