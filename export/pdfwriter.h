#pragma once
// Our own small PDF writer: pages made of cells, lines, rectangles, images and links, measured
// in points from the top left corner, with the page frame (Header, Footer) and the page hook of
// the save (updateprogressdialog) for the class above it. The page contents are written as the
// cells are drawn; PoDoFo only assembles the file when it is saved, so a library exception
// never leaves this class: it becomes a false answer and an error text.

#include <wx/image.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Border bits of a cell.
constexpr int PDF_BORDER_LEFT = 1;
constexpr int PDF_BORDER_TOP = 2;
constexpr int PDF_BORDER_RIGHT = 4;
constexpr int PDF_BORDER_BOTTOM = 8;
// Where the next position goes after a cell.
constexpr int PDF_LN_RIGHT = 0;
constexpr int PDF_LN_NEXTLINE = 1;
constexpr int PDF_LN_BELOW = 2;
// Alignment of the text of a cell.
constexpr int PDF_ALIGN_LEFT = 0;
constexpr int PDF_ALIGN_CENTER = 1;
constexpr int PDF_ALIGN_RIGHT = 2;
// Permission bits of a protected file, as the settings name them.
constexpr int PDF_PERMISSION_PRINT = 4;
constexpr int PDF_PERMISSION_MODIFY = 8;
constexpr int PDF_PERMISSION_COPY = 16;
constexpr int PDF_PERMISSION_ANNOT = 32;
// Encryption methods of SetProtection.
constexpr int PDF_ENCRYPTION_RC4V1 = 0;
constexpr int PDF_ENCRYPTION_RC4V2 = 1;
constexpr int PDF_ENCRYPTION_AESV2 = 2;

// A font file registered with the writer's font manager: the file, whether it can be used and
// the characters of the Basic Multilingual Plane it has.
class PdfFontFile;

struct PdfColour {
    double r = 0, g = 0, b = 0;
    bool operator==(const PdfColour&) const = default;
};

// One drawing of the recording mode: a cell, a rectangle or a line, in points from the top left
// corner of its page (a line from x, y to x + w, y + h).
struct PdfDrawing {
    enum Kind { CellKind, RectKind, LineKind };
    Kind kind;
    int page;
    double x, y, w, h;
    wxString text;
    int border;
    bool fill;
    PdfColour fillcolour;
    PdfColour drawcolour;
    PdfColour textcolour;
    double linewidth;
};

class PdfWriter {
public:
    // orientation 0 portrait, else landscape; unit "pt", "mm", "cm" or "in"; paper one of the
    // program's paper ids (A4 when the id is unknown).
    PdfWriter(int orientation, const wxString& unit, int paper);
    virtual ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // The page frame: called when a page starts and when it ends.
    virtual void Header() {}
    virtual void Footer() {}
    // Called before each page is put into the file while it is saved; false stops the saving.
    virtual bool updateprogressdialog(int page, int count);

    // Permissions (the bits above), the user password, the owner password (an empty owner
    // password is replaced by a random one: a protected file must not open with full rights
    // for everybody), the method and the key length in bits.
    void SetProtection(int permissions, const wxString& userpassword, const wxString& ownerpassword,
                       int method, int keylength);
    bool isprotected() const { return m_bProtected; }
    void SetCompression(bool compress) { m_bCompress = compress; }
    void SetMargins(double left, double top, double right);
    void SetAutoPageBreak(bool automatic, double margin);
    double GetPageWidth() const { return m_dPageWidth; }
    double GetPageHeight() const { return m_dPageHeight; }
    double GetLeftMargin() const { return m_dLeftMargin; }
    double GetRightMargin() const { return m_dRightMargin; }
    double GetTopMargin() const { return m_dTopMargin; }
    double GetBreakMargin() const { return m_dBreakMargin; }
    void SetCellMargin(double margin) { m_dCellMargin = margin; }
    double GetCellMargin() const { return m_dCellMargin; }
    void SetLineWidth(double width) { m_dLineWidth = width; }

    void SetTitle(const wxString& text) { m_astrInfo[0] = text; }
    void SetSubject(const wxString& text) { m_astrInfo[1] = text; }
    void SetAuthor(const wxString& text) { m_astrInfo[2] = text; }
    void SetKeywords(const wxString& text) { m_astrInfo[3] = text; }
    void SetCreator(const wxString& text) { m_astrInfo[4] = text; }

    void Open() { m_bOpen = true; }
    // Ends the page being built (its footer) and starts a new one (its header).
    void AddPage();
    int PageNo() const { return static_cast<int>(m_aPages.size()); }

    // A core font: family "Arial" or "Helvetica", style "", "B", "I" or "BI"; the PDF names the
    // standard faces exactly, so that no other font stands in for them.
    void SetFont(const wxString& family, const wxString& style, double size);
    // A font registered with the font manager (see registerfont).
    void SetFont(const PdfFontFile* font, double size);
    double GetFontSize() const { return m_dFontSize; }
    // Width of the text in the current font, in points.
    double GetStringWidth(const wxString& text);

