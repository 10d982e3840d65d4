#pragma once
// The drawing surface of the distribution table: a device context with the table's own font
// and colour state, which can also write down what it draws (texts, pictures and frames with
// their places, fonts and colours), so that a drawing can be checked call by call.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <vector>

class wxDC;

struct DrawnItem {
    enum Kind { Text, Picture, Frame };
    Kind kind = Text;
    wxString text;             // the text; for a picture its tip picture index as a number
    int x = 0, y = 0;          // top left
    int width = 0, height = 0; // of a text its measured width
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

// The fonts of the table, made once from the window's font and kept between drawings.
class TableFonts {
public:
    const wxFont& get(int points, bool bold, bool italic);
    // A new base font drops the fonts made from the old one.
    void setbase(const wxFont& base);

private:
    wxFont m_base;
    std::map<int, wxFont> m_fonts; // by size, weight and slant
};

class TableDC {
public:
    TableDC(wxDC& dc, TableFonts& fonts, DrawingRecorder* recorder);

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
    wxDC& dc() { return m_dc; }

private:
    wxDC& m_dc;
    TableFonts& m_fonts;
    DrawingRecorder* m_pRecorder;
    int m_iPoints = 0;
    bool m_bBold = false;
    bool m_bItalic = false;
    wxColour m_colour;
};
