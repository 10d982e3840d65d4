#include "pdfwriter.h"

#include "paperlist.h"

#include <podofo/podofo.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <openssl/provider.h>
#include <openssl/rand.h>
#include <wx/translation.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdf = PoDoFo;

// ---------------------------------------------------------------------------------------------
// Font files

namespace {

// One FreeType library for the font files of the process; it outlives every face.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~FreeTypeLibrary() {
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

FreeTypeLibrary& freetype() {
    static FreeTypeLibrary library;
    return library;
}

std::string utf8(const wxString& text) {
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

} // namespace

class PdfFontFile {
public:
    PdfFontFile(const wxString& path, const wxString& name) : m_strPath(path), m_strName(name) {
        freetype(); // made before the face, so that it is destroyed after it
        FT_Library library = freetype().get();
        if (!library || FT_New_Face(library, path.fn_str(), 0, &m_face) != 0) {
            m_face = nullptr;
            return;
        }
        // Only TrueType outlines embed correctly; a font of CFF outlines is not used.
        FT_ULong length = 0;
        if (FT_Load_Sfnt_Table(m_face, TTAG_glyf, 0, nullptr, &length) != 0 || length == 0 ||
            FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0)
            return;
        m_abChars.assign(0x10000, false);
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(m_face, &glyph); glyph != 0;
             code = FT_Get_Next_Char(m_face, code, &glyph))
            if (code < 0x10000)
                m_abChars[code] = true;
        m_bValid = true;
    }
    ~PdfFontFile() {
        if (m_face)
            FT_Done_Face(m_face);
    }
    PdfFontFile(const PdfFontFile&) = delete;
    PdfFontFile& operator=(const PdfFontFile&) = delete;

    bool haschar(unsigned code) const { return m_bValid && code < 0x10000 && m_abChars[code]; }
    // Advance width in thousandths of the font size.
    double width(unsigned code) const {
        if (!m_face)
            return 0;
        const FT_UInt glyph = FT_Get_Char_Index(m_face, code);
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            return 0;
        return m_face->glyph->metrics.horiAdvance * 1000.0 / m_face->units_per_EM;
    }
    unsigned glyph(unsigned code) const { return m_face ? FT_Get_Char_Index(m_face, code) : 0; }

    wxString m_strPath;
    wxString m_strName;
    bool m_bValid = false;

private:
    FT_Face m_face = nullptr;
    std::vector<bool> m_abChars;
};

