#include "tabledc.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

std::vector<DrawnItem> DrawingRecorder::find(const wxString& text) const {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : items)
        if (item.kind == DrawnItem::Text && item.text == text)
            found.push_back(item);
    return found;
}

DrawnItem DrawingRecorder::findstart(const wxString& text) const {
    for (const DrawnItem& item : items)
        if (item.kind == DrawnItem::Text && item.text.StartsWith(text))
            return item;
    DrawnItem none;
    none.points = -1;
    return none;
}

std::vector<DrawnItem> DrawingRecorder::ofkind(DrawnItem::Kind kind) const {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : items)
        if (item.kind == kind)
            found.push_back(item);
    return found;
}

const wxFont& TableFonts::get(int points, bool bold, bool italic) {
    const int key = points * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;
    wxFont font = m_base.IsOk() ? m_base : *wxNORMAL_FONT;
    font.SetPointSize(points);
    font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    return m_fonts.emplace(key, font).first->second;
}

void TableFonts::setbase(const wxFont& base) {
    if (base.IsOk() && m_base.IsOk() && base == m_base)
        return;
    m_base = base;
    m_fonts.clear();
}

TableDC::TableDC(wxDC& dc, TableFonts& fonts, DrawingRecorder* recorder)
    : m_dc(dc), m_fonts(fonts), m_pRecorder(recorder), m_colour(*wxBLACK) {
    m_dc.SetTextForeground(m_colour);
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (m_pRecorder) {
        ++m_pRecorder->drawings;
        m_pRecorder->lastbegin = m_pRecorder->items.size();
    }
}

void TableDC::setfont(int points, bool bold, bool italic) {
    if (points == m_iPoints && bold == m_bBold && italic == m_bItalic)
        return;
    m_iPoints = points;
    m_bBold = bold;
    m_bItalic = italic;
    m_dc.SetFont(m_fonts.get(points, bold, italic));
}

void TableDC::setcolour(const wxColour& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    m_dc.SetTextForeground(colour);
}

void TableDC::text(const wxString& text, int x, int y) {
    m_dc.DrawText(text, x, y);
    if (!m_pRecorder)
        return;
    DrawnItem item;
    item.text = text;
    item.x = x;
    item.y = y;
    // Measured only while recording: a check of overlaps needs it, a drawing does not.
    item.width = textwidth(text);
    item.points = m_iPoints;
    item.bold = m_bBold;
    item.italic = m_bItalic;
    item.colour = m_colour;
    m_pRecorder->items.push_back(item);
}

void TableDC::textright(const wxString& text, int x, int y) {
    this->text(text, x - textwidth(text), y);
}

void TableDC::picture(const wxBitmap& bitmap, int index, int x, int y) {
    if (bitmap.IsOk())
        m_dc.DrawBitmap(bitmap, x, y, true);
    if (!m_pRecorder)
        return;
    DrawnItem item;
    item.kind = DrawnItem::Picture;
    item.text << index;
    item.x = x;
    item.y = y;
    item.width = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    item.height = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    m_pRecorder->items.push_back(item);
}

void TableDC::frame(int x, int y, int width, int height, int penwidth) {
    m_dc.SetPen(wxPen(*wxBLACK, penwidth));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawRectangle(x, y, width, height);
    if (!m_pRecorder)
        return;
    DrawnItem item;
    item.kind = DrawnItem::Frame;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.colour = *wxBLACK;
    item.penwidth = penwidth;
    m_pRecorder->items.push_back(item);
}

int TableDC::textwidth(const wxString& text) {
    return m_dc.GetTextExtent(text).GetWidth();
}
