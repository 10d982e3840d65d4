#pragma once
// The drawing surface of the distribution table: a device context with the table's own font
// and colour state, which can also write down what it draws (texts, pictures and frames with
// their places, fonts and colours), so that a drawing can be checked call by call.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/string.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

class wxDC;

struct DrawnItem {
    enum Kind { Text, Picture, Frame };
    Kind kind = Text;
    wxString text;             // the text; for a picture its tip picture index as a number
    int x = 0, y = 0;          // top left
    int width = 0, height = 0; // of a text its measured extent
    int points = 0;            // font size of a text
    bool bold = false;
    bool italic = false;
    wxColour colour; // of a text, or of a frame's pen
    int penwidth = 0;
};

// What one or more drawings put on their device contexts.
class DrawingRecorder {
public:
    void clear() {
        items.clear();
        drawings = 0;
        lastbegin = 0;
    }
    // The items of the last drawing only.
    std::vector<DrawnItem> last() const {
        return std::vector<DrawnItem>(items.begin() + static_cast<long>(lastbegin), items.end());
    }
    // The items with exactly this text.
    std::vector<DrawnItem> find(const wxString& text) const;
    // The first text item starting with the text; an item of no kind and no text when none.
    DrawnItem findstart(const wxString& text) const;
    // The items of one kind.
    std::vector<DrawnItem> ofkind(DrawnItem::Kind kind) const;

    std::vector<DrawnItem> items;
    int drawings = 0;     // drawings begun
    size_t lastbegin = 0; // where the last drawing's items begin
};

// What the table makes once and keeps between drawings: its fonts, made from the window's
// font, and stamps of the short texts of its cells. Laying out a text costs far more than
// copying a small picture, and a ticket repeats the same few texts (tips, numbers, signs) in
// the same few fonts and colours hundreds of times.
class TableCache {
public:
    const wxFont& getfont(int points, bool bold, bool italic);
    // A new base font drops everything made from the old one.
    void setbase(const wxFont& base);

    struct Stamp {
        wxGraphicsBitmap bitmap;
        int width = 0;
        int height = 0;
    };
    // The stamp of a text in a font and colour, made on first use; none when the context
    // cannot take one.
    const Stamp* getstamp(wxGraphicsContext& context, const wxString& text, int fontkey,
                          const wxFont& font, const wxColour& colour);
    // A tip picture as the context draws it, made on first use.
    const wxGraphicsBitmap* getpicture(wxGraphicsContext& context, int index,
                                       const wxBitmap& bitmap);

private:
    wxFont m_base;
    std::map<int, wxFont> m_fonts; // by size, weight and slant
    std::map<std::tuple<wxString, int, unsigned long>, Stamp> m_stamps;
    std::map<int, wxGraphicsBitmap> m_pictures;
};

class TableDC {
public:
    // On a screen short texts are copied from the cache instead of laid out, and the table
    // keeps the right edge of what it draws; paper draws every text itself and measures nothing.
    TableDC(wxDC& dc, TableCache& cache, DrawingRecorder* recorder, bool screen);

    // The table's font: the base font in this size, weight and slant; fonts are kept once made.
    void setfont(int points, bool bold, bool italic);
    void setcolour(const wxColour& colour);
    void text(const wxString& text, int x, int y);
    // Right edge at x.
    void textright(const wxString& text, int x, int y);
    // A tip picture; index names it in the record.
    void picture(const wxBitmap& bitmap, int index, int x, int y);
    // A black frame of that pen width with nothing filled.
    void frame(int x, int y, int width, int height, int penwidth);
    int textwidth(const wxString& text);
    // The height of a row of text in the present font, accents and descenders included.
    int textheight();
    // The extent of this text in the present font.
    int textheight(const wxString& text);
    wxDC& dc() { return m_dc; }
    // The right edge of everything drawn on a screen so far, 0 before anything.
    int right() const { return m_iRight; }

private:
    static int fontkey(int points, bool bold, bool italic) {
        return points * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    }
    void extendto(int right) { m_iRight = std::max(m_iRight, right); }

    wxDC& m_dc;
    TableCache& m_cache;
    DrawingRecorder* m_pRecorder;
    wxGraphicsContext* m_pContext; // of the device context, when stamps are used
    bool m_bScreen;
    int m_iRight = 0;
    int m_iPoints = 0;
    bool m_bBold = false;
    bool m_bItalic = false;
    wxColour m_colour;
};