namespace {

std::map<wxString, std::unique_ptr<PdfFontFile>>& fontmanager() {
    // The library is made first, so that it is destroyed after the faces.
    freetype();
    static std::map<wxString, std::unique_ptr<PdfFontFile>> fonts;
    return fonts;
}

// The standard faces of the core font, by style bits (1 bold, 2 italic).
const char* const kCoreFaces[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                   "Helvetica-BoldOblique"};

// The Unicode characters that Windows-1252 places at 0x80..0x9F, by byte.
const unsigned kWinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in the core font's encoding; 0 when it has none.
unsigned char winansibyte(unsigned code) {
    if ((code >= 0x20 && code < 0x80) || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    for (unsigned i = 0; i < 32; ++i)
        if (kWinAnsiHigh[i] == code && code != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// The widths of the core faces, taken once from the library's metrics of the standard fonts.
class CoreMetrics {
public:
    CoreMetrics() {
        for (int face = 0; face < 4; ++face) {
            m_adWidths[face].assign(256, 0.0);
            try {
                pdf::PdfFont* font = m_document.CreateFont(
                    kCoreFaces[face], false,
                    pdf::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                    pdf::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
                if (!font)
                    continue;
                font->SetFontSize(1000.0f);
                font->SetFontScale(100.0f);
                font->SetFontCharSpace(0.0f);
                const pdf::PdfFontMetrics* metrics = font->GetFontMetrics();
                for (unsigned byte = 0x20; byte < 0x100; ++byte) {
                    const unsigned code =
                        byte >= 0x80 && byte < 0xA0 ? kWinAnsiHigh[byte - 0x80] : byte;
                    if (code != 0)
                        m_adWidths[face][byte] =
                            metrics->UnicodeCharWidth(static_cast<unsigned short>(code));
                }
            } catch (const pdf::PdfError&) {
                // Without metrics every text measures 0; the file still shows it.
            }
        }
    }
    double width(int face, unsigned char byte) const { return m_adWidths[face][byte]; }

private:
    pdf::PdfMemDocument m_document;
    std::vector<double> m_adWidths[4];
};

const CoreMetrics& coremetrics() {
    static CoreMetrics metrics;
    return metrics;
}

// RC4 needs the legacy algorithms of OpenSSL 3, which the library does not load itself. They
// are loaded once and given back when the program ends.
class CryptoProviders {
public:
    CryptoProviders()
        : m_pLegacy(OSSL_PROVIDER_load(nullptr, "legacy")),
          m_pDefault(OSSL_PROVIDER_load(nullptr, "default")) {}
    ~CryptoProviders() {
        if (m_pDefault)
            OSSL_PROVIDER_unload(m_pDefault);
        if (m_pLegacy)
            OSSL_PROVIDER_unload(m_pLegacy);
    }
    CryptoProviders(const CryptoProviders&) = delete;
    CryptoProviders& operator=(const CryptoProviders&) = delete;

private:
    OSSL_PROVIDER* m_pLegacy;
    OSSL_PROVIDER* m_pDefault;
};

void loadcryptoproviders() {
    static CryptoProviders providers;
}

// A password nobody knows: 16 random bytes from the system's generator, as hexadecimal digits.
std::string randompassword() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::string();
    static const char digits[] = "0123456789abcdef";
    std::string password;
    for (unsigned char byte : bytes) {
        password += digits[byte >> 4];
        password += digits[byte & 15];
    }
    std::fill(std::begin(bytes), std::end(bytes), 0);
    return password;
}

void wipe(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pages, fonts and images of one document

struct PdfWriter::FontSlot {
    int core = -1;                     // 0..3, or -1 for a font file
    const PdfFontFile* file = nullptr; // the font file
    std::string resource;              // "F1", ...
    std::vector<float> widths;         // thousandths of the size per code unit; -1 unknown
    std::vector<bool> used;            // characters of a font file put on a page
};

struct PdfWriter::PageData {
    std::string content;
    std::vector<int> fonts;          // slots used on the page
    std::vector<std::string> images; // image resources used on the page
    struct PageLink {
        double x, y, w, h; // in the file's coordinates: from the bottom left corner
        wxString url;
    };
    std::vector<PageLink> links;
    PdfColour nonstroking;
    PdfColour stroking;
    double linewidth = -1;
};

struct PdfWriter::ImageData {
    std::string resource;
    unsigned width = 0;
    unsigned height = 0;
    std::string rgb;
    std::string alpha; // empty when the image is opaque
};

PdfWriter::PdfWriter(int orientation, const wxString& unit, int paper) {
    if (unit == wxT("mm"))
        m_dUnit = 72.0 / 25.4;
    else if (unit == wxT("cm"))
        m_dUnit = 72.0 / 2.54;
    else if (unit == wxT("in"))
        m_dUnit = 72.0;
    PlainSize size = getpapersize(paper);
    if (size.width <= 0 || size.height <= 0)
        size = getpapersize(2);
    // Tenths of a millimetre to points.
    double width = size.width * 72.0 / 254.0;
    double height = size.height * 72.0 / 254.0;
    if (orientation != 0)
        std::swap(width, height);
    m_dPageWidth = width / m_dUnit;
    m_dPageHeight = height / m_dUnit;
    // The library's defaults of 1 cm margins and 2 mm cell margins, in user units.
    m_dLeftMargin = m_dTopMargin = m_dRightMargin = 28.35 / m_dUnit;
    m_dBreakMargin = 2 * 28.35 / m_dUnit;
    m_dCellMargin = 2.835 / m_dUnit;
    m_dLineWidth = 0.567 / m_dUnit;
}

PdfWriter::~PdfWriter() {
    wipe(m_strUserPassword);
    wipe(m_strOwnerPassword);
}

bool PdfWriter::updateprogressdialog(int, int) {
    return true;
}

void PdfWriter::SetProtection(int permissions, const wxString& userpassword,
                              const wxString& ownerpassword, int method, int keylength) {
    m_bProtected = true;
    m_iPermissions = permissions;
    wipe(m_strUserPassword);
    wipe(m_strOwnerPassword);
    m_strUserPassword = utf8(userpassword);
    m_strOwnerPassword = ownerpassword.empty() ? randompassword() : utf8(ownerpassword);
    m_iMethod = std::clamp(method, 0, 2);
    m_iKeyLength = keylength;
}

void PdfWriter::SetMargins(double left, double top, double right) {
    m_dLeftMargin = left;
    m_dTopMargin = top;
    m_dRightMargin = right < 0 ? left : right;
}

void PdfWriter::SetAutoPageBreak(bool, double margin) {
    // The pages of this program are broken by the writers themselves.
    m_dBreakMargin = margin;
}

void PdfWriter::AddPage() {
    if (!m_bOpen)
        Open();
    // The page frame may change fonts and colours; the page's own drawing continues with the
    // ones it had.
    const int style = m_iCoreStyle;
    const PdfFontFile* file = m_pFontFile;
    const double size = m_dFontSize;
    const PdfColour text = m_TextColour, fill = m_FillColour, draw = m_DrawColour;
    const double linewidth = m_dLineWidth;
    if (m_bInPage) {
        Footer();
        endpage();
    }
    beginpage();
    Header();
    m_iCoreStyle = style;
    m_pFontFile = file;
    m_dFontSize = size;
    m_TextColour = text;
    m_FillColour = fill;
    m_DrawColour = draw;
    m_dLineWidth = linewidth;
}

void PdfWriter::beginpage() {
    m_aPages.push_back(std::make_unique<PageData>());
    m_bInPage = true;
    m_dX = m_dLeftMargin;
    m_dY = m_dTopMargin;
    m_dLastHeight = 0;
}

void PdfWriter::endpage() {
    m_bInPage = false;
}

// ---------------------------------------------------------------------------------------------
// Fonts and text

const PdfFontFile* PdfWriter::registerfont(const wxString& path, const wxString& name) {
    auto& fonts = fontmanager();
    auto found = fonts.find(name);
    if (found != fonts.end())
        return found->second.get();
    auto font = std::make_unique<PdfFontFile>(path, name);
    const PdfFontFile* result = font.get();
    fonts[name] = std::move(font);
    return result;
}

const PdfFontFile* PdfWriter::getregisteredfont(const wxString& name) {
    auto& fonts = fontmanager();
    auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second.get();
}

bool PdfWriter::isfontvalid(const PdfFontFile* font) {
    return font && font->m_bValid;
}

bool PdfWriter::fonthaschar(const PdfFontFile* font, unsigned code) {
    return font && font->haschar(code);
}

wxString PdfWriter::producername() {
    return wxT("PoDoFo 0.9.8");
}

void PdfWriter::SetFont(const wxString& family, const wxString& style, double size) {
    (void)family; // every family of this program is the core font's sans serif
    const wxString upper = style.Upper();
    m_iCoreStyle = (upper.Contains(wxT("B")) ? 1 : 0) + (upper.Contains(wxT("I")) ? 2 : 0);
    m_pFontFile = nullptr;
    m_dFontSize = size;
}

void PdfWriter::SetFont(const PdfFontFile* font, double size) {
    if (!isfontvalid(font)) {
        SetFont(wxT("Helvetica"), wxString(), size);
        return;
    }
    m_pFontFile = font;
    m_dFontSize = size;
}

int PdfWriter::currentfontslot() {
    for (size_t i = 0; i < m_aFontSlots.size(); ++i) {
        const FontSlot& slot = *m_aFontSlots[i];
        if (m_pFontFile ? slot.file == m_pFontFile : slot.core == m_iCoreStyle)
            return static_cast<int>(i);
    }
    auto slot = std::make_unique<FontSlot>();
    if (m_pFontFile) {
        slot->file = m_pFontFile;
        slot->widths.assign(0x10000, -1.0f);
        slot->used.assign(0x10000, false);
    } else {
        slot->core = m_iCoreStyle;
    }
    slot->resource = "F" + std::to_string(m_aFontSlots.size() + 1);
    m_aFontSlots.push_back(std::move(slot));
    return static_cast<int>(m_aFontSlots.size() - 1);
}

double PdfWriter::charwidth(int index, unsigned code) {
    FontSlot& slot = *m_aFontSlots[index];
    if (slot.core >= 0) {
        const unsigned char byte = winansibyte(code);
        return byte ? coremetrics().width(slot.core, byte) : 0.0;
    }
    if (code >= 0x10000)
        return 0;
    float& width = slot.widths[code];
    if (width < 0)
        width = static_cast<float>(slot.file->width(code));
    return width;
}

double PdfWriter::GetStringWidth(const wxString& text) {
    const int slot = currentfontslot();
    double width = 0;
    for (wxUniChar c : text)
        width += charwidth(slot, c.GetValue());
    return width * m_dFontSize / 1000.0 / m_dUnit;
}

void PdfWriter::appendnumber(std::string& out, double v) {
    if (std::fabs(v) < 0.005)
        v = 0;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
    // Trailing zeros say nothing.
    char* end = result.ptr;
    while (end > buffer && end[-1] == '0')
        --end;
    if (end > buffer && end[-1] == '.')
        --end;
    out.append(buffer, end);
}

void PdfWriter::appendtext(std::string& out, const wxString& text) {
    const int index = currentfontslot();
    FontSlot& slot = *m_aFontSlots[index];
    if (slot.core >= 0) {
        out += '(';
        for (wxUniChar c : text) {
            unsigned char byte = winansibyte(c.GetValue());
            if (byte == 0)
                byte = '?';
            if (byte == '(' || byte == ')' || byte == '\\') {
                out += '\\';
                out += static_cast<char>(byte);
            } else if (byte >= 0x80) {
                char octal[5] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                 static_cast<char>('0' + ((byte >> 3) & 7)),
                                 static_cast<char>('0' + (byte & 7)), 0};
                out += octal;
            } else {
                out += static_cast<char>(byte);
            }
        }
        out += ')';
        return;
    }
    static const char digits[] = "0123456789ABCDEF";
    out += '<';
    for (wxUniChar c : text) {
        const unsigned code = c.GetValue();
        const unsigned glyph = code < 0x10000 ? slot.file->glyph(code) : 0;
        if (code < 0x10000)
            slot.used[code] = true;
        for (int shift = 12; shift >= 0; shift -= 4)
            out += digits[(glyph >> shift) & 15];
    }
    out += '>';
}

// ---------------------------------------------------------------------------------------------
// Colours and drawing

namespace {

PdfColour rgb(int r, int g, int b) {
    auto channel = [](int v) { return std::clamp(v, 0, 255) / 255.0; };
    return PdfColour{channel(r), channel(g), channel(b)};
}

} // namespace

void PdfWriter::SetTextColour(int r, int g, int b) {
    m_TextColour = rgb(r, g, b);
}

void PdfWriter::SetFillColour(int r, int g, int b) {
    m_FillColour = rgb(r, g, b);
}

void PdfWriter::SetDrawColour(int r, int g, int b) {
    m_DrawColour = rgb(r, g, b);
}

void PdfWriter::setnonstroking(const PdfColour& colour) {
    PageData& page = *m_aPages.back();
    if (page.nonstroking == colour)
        return;
    page.nonstroking = colour;
    std::string& out = page.content;
    appendnumber(out, colour.r);
    out += ' ';
    appendnumber(out, colour.g);
    out += ' ';
    appendnumber(out, colour.b);
    out += " rg\n";
}

void PdfWriter::setstroking(const PdfColour& colour) {
    PageData& page = *m_aPages.back();
    std::string& out = page.content;
    if (page.linewidth != m_dLineWidth) {
        page.linewidth = m_dLineWidth;
        appendnumber(out, scale(m_dLineWidth));
        out += " w\n";
    }
    if (page.stroking == colour)
        return;
    page.stroking = colour;
    appendnumber(out, colour.r);
    out += ' ';
    appendnumber(out, colour.g);
    out += ' ';
    appendnumber(out, colour.b);
    out += " RG\n";
}

void PdfWriter::Cell(double w, double h, const wxString& text, int border, int ln, int align,
                     int fill, const wxString& link) {
    if (!m_bInPage)
        AddPage();
    if (w == 0)
        w = m_dPageWidth - m_dRightMargin - m_dX;
    if (m_bRecording)
        m_aDrawings.push_back({PdfDrawing::CellKind, PageNo(), m_dX, m_dY, w, h, text, border,
                               fill != 0, m_FillColour, m_DrawColour, m_TextColour, m_dLineWidth});
    PageData& page = *m_aPages.back();
    std::string& out = page.content;
    const double top = m_dPageHeight - m_dY; // in the file's coordinates, before scaling
    if (fill) {
        setnonstroking(m_FillColour);
        appendnumber(out, scale(m_dX));
        out += ' ';
        appendnumber(out, scale(top - h));
        out += ' ';
        appendnumber(out, scale(w));
        out += ' ';
        appendnumber(out, scale(h));
        out += " re f\n";
    }
    if (border) {
        setstroking(m_DrawColour);
        auto line = [&](double x1, double y1, double x2, double y2) {
            appendnumber(out, scale(x1));
            out += ' ';
            appendnumber(out, scale(y1));
            out += " m ";
            appendnumber(out, scale(x2));
            out += ' ';
            appendnumber(out, scale(y2));
            out += " l S\n";
        };
        const double x = m_dX;
        if (border & PDF_BORDER_LEFT)
            line(x, top, x, top - h);
        if (border & PDF_BORDER_TOP)
            line(x, top, x + w, top);
        if (border & PDF_BORDER_RIGHT)
            line(x + w, top, x + w, top - h);
        if (border & PDF_BORDER_BOTTOM)
            line(x, top - h, x + w, top - h);
    }
    if (!text.empty()) {
        const double width = GetStringWidth(text);
        double dx = m_dCellMargin;
        if (align == PDF_ALIGN_RIGHT)
            dx = w - m_dCellMargin - width;
        else if (align == PDF_ALIGN_CENTER)
            dx = (w - width) / 2;
        const int slot = currentfontslot();
        if (std::find(page.fonts.begin(), page.fonts.end(), slot) == page.fonts.end())
            page.fonts.push_back(slot);
        setnonstroking(m_TextColour);
        out += "BT /";
        out += m_aFontSlots[slot]->resource;
        out += ' ';
        appendnumber(out, m_dFontSize);
        out += " Tf ";
        appendnumber(out, scale(m_dX + dx));
        out += ' ';
        appendnumber(out, scale(top - 0.5 * h) - 0.3 * m_dFontSize);
        out += " Td ";
        appendtext(out, text);
        out += " Tj ET\n";
        if (!link.empty())
            Link(m_dX + dx, m_dY + 0.5 * h - 0.5 * m_dFontSize / m_dUnit, width,
                 m_dFontSize / m_dUnit, link);
    }
    m_dLastHeight = h;
    if (ln > 0) {
        m_dY += h;
        if (ln == PDF_LN_NEXTLINE)
            m_dX = m_dLeftMargin;
    } else {
        m_dX += w;
    }
}

void PdfWriter::Ln(double h) {
    m_dX = m_dLeftMargin;
    m_dY += h < 0 ? m_dLastHeight : h;
}

void PdfWriter::SetX(double x) {
    m_dX = x >= 0 ? x : m_dPageWidth + x;
}

void PdfWriter::SetY(double y) {
    m_dX = m_dLeftMargin;
    m_dY = y >= 0 ? y : m_dPageHeight + y;
}

void PdfWriter::SetXY(double x, double y) {
    SetY(y);
    SetX(x);
}

void PdfWriter::Rect(double x, double y, double w, double h, const wxString& style) {
    if (!m_bInPage)
        AddPage();
    const bool fill = style.Upper().Contains(wxT("F"));
    const bool draw = style.Upper().Contains(wxT("D")) || !fill;
    if (m_bRecording)
        m_aDrawings.push_back({PdfDrawing::RectKind, PageNo(), x, y, w, h, wxString(),
                               draw ? 15 : 0, fill, m_FillColour, m_DrawColour, m_TextColour,
                               m_dLineWidth});
    if (fill)
        setnonstroking(m_FillColour);
    if (draw)
        setstroking(m_DrawColour);
    std::string& out = m_aPages.back()->content;
    appendnumber(out, scale(x));
    out += ' ';
    appendnumber(out, scale(m_dPageHeight - y - h));
    out += ' ';
    appendnumber(out, scale(w));
    out += ' ';
    appendnumber(out, scale(h));
    out += fill && draw ? " re B\n" : fill ? " re f\n" : " re S\n";
}

void PdfWriter::Line(double x1, double y1, double x2, double y2) {
    if (!m_bInPage)
        AddPage();
    if (m_bRecording)
        m_aDrawings.push_back({PdfDrawing::LineKind, PageNo(), x1, y1, x2 - x1, y2 - y1, wxString(),
                               0, false, m_FillColour, m_DrawColour, m_TextColour, m_dLineWidth});
    setstroking(m_DrawColour);
    std::string& out = m_aPages.back()->content;
    appendnumber(out, scale(x1));
    out += ' ';
    appendnumber(out, scale(m_dPageHeight - y1));
    out += " m ";
    appendnumber(out, scale(x2));
    out += ' ';
    appendnumber(out, scale(m_dPageHeight - y2));
    out += " l S\n";
}

void PdfWriter::Image(const wxString& name, const wxImage& image, double x, double y, double w,
                      double h, const wxString& link) {
    if (!m_bInPage)
        AddPage();
    auto found = m_aImages.find(name);
    if (found == m_aImages.end()) {
        if (!image.IsOk())
            return;
        auto data = std::make_unique<ImageData>();
        data->resource = "Im" + std::to_string(m_aImages.size() + 1);
        data->width = static_cast<unsigned>(image.GetWidth());
        data->height = static_cast<unsigned>(image.GetHeight());
        const size_t pixels = static_cast<size_t>(data->width) * data->height;
        data->rgb.assign(reinterpret_cast<const char*>(image.GetData()), pixels * 3);
        if (image.HasAlpha()) {
            data->alpha.assign(reinterpret_cast<const char*>(image.GetAlpha()), pixels);
        } else if (image.HasMask()) {
            data->alpha.assign(pixels, '\xff');
            const unsigned char* p = image.GetData();
            for (size_t i = 0; i < pixels; ++i, p += 3)
                if (p[0] == image.GetMaskRed() && p[1] == image.GetMaskGreen() &&
                    p[2] == image.GetMaskBlue())
                    data->alpha[i] = 0;
        }
        found = m_aImages.emplace(name, std::move(data)).first;
    }
    PageData& page = *m_aPages.back();
    const std::string& resource = found->second->resource;
    if (std::find(page.images.begin(), page.images.end(), resource) == page.images.end())
        page.images.push_back(resource);
    std::string& out = page.content;
    out += "q ";
    appendnumber(out, scale(w));
    out += " 0 0 ";
    appendnumber(out, scale(h));
    out += ' ';
    appendnumber(out, scale(x));
    out += ' ';
    appendnumber(out, scale(m_dPageHeight - y - h));
    out += " cm /";
    out += resource;
    out += " Do Q\n";
    if (!link.empty())
        Link(x, y, w, h, link);
}

void PdfWriter::Link(double x, double y, double w, double h, const wxString& url) {
    if (!m_bInPage)
        AddPage();
    m_aPages.back()->links.push_back(
        {scale(x), scale(m_dPageHeight - y - h), scale(w), scale(h), url});
}

// ---------------------------------------------------------------------------------------------
// Saving

bool PdfWriter::SaveAsStream(wxOutputStream& stream) {
    m_bSaveCancelled = false;
    m_strError.clear();
    if (!m_bClosed) {
        if (m_aPages.empty())
            AddPage();
        if (m_bInPage) {
            Footer();
            endpage();
        }
        m_bClosed = true;
    }
    try {
        return writefile(stream);
    } catch (const pdf::PdfError& error) {
        m_strError = wxString::FromUTF8(pdf::PdfError::ErrorMessage(error.GetError()));
        if (m_strError.empty())
            m_strError = _("PDF library error");
    } catch (const std::exception& error) {
        m_strError = wxString::FromUTF8(error.what());
    }
    return false;
}

bool PdfWriter::writefile(wxOutputStream& stream) {
    pdf::PdfMemDocument document;
    document.SetPdfVersion(m_bProtected && m_iMethod == PDF_ENCRYPTION_AESV2
                               ? pdf::ePdfVersion_1_6
                               : pdf::ePdfVersion_1_4);

    std::vector<pdf::PdfFont*> fonts(m_aFontSlots.size(), nullptr);
    for (size_t i = 0; i < m_aFontSlots.size(); ++i) {
        FontSlot& slot = *m_aFontSlots[i];
        if (slot.core >= 0) {
            fonts[i] =
                document.CreateFont(kCoreFaces[slot.core], false,
                                    pdf::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                    pdf::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        } else {
            const std::string name = utf8(slot.file->m_strName);
            const std::string path = utf8(slot.file->m_strPath);
            // The font owns an encoding made to be deleted with it.
            fonts[i] = document.CreateFontSubset(name.c_str(), false, false, false,
                                                 new pdf::PdfIdentityEncoding(0, 0xffff, true),
                                                 path.c_str());
            if (fonts[i]) {
                // The subset holds the characters the pages use.
                std::vector<pdf::pdf_utf16be> units;
                for (unsigned code = 0x20; code < 0x10000; ++code)
                    if (slot.used[code])
                        units.push_back(static_cast<pdf::pdf_utf16be>(((code & 0xFF) << 8) |
                                                                      ((code >> 8) & 0xFF)));
                if (!units.empty()) {
                    units.push_back(0);
                    const pdf::PdfString text(units.data());
                    fonts[i]->AddUsedSubsettingGlyphs(text, static_cast<long>(units.size() - 1));
                }
            }
        }
        if (!fonts[i])
            PODOFO_RAISE_ERROR_INFO(pdf::ePdfError_InvalidFontFile, "font not created");
    }

    std::map<std::string, pdf::PdfReference> images;
    for (const auto& [name, data] : m_aImages) {
        pdf::PdfImage image(&document);
        image.SetImageColorSpace(pdf::ePdfColorSpace_DeviceRGB);
        pdf::PdfMemoryInputStream pixels(data->rgb.data(),
                                         static_cast<pdf::pdf_long>(data->rgb.size()));
        image.SetImageData(data->width, data->height, 8, &pixels);
        if (!data->alpha.empty()) {
            pdf::PdfImage mask(&document);
            mask.SetImageColorSpace(pdf::ePdfColorSpace_DeviceGray);
            pdf::PdfMemoryInputStream alpha(data->alpha.data(),
                                            static_cast<pdf::pdf_long>(data->alpha.size()));
            mask.SetImageData(data->width, data->height, 8, &alpha);
            image.SetImageSoftmask(&mask);
        }
        images[data->resource] = image.GetObject()->Reference();
    }

    const int count = static_cast<int>(m_aPages.size());
    const double width = scale(m_dPageWidth), height = scale(m_dPageHeight);
    for (int i = 0; i < count; ++i) {
        if (!updateprogressdialog(i + 1, count)) {
            m_bSaveCancelled = true;
            return false;
        }
        PageData& data = *m_aPages[i];
        pdf::PdfPage* page = document.CreatePage(pdf::PdfRect(0, 0, width, height));
        for (int slot : data.fonts)
            page->AddResource(pdf::PdfName(m_aFontSlots[slot]->resource),
                              fonts[slot]->GetObject()->Reference(), pdf::PdfName("Font"));
        for (const std::string& resource : data.images)
            page->AddResource(pdf::PdfName(resource), images[resource], pdf::PdfName("XObject"));
        pdf::PdfStream* contents = page->GetContents()->GetStream();
        if (m_bCompress)
            contents->Set(data.content.data(), static_cast<pdf::pdf_long>(data.content.size()));
        else
            contents->Set(data.content.data(), static_cast<pdf::pdf_long>(data.content.size()),
                          pdf::TVecFilters());
        for (const PageData::PageLink& link : data.links) {
            pdf::PdfAnnotation* annotation = page->CreateAnnotation(
                pdf::ePdfAnnotation_Link, pdf::PdfRect(link.x, link.y, link.w, link.h));
            pdf::PdfAction action(pdf::ePdfAction_URI, &document);
            action.SetURI(pdf::PdfString(utf8(link.url)));
            annotation->SetAction(action);
            annotation->SetBorderStyle(0, 0, 0);
        }
        // The page's drawing is in the file now.
        std::string().swap(data.content);
    }

    pdf::PdfInfo* info = document.GetInfo();
    auto infotext = [](const wxString& text) {
        const std::string bytes = utf8(text);
        return pdf::PdfString(reinterpret_cast<const pdf::pdf_utf8*>(bytes.c_str()));
    };
    if (!m_astrInfo[0].empty())
        info->SetTitle(infotext(m_astrInfo[0]));
    if (!m_astrInfo[1].empty())
        info->SetSubject(infotext(m_astrInfo[1]));
    if (!m_astrInfo[2].empty())
        info->SetAuthor(infotext(m_astrInfo[2]));
    if (!m_astrInfo[3].empty())
        info->SetKeywords(infotext(m_astrInfo[3]));
    if (!m_astrInfo[4].empty())
        info->SetCreator(infotext(m_astrInfo[4]));
    info->SetProducer(infotext(producername()));

    if (m_bProtected) {
        loadcryptoproviders();
        int permissions = 0;
        // Each permission of the settings also grants its modern companion.
        if (m_iPermissions & PDF_PERMISSION_PRINT)
            permissions |=
                pdf::PdfEncrypt::ePdfPermissions_Print | pdf::PdfEncrypt::ePdfPermissions_HighPrint;
        if (m_iPermissions & PDF_PERMISSION_COPY)
            permissions |=
                pdf::PdfEncrypt::ePdfPermissions_Copy | pdf::PdfEncrypt::ePdfPermissions_Accessible;
        if (m_iPermissions & PDF_PERMISSION_MODIFY)
            permissions |= pdf::PdfEncrypt::ePdfPermissions_Edit |
                           pdf::PdfEncrypt::ePdfPermissions_DocAssembly;
        if (m_iPermissions & PDF_PERMISSION_ANNOT)
            permissions |= pdf::PdfEncrypt::ePdfPermissions_EditNotes |
                           pdf::PdfEncrypt::ePdfPermissions_FillAndSign;
        const pdf::PdfEncrypt::EPdfEncryptAlgorithm algorithm =
            m_iMethod == PDF_ENCRYPTION_AESV2   ? pdf::PdfEncrypt::ePdfEncryptAlgorithm_AESV2
            : m_iMethod == PDF_ENCRYPTION_RC4V2 ? pdf::PdfEncrypt::ePdfEncryptAlgorithm_RC4V2
                                                : pdf::PdfEncrypt::ePdfEncryptAlgorithm_RC4V1;
        const pdf::PdfEncrypt::EPdfKeyLength length = m_iMethod == PDF_ENCRYPTION_RC4V1
                                                          ? pdf::PdfEncrypt::ePdfKeyLength_40
                                                          : pdf::PdfEncrypt::ePdfKeyLength_128;
        if (m_strOwnerPassword.empty())
            PODOFO_RAISE_ERROR_INFO(pdf::ePdfError_InternalLogic, "no owner password");
        document.SetEncrypted(m_strUserPassword, m_strOwnerPassword, permissions, algorithm,
                              length);
    }

    pdf::PdfRefCountedBuffer buffer;
    pdf::PdfOutputDevice device(&buffer);
    document.Write(&device);
    const char* bytes = buffer.GetBuffer();
    size_t left = device.GetLength();
    // In pieces, so that a stream that fails stops the writing early.
    while (left > 0 && stream.IsOk()) {
        const size_t piece = std::min<size_t>(left, 65536);
        stream.Write(bytes, piece);
        if (stream.LastWrite() != piece)
            break;
        bytes += piece;
        left -= piece;
    }
    if (left > 0 || !stream.IsOk()) {
        m_strError = _("could not write the file");
        return false;
    }
    return true;
}
