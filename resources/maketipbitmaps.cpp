// Draws the 130 tip pictures of the coloured representation (2 colour styles x 5 states x 13
// symbols, 15 x 17 pixels each) as XPM drawings and writes them into one C++ source:
//   maketipbitmaps <output.cpp>
// The glyphs come from a small pixel font of our own; nothing is read from outside.
#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 15;
constexpr int kHeight = 17;

// The symbols in the order of the names: "1", "x", "2", "a", "b", "c", "0", "n", "3" .. "7".
const char* const g_aszSymbolNames[13] = {"1", "x", "2", "a", "b", "c", "0",
                                          "n", "3", "4", "5", "6", "7"};
// The endings of the five states: no result, correct, wrong, interim correct, interim wrong.
const char* const g_aszStateNames[5] = {"", "c", "w", "i", "j"};
// Style 0 ("Summer") ends in "v", style 1 ("Autumn") has no ending.
const char* const g_aszStyleNames[2] = {"v", ""};

// 5 x 7 glyphs, one string per row.
const char* const g_aGlyphs[13][7] = {
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}, // 1
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}, // X
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}, // 2
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}, // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}, // C
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}, // 0
    {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}, // N
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}, // 3
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}, // 4
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}, // 5
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}, // 6
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}, // 7
};

// Border, fill and glyph colour of each style and state. A correct tip stands out in a strong
// colour, a wrong one fades to grey; interim results are blue where final ones are red.
struct Colours {
    const char* border;
    const char* fill;
    const char* glyph;
};
const Colours g_aColours[2][5] = {
    {{"#5A9A3C", "#DDF2CF", "#2D5A18"},
     {"#A01010", "#E02828", "#FFFFFF"},
     {"#A8A8A8", "#EDEDED", "#8C8C8C"},
     {"#1A3A9C", "#2F5FE0", "#FFFFFF"},
     {"#9AA6C0", "#E2E8F4", "#7D8BAA"}},
    {{"#A0783C", "#F5E4C3", "#6B3C0C"},
     {"#8A2A00", "#C8500A", "#FFFFFF"},
     {"#B0A89C", "#EFEAE2", "#948A7C"},
     {"#2E2E78", "#4A4AAE", "#FFFFFF"},
     {"#A49CB8", "#E8E4F0", "#8A82A2"}},
};

// The pixels of one picture: ' ' transparent, 'b' border, 'f' fill, 'g' glyph.
void drawpicture(int symbol, char pixels[kHeight][kWidth + 1]) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            const bool corner = (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
            pixels[y][x] = corner ? ' ' : edge ? 'b' : 'f';
        }
        pixels[y][kWidth] = '\0';
    }
    // Each glyph column is two pixels wide; the rows are two pixels high except the middle one,
    // so that the 13 pixels of height leave a pixel of fill above and below.
    const int rowheights[7] = {2, 2, 2, 1, 2, 2, 2};
    int top = 2;
    for (int row = 0; row < 7; ++row) {
        for (int dy = 0; dy < rowheights[row]; ++dy)
            for (int column = 0; column < 5; ++column)
                if (g_aGlyphs[symbol][row][column] == '#')
                    for (int dx = 0; dx < 2; ++dx)
                        pixels[top + dy][3 + 2 * column + dx] = 'g';
        top += rowheights[row];
    }
}

std::string pictureid(int style, int state, int symbol) {
    return std::string("tip") + g_aszSymbolNames[symbol] + g_aszStateNames[state] +
           g_aszStyleNames[style];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: maketipbitmaps <output.cpp>\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Made at build time by maketipbitmaps; do not edit.\n"
                      "#include \"tipbitmaps.h\"\n\nnamespace {\n\n");
    for (int style = 0; style < 2; ++style) {
        for (int state = 0; state < 5; ++state) {
            for (int symbol = 0; symbol < 13; ++symbol) {
                const Colours& c = g_aColours[style][state];
                char pixels[kHeight][kWidth + 1];
                drawpicture(symbol, pixels);
                std::fprintf(out, "const char* const %s_xpm[] = {\n",
                             pictureid(style, state, symbol).c_str());
                std::fprintf(out, "    \"%d %d 4 1\",\n", kWidth, kHeight);
                std::fprintf(
                    out, "    \"  c None\",\n    \"b c %s\",\n    \"f c %s\",\n    \"g c %s\",\n",
                    c.border, c.fill, c.glyph);
                for (int y = 0; y < kHeight; ++y)
                    std::fprintf(out, "    \"%s\",\n", pixels[y]);
                std::fprintf(out, "};\n");
            }
        }
    }
    std::fprintf(out, "\n} // namespace\n\nconst NamedTipPicture g_aTipPictures[130] = {\n");
    // In the order of the application's table: 65 x style + 13 x state + symbol.
    for (int style = 0; style < 2; ++style)
        for (int state = 0; state < 5; ++state)
            for (int symbol = 0; symbol < 13; ++symbol) {
                const std::string id = pictureid(style, state, symbol);
                std::fprintf(out, "    {\"%s\", %s_xpm},\n", id.c_str(), id.c_str());
            }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