    void SetTextColour(int r, int g, int b);
    void SetTextColour(int grey) { SetTextColour(grey, grey, grey); }
    void SetFillColour(int r, int g, int b);
    void SetFillColour(int grey) { SetFillColour(grey, grey, grey); }
    void SetDrawColour(int r, int g, int b);
    void SetDrawColour(int grey) { SetDrawColour(grey, grey, grey); }

    // A cell of width w (0: up to the right margin) and height h; border bits, ln and align as
    // above; fill with the fill colour; link a web address over the cell (empty: none).
    void Cell(double w, double h, const wxString& text, int border = 0, int ln = PDF_LN_RIGHT,
              int align = PDF_ALIGN_LEFT, int fill = 0, const wxString& link = wxString());
    // To the left margin, h further down (the height of the last cell for h < 0).
    void Ln(double h = -1);
    double GetX() const { return m_dX; }
    double GetY() const { return m_dY; }
    void SetX(double x);
    // A negative y is measured from the bottom of the page; x goes back to the left margin.
    void SetY(double y);
    void SetXY(double x, double y);

    // Style "F" fill, "D" draw, "FD" both.
    void Rect(double x, double y, double w, double h, const wxString& style = wxT("D"));
    void Line(double x1, double y1, double x2, double y2);
    // An image placed at (x, y) in w x h points; one image of a name is put into the file once.
    void Image(const wxString& name, const wxImage& image, double x, double y, double w, double h,
               const wxString& link = wxString());
    // A link to a web address over the rectangle.
    void Link(double x, double y, double w, double h, const wxString& url);

    // Closes the last page and writes the file into the stream. False when the page hook
    // stopped the saving (cancelled() then answers true) or the library failed (error()).
    bool SaveAsStream(wxOutputStream& stream);
    bool cancelled() const { return m_bSaveCancelled; }
    const wxString& error() const { return m_strError; }

    // The font manager of the process: a font file under a name. The first registration of a
    // name reads the file; registering a name again answers the font already registered.
    static const PdfFontFile* registerfont(const wxString& path, const wxString& name);
    static const PdfFontFile* getregisteredfont(const wxString& name);
    // Whether the font is usable (a TrueType-outline font file that could be read).
    static bool isfontvalid(const PdfFontFile* font);
    // Whether the font has a glyph for the UTF-16 code unit.
    static bool fonthaschar(const PdfFontFile* font, unsigned code);

    // Recording mode: every cell, rectangle and line is also listed, so that the geometry of a
    // page can be checked without reading a PDF.
    void setrecording(bool recording) { m_bRecording = recording; }
    const std::vector<PdfDrawing>& drawings() const { return m_aDrawings; }
    void cleardrawings() { m_aDrawings.clear(); }
    double GetLineWidth() const { return m_dLineWidth; }

    // The producer named in the file's information.
    static wxString producername();

private:
    struct FontSlot;
    struct PageData;
    struct ImageData;

    double scale(double v) const { return v * m_dUnit; }
    void beginpage();
    void endpage();
    int currentfontslot();
    double charwidth(int slot, unsigned code);
    // The text as the current font writes it into the page: a literal or a hexadecimal string.
    void appendtext(std::string& out, const wxString& text);
    void appendnumber(std::string& out, double v);
    void setnonstroking(const PdfColour& colour);
    void setstroking(const PdfColour& colour);
    bool writefile(wxOutputStream& stream);

    double m_dUnit = 1; // points per user unit
    double m_dPageWidth = 0;
    double m_dPageHeight = 0;
    double m_dLeftMargin = 28.35;
    double m_dTopMargin = 28.35;
    double m_dRightMargin = 28.35;
    double m_dBreakMargin = 56.7;
    double m_dCellMargin = 2.835;
    double m_dLineWidth = 0.567;
    double m_dX = 0;
    double m_dY = 0;
    double m_dLastHeight = 0;
    bool m_bCompress = true;
    bool m_bOpen = false;
    bool m_bInPage = false;
    bool m_bClosed = false;

    // The current font: a core face 0..3 (regular, bold, italic, bold italic) or an extra font.
    int m_iCoreStyle = 0;
    const PdfFontFile* m_pFontFile = nullptr;
    double m_dFontSize = 12;
    std::vector<std::unique_ptr<FontSlot>> m_aFontSlots;

    PdfColour m_TextColour;
    PdfColour m_FillColour;
    PdfColour m_DrawColour;

    std::vector<std::unique_ptr<PageData>> m_aPages;
    std::map<wxString, std::unique_ptr<ImageData>> m_aImages;

    bool m_bProtected = false;
    int m_iPermissions = 0;
    std::string m_strUserPassword;
    std::string m_strOwnerPassword;
    int m_iMethod = 0;
    int m_iKeyLength = 40;

    wxString m_astrInfo[5]; // title, subject, author, keywords, creator
    bool m_bSaveCancelled = false;
    wxString m_strError;
    bool m_bRecording = false;
    std::vector<PdfDrawing> m_aDrawings;
};
