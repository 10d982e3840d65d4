/*
 * Builds a message catalog as one buffer of 32-bit words followed by a string area, then writes
 * both to the file. The header entry under the empty original comes first, then the entries sorted
 * by their UTF-8 bytes. Returns false if the file cannot be opened, written whole or closed.
 */
#pragma once
// Writes small message catalogs for tests in the binary form msgfmt makes: a header that names
// UTF-8, then the given entries.

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline bool writemofile(const wxString& path, const std::map<wxString, wxString>& entries) {
    std::map<std::string, std::string> sorted;
    sorted[""] = "Content-Type: text/plain; charset=UTF-8\n";
    // An entry whose original is empty replaces the header line.
    for (const auto& [original, translation] : entries)
        sorted[original.utf8_string()] = translation.utf8_string();
    const uint32_t count = static_cast<uint32_t>(sorted.size());
    // The header is seven words, so 28 bytes; with two entries, count is 3, translations is 52 and
    // the strings start at 76.
    const uint32_t originals = 28, translations = originals + 8 * count;
    uint32_t offset = translations + 8 * count;
    std::vector<uint32_t> words = {0x950412de, 0, count, originals, translations, 0, offset};
    std::string strings;
    std::vector<uint32_t> table[2];
    for (const auto& [original, translation] : sorted)
        for (int side = 0; side < 2; ++side) {
            const std::string& text = side == 0 ? original : translation;
            // The length excludes the terminating NUL that is appended below.
            table[side].push_back(static_cast<uint32_t>(text.size()));
            table[side].push_back(offset + static_cast<uint32_t>(strings.size()));
            strings += text;
            strings += '\0';
        }
    words.insert(words.end(), table[0].begin(), table[0].end());
    words.insert(words.end(), table[1].begin(), table[1].end());
    wxFFile file(path, wxT("wb"));
    return file.IsOpened() && file.Write(words.data(), words.size() * 4) == words.size() * 4 &&
           file.Write(strings.data(), strings.size()) == strings.size() && file.Close();
}
