#include "smileyanimation.h"

#include <wx/anidecod.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <cmath>
#include <vector>

namespace {

constexpr int SIZE = 15;
constexpr int FRAMES = 8;

// One picture: a yellow face that winks and smiles wider and back again.
wxImage smileyframe(int frame) {
    wxImage image(SIZE, SIZE);
    const unsigned char outside[3] = {255, 0, 255}; // the transparent colour
    const unsigned char rim[3] = {80, 48, 0};
    const unsigned char face[3] = {255, 208, 32};
    auto put = [&image](int x, int y, const unsigned char* rgb) {
        image.SetRGB(x, y, rgb[0], rgb[1], rgb[2]);
    };
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const double d = std::hypot(x - 7.0, y - 7.0);
            put(x, y, d <= 6.2 ? face : d <= 7.2 ? rim : outside);
        }
    }
    const bool wink = frame == 5;
    put(5, 4, rim);
    put(5, 5, rim);
    put(9, 5, rim);
    if (!wink)
        put(9, 4, rim);
    else
        put(10, 5, rim);
    // The mouth curves deeper in the middle of the cycle.
    const int depth = frame < FRAMES / 2 ? frame / 2 : (FRAMES - 1 - frame) / 2;
    for (int x = 4; x <= 10; ++x) {
        const int inner = x >= 5 && x <= 9 ? 1 : 0;
        const int middle = x >= 6 && x <= 8 ? depth : 0;
        put(x, 9 + inner + middle, rim);
    }
    image.SetMaskColour(outside[0], outside[1], outside[2]);
    // A GIF holds palette pictures: the three colours, the first one transparent.
    const unsigned char reds[3] = {outside[0], rim[0], face[0]};
    const unsigned char greens[3] = {outside[1], rim[1], face[1]};
    const unsigned char blues[3] = {outside[2], rim[2], face[2]};
    image.SetPalette(wxPalette(3, reds, greens, blues));
    return image;
}

} // namespace

const std::vector<char>& smileygif() {
    // Made once; every window reads the same bytes.
    static std::vector<char> gif;
    if (gif.empty()) {
        wxImageArray frames;
        for (int frame = 0; frame < FRAMES; ++frame)
            frames.Add(smileyframe(frame));
        wxMemoryOutputStream made;
        wxGIFHandler handler;
        if (handler.SaveAnimation(frames, &made, false, 300) && made.GetLength() > 0) {
            gif.resize(static_cast<size_t>(made.GetLength()));
            made.CopyTo(gif.data(), gif.size());
        }
    }
    return gif;
}

bool loadsmileyanimation(wxAnimation& animation) {
    const std::vector<char>& gif = smileygif();
    if (gif.empty())
        return false;
    wxMemoryInputStream stream(gif.data(), gif.size());
    return animation.Load(stream, wxANIMATION_TYPE_GIF);
}
