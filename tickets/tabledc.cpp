/*
 * Draws the distribution table through a device context and can record every drawn item for
 * checks. TableCache keeps fonts keyed by size, weight and slant, and on a screen with a graphics
 * context it turns texts of up to three characters into coloured bitmaps that are copied instead
 * of laid out. TableDC holds the present font and colour, changes the device context only when
 * they differ, and tracks the right edge of what it drew. A TableDC is made per drawing, while the
 * cache and the recorder outlive it.
 */
#include "tabledc.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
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
    // No match is marked by points of -1, as no recorded text has a negative size.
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

const wxFont& TableCache::getfont(int points, bool bold, bool italic) {
    // Same key as TableDC::fontkey, so fonts and stamps share it: 10 points bold upright gives
    // 10*4+2 = 42.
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

void TableCache::setbase(const wxFont& base) {
    // Setting an equal base font keeps the fonts and stamps already made; any other base drops
    // both, but not the pictures, which do not depend on the font.
    if (base.IsOk() && m_base.IsOk() && base == m_base)
        return;
    m_base = base;
    m_fonts.clear();
    m_stamps.clear();
}

const TableCache::Stamp* TableCache::getstamp(wxGraphicsContext& context, const wxString& text,
                                              int fontkey, const wxFont& font,
                                              const wxColour& colour) {
    const auto key = std::make_tuple(text, fontkey, static_cast<unsigned long>(colour.GetRGBA()));
    auto found = m_stamps.find(key);
    if (found != m_stamps.end())
        return found->second.bitmap.IsNull() ? nullptr : &found->second;
    // The entry is made before the drawing, so a text with an empty extent keeps an entry with a
    // null bitmap and later lookups answer none without measuring again.
    Stamp& stamp = m_stamps[key];
    // Black on white, the darkness of each pixel then becomes the coverage of the colour:
    // what the text would have put on the window.
    wxMemoryDC memory;
    memory.SetFont(font);
    const wxSize size = memory.GetTextExtent(text);
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return nullptr;
    wxBitmap drawn(size.GetWidth(), size.GetHeight(), 24);
    memory.SelectObject(drawn);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    memory.SetTextForeground(*wxBLACK);
    memory.DrawText(text, 0, 0);
    memory.SelectObject(wxNullBitmap);
    wxImage image = drawn.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const int pixels = size.GetWidth() * size.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        // A white pixel gives darkness 0, a black one 255, and a pixel averaging 128 gives 127,
        // which with an opaque colour becomes alpha 127.
        const int darkness = 255 - (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3;
        alpha[i] = static_cast<unsigned char>(darkness * colour.Alpha() / 255);
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    // Depth 32 keeps the alpha channel just filled in.
    stamp.bitmap = context.CreateBitmap(wxBitmap(image, 32));
    stamp.width = size.GetWidth();
    stamp.height = size.GetHeight();
    return stamp.bitmap.IsNull() ? nullptr : &stamp;
}

const wxGraphicsBitmap* TableCache::getpicture(wxGraphicsContext& context, int index,
                                               const wxBitmap& bitmap) {
    // Pictures are keyed by index alone: a later bitmap with the same index draws the one first
    // made.
    auto found = m_pictures.find(index);
    if (found == m_pictures.end())
        found = m_pictures.emplace(index, context.CreateBitmap(bitmap)).first;
    return found->second.IsNull() ? nullptr : &found->second;
}

TableDC::TableDC(wxDC& dc, TableCache& cache, DrawingRecorder* recorder, bool screen)
    : m_dc(dc), m_cache(cache), m_pRecorder(recorder),
      m_pContext(screen ? dc.GetGraphicsContext() : nullptr), m_bScreen(screen),
      m_colour(*wxBLACK) {
    m_dc.SetTextForeground(m_colour);
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (m_pRecorder) {
        // Counting the drawing and marking where its items start lets last() answer only this
        // drawing's items.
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
    m_dc.SetFont(m_cache.getfont(points, bold, italic));
}

void TableDC::setcolour(const wxColour& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    m_dc.SetTextForeground(colour);
}

void TableDC::text(const wxString& text, int x, int y) {
    const TableCache::Stamp* stamp = nullptr;
    // The short texts of the cells; names and titles are laid out as they come.
    if (m_pContext && text.length() <= 3)
        stamp = m_cache.getstamp(*m_pContext, text, fontkey(m_iPoints, m_bBold, m_bItalic),
                                 m_cache.getfont(m_iPoints, m_bBold, m_bItalic), m_colour);
    if (stamp)
        m_pContext->DrawBitmap(stamp->bitmap, x, y, stamp->width, stamp->height);
    else
        m_dc.DrawText(text, x, y);
    // A stamp knows its width; a text laid out is measured, but only the few of a screen.
    if (m_bScreen)
        extendto(x + (stamp ? stamp->width : textwidth(text)));
    if (!m_pRecorder)
        return;
    DrawnItem item;
    item.text = text;
    item.x = x;
    item.y = y;
    // Measured only while recording: a check of overlaps needs it, a drawing does not.
    item.width = textwidth(text);
    item.height = textheight(text);
    item.points = m_iPoints;
    item.bold = m_bBold;
    item.italic = m_bItalic;
    item.colour = m_colour;
    m_pRecorder->items.push_back(item);
}

void TableDC::textright(const wxString& text, int x, int y) {
    // The text is measured in the present font: a 30 pixel wide text with x 200 starts at 170.
    this->text(text, x - textwidth(text), y);
}

void TableDC::picture(const wxBitmap& bitmap, int index, int x, int y) {
    if (bitmap.IsOk()) {
        const wxGraphicsBitmap* drawn =
            m_pContext ? m_cache.getpicture(*m_pContext, index, bitmap) : nullptr;
        if (drawn)
            m_pContext->DrawBitmap(*drawn, x, y, bitmap.GetWidth(), bitmap.GetHeight());
        else
            m_dc.DrawBitmap(bitmap, x, y, true);
        // Unlike text, pictures and frames move the right edge on paper as well.
        extendto(x + bitmap.GetWidth());
    }
    // A bitmap that is not valid draws nothing but is still recorded, with size 0.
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
    // The pen straddles the rectangle's edge: x 10, width 100 and pen 3 give a right edge of 111.
    extendto(x + width + penwidth / 2);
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

int TableDC::textheight() {
    return m_dc.GetCharHeight();
}

int TableDC::textheight(const wxString& text) {
    return m_dc.GetTextExtent(text).GetHeight();
}
