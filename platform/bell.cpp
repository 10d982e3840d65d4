#include "bell.h"

#include <wx/sound.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

int g_bellcount = 0;

void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Our own short bell: two decaying partials, 8-bit mono wave data built once in memory.
std::vector<unsigned char> makebellwave() {
    constexpr uint32_t rate = 11025;
    constexpr uint32_t samples = rate / 4;
    std::vector<unsigned char> wav;
    wav.reserve(44 + samples);
    for (char c : {'R', 'I', 'F', 'F'})
        wav.push_back(static_cast<unsigned char>(c));
    put32(wav, 36 + samples);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        wav.push_back(static_cast<unsigned char>(c));
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    put32(wav, rate); // bytes per second
    put16(wav, 1);    // block align
    put16(wav, 8);    // bits per sample
    for (char c : {'d', 'a', 't', 'a'})
        wav.push_back(static_cast<unsigned char>(c));
    put32(wav, samples);
    for (uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double v = std::exp(-12.0 * t) * (0.6 * std::sin(2 * std::numbers::pi * 880.0 * t) +
                                                0.3 * std::sin(2 * std::numbers::pi * 1320.0 * t));
        wav.push_back(static_cast<unsigned char>(128 + std::lround(100.0 * v)));
    }
    return wav;
}

} // namespace

void bell() {
    ++g_bellcount;
    static const std::vector<unsigned char> wave = makebellwave();
    // Kept for the whole process: an asynchronous sound may still be playing at exit.
    static wxSound* sound = [] {
        auto* s = new wxSound;
        s->Create(wave.size(), wave.data());
        return s;
    }();
    if (!sound->IsOk() || !sound->Play(wxSOUND_ASYNC))
        wxBell();
}

int bellcount() {
    return g_bellcount;
}
