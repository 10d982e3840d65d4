/*
 * Builds ticket format files byte by byte with FileBuilder, or writes them through writeformat,
 * and reads them back through readformat to pin the file layout, the result codes of broken files,
 * the clamping of out-of-range values and the reading of older versions. The TicketFormatValues
 * tests drive the setters directly and count refusals, and the ExtraMarks tests cover group
 * equality, copying and per-ticket states. Each test uses fresh TicketFormat objects, so no state
 * passes between tests.
 */
#include "ticketformat.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds a format file by hand, field by field.
struct FileBuilder {
    Bytes bytes;
    FileBuilder& raw(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Writes the low byte first, so u16(2123) gives 0x4B 0x08, the two bytes after the magic in
    // the factory file; negative values keep only their low 16 bits, so -5 becomes 0xFFFB.
    FileBuilder& u16(int value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
        return *this;
    }
    FileBuilder& values(std::initializer_list<int> list) {
        for (int value : list)
            u16(value);
        return *this;
    }
    FileBuilder& text(const std::string& utf8) {
        // The count written is one more than the bytes that follow, and it counts bytes, not
        // characters, so a UTF-8 name with accents has a larger count than its letter count.
        u16(static_cast<int>(utf8.size()) + 1);
        return raw(utf8);
    }
    // Magic, version and a small format: 3 matches, 2 lines, sides and spaces.
    FileBuilder& header(int version, int ratio = 1000, int xsize = 200, int xspace = 380) {
        // The header is 35 bytes: 3 of magic, 2 of version, 16 of the eight values, 8 of sides, 4
        // of match spaces (3 matches give 2) and 2 of line space (2 lines give 1); the sides start
        // at byte 21.
        raw("Qpx").u16(version);
        values({0, 1, ratio, 3, 2, 0, xsize, xspace});
        values({2079, 580, 4420, 520}); // sides
        values({391, 392});             // match spaces
        return values({380});           // line space
    }
};

// A failed write is reported by EXPECT_EQ, but the bytes written so far are still returned, so the
// calling test goes on and fails at its next comparison.
Bytes save(const TicketFormat& format) {
    wxMemoryOutputStream out;
    EXPECT_EQ(format.writeformat(out), 0);
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Returns readformat's result code unchanged: the tests use 0 for a good file, 1 for a file that
// ends too early, 2 for wrong magic and 10 for a refused version.
int load(TicketFormat& format, const Bytes& bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return format.readformat(in);
}

std::unique_ptr<ExtraMarkGroup> group(TicketFormat* owner, const wxString& name,
                                      std::initializer_list<const char*> marks) {
    auto g = std::make_unique<ExtraMarkGroup>(owner);
    g->m_strName = name;
    // Marks are placed 400 apart, starting at 300, with the horizontal position 50 past the
    // vertical, so no two marks in a group share a position.
    int position = 300;
    for (const char* markname : marks) {
        auto mark = std::make_unique<ExtraMark>(owner);
        mark->setlabel(wxString::FromUTF8(markname));
        mark->m_iVertical = position;
        mark->m_iHorizontal = position + 50;
        mark->m_iSize = 250;
        mark->m_ucDefaultState = 1;
        position += 400;
        g->m_aMarks.push_back(std::move(mark));
    }
    return g;
}

} // namespace

TEST(TicketFormatFile, FactoryFormatIsEightyFiveBytesAndReadsBack) {
    TicketFormat factory;
    const Bytes bytes = save(factory);
    // The 85 bytes are 5 of magic and version, 16 of the eight values, 8 of sides, 22 each for the
    // 11 match spaces and the 11 line spaces of 12 matches and 12 lines, 2 for a group count of
    // zero and 10 for the five numbering values.
    ASSERT_EQ(bytes.size(), 85u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0x51, 0x70, 0x78, 0x4B, 0x08}));

    TicketFormat again;
    // The ratio is changed before loading so that the check below shows the loaded file overwrites
    // it.
    again.setratio(700);
    ASSERT_EQ(load(again, bytes), 0);
    again.takesnapshot();
    EXPECT_EQ(again.m_iRatio, 1000);
    EXPECT_EQ(again.m_iFileVersion, 2123);
    // Writing the loaded format again must give identical bytes, so a read followed by a write
    // loses nothing.
    EXPECT_EQ(save(again), bytes);
}

TEST(TicketFormatFile, ResultCodesOfBadFiles) {
    // The good file ends with a group count of zero and five numbering values; each broken case
    // below is cut from it or built like it.
    const Bytes good = FileBuilder().header(2123).u16(0).values({1, 9, 0, 500, 600}).bytes;
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    Bytes wrongmagic = good;
    wrongmagic[2] = 'y';
    Bytes lowercase = good;
    lowercase[0] = 'q';
    const std::vector<Case> cases = {
        {"empty", {}, 1},
        {"two bytes", {'Q', 'p'}, 1},
        {"magic only", {'Q', 'p', 'x'}, 1},
        {"other magic, valid version", wrongmagic, 2},
        {"lower-case magic", lowercase, 2},
        {"other magic, no version", {'Q', 'p', 'z'}, 2},
        {"version 2124", FileBuilder().header(2124).u16(0).bytes, 10},
        {"version 211", FileBuilder().header(211).bytes, 10},
        {"cut in the sides", Bytes(good.begin(), good.begin() + 24), 1},
        {"cut in the line spaces", Bytes(good.begin(), good.begin() + 34), 1},
        {"no group count", FileBuilder().header(2123).bytes, 1},
        {"group count without groups", FileBuilder().header(2123).u16(2).bytes, 1},
        {"cut inside a mark",
         FileBuilder().header(2123).u16(1).text("G").u16(1).u16(3).text("m").u16(0).u16(500).bytes,
         1},
        {"mark count without marks",
         FileBuilder().header(2123).u16(1).text("G").u16(1).u16(0x7FFF).bytes, 1},
        {"name longer than the file",
         FileBuilder().header(2123).u16(1).u16(0xFFFF).raw("abc").bytes, 1},
        {"negative group count", FileBuilder().header(2123).u16(-5).bytes, 0},
        {"negative mark count", FileBuilder().header(2123).u16(1).text("G").u16(1).u16(-3).bytes,
         0},
        {"numbering cut short", FileBuilder().header(2123).u16(0).values({1, 9}).bytes, 0},
        {"good", good, 0},
    };
    for (const Case& c : cases) {
        TicketFormat format;
        EXPECT_EQ(load(format, c.bytes), c.result) << c.what;
    }
    // Random bytes are never a format.
    Bytes noise(300);
    // A fixed seed gives the same 300 bytes on every run, so the result is repeatable.
    uint32_t seed = 12345;
    for (auto& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    TicketFormat format;
    EXPECT_EQ(load(format, noise), 2);
}

TEST(TicketFormatFile, NumberingReadClampedOrDefaultWhenCut) {
    TicketFormat format;
    // Out-of-range numbering values are clamped: font size 20 becomes 12, format -4 becomes 0,
    // vertical 50 becomes 100 and horizontal 30000 becomes 29400.
    ASSERT_EQ(load(format, FileBuilder().header(2123).u16(0).values({1, 20, -4, 50, 30000}).bytes),
              0);
    EXPECT_EQ(format.m_numbering.print, 1);
    EXPECT_EQ(format.m_numbering.fontsize, 12);
    EXPECT_EQ(format.m_numbering.format, 0);
    EXPECT_EQ(format.m_numbering.vertical, 100);
    EXPECT_EQ(format.m_numbering.horizontal, 29400);
    // The working copy used for editing must match the stored numbering after a load.
    EXPECT_TRUE(isequalticketnumberingdata(format.m_workingNumbering, format.m_numbering));

    TicketFormat cut;
    ASSERT_EQ(load(cut, FileBuilder().header(2123).u16(0).values({1, 9, 0}).bytes), 0);
    // Three of the five numbering values are not applied one by one; the whole numbering falls
    // back to its defaults.
    EXPECT_TRUE(isequalticketnumberingdata(cut.m_numbering, TicketNumberingData()));
}

TEST(TicketFormatFile, OldVersionsAndClamping) {
    TicketFormat old;
    // Version 210 stores the ratio in tens, so 95 reads as 950, and it has no group count, so a
    // file that stops after the line space still loads with no groups.
    ASSERT_EQ(load(old, FileBuilder().header(210, 95).bytes), 0);
    EXPECT_EQ(old.m_iRatio, 950);
    EXPECT_EQ(old.m_iMatches, 3);
    EXPECT_EQ(old.m_iLines, 2);
    EXPECT_TRUE(old.m_aGroups.empty());

    // An X of 50 becomes 100; the spaces and sides below it rise to their minimums.
    // 40 matches clamp to 20 and 1 line to 2: the file then holds 19 match spaces and 1 line space.
    FileBuilder small;
    // The values are direction 7, justification -1, ratio 32767, 40 matches, 1 line, tips order 9,
    // X size 50 and X space 60, all out of range.
    small.raw("Qpx").u16(2123).values({7, -1, 32767, 40, 1, 9, 50, 60});
    // Once the X size is raised to 100, the minimum side is 50, so 10 and 49 become 50 while 51 is
    // kept.
    small.values({10, 49, 50, 51});
    for (int i = 0; i < 19; ++i)
        small.u16(i == 3 ? 2500 : 99);
    // After the single line space, the u16(0) is the group count that a 2123 file needs.
    small.u16(150).u16(0);
    TicketFormat clamped;
    ASSERT_EQ(load(clamped, small.bytes), 0);
    EXPECT_EQ(clamped.m_iDirection, 3);
    EXPECT_EQ(clamped.m_iJustification, 0);
    EXPECT_EQ(clamped.m_iRatio, 2000);
    EXPECT_EQ(clamped.m_iMatches, 20);
    EXPECT_EQ(clamped.m_iLines, 2);
    EXPECT_EQ(clamped.m_iTipsOrder, 5);
    EXPECT_EQ(clamped.m_iXSize, 100);
    EXPECT_EQ(clamped.m_iXSpace, 100);
    EXPECT_EQ(clamped.m_aiSide[0], 50);
    EXPECT_EQ(clamped.m_aiSide[3], 51);
    EXPECT_EQ(clamped.m_aiMatchSpace[0], 100);
    // Match spaces are clamped to the range 100 to 2000: the 99s become 100 and the 2500 at index
    // 3 becomes 2000.
    EXPECT_EQ(clamped.m_aiMatchSpace[3], 2000);
    EXPECT_EQ(clamped.m_aiLineSpace[0], 150);
}

TEST(TicketFormatFile, GroupsRoundTripWithEmptyGroupAndNonAsciiNames) {
    TicketFormat format;
    format.m_aGroups.push_back(group(&format, wxT("Joker"), {"J1", "J2"}));
    format.m_aGroups.push_back(group(&format, wxT("empty"), {}));
    format.m_aGroups.push_back(
        group(&format, wxString::FromUTF8("Zusatz \xC3\xA9\xE2\x82\xAC"), {"\xC3\xBC"}));
    // A non-default flag on the empty group must also survive the round trip.
    format.m_aGroups[1]->m_ucOnlyOne = 0;
    format.m_numbering = {1, 8, 0, 1500, 2500};
    const Bytes bytes = save(format);

    TicketFormat again;
    ASSERT_EQ(load(again, bytes), 0);
    ASSERT_EQ(again.m_aGroups.size(), 3u);
    EXPECT_TRUE(isequal_em_g_array(again.m_aGroups, format.m_aGroups));
    EXPECT_TRUE(isequal_em_g_array(again.m_aWorkingGroups, format.m_aGroups));
    EXPECT_EQ(again.m_aGroups[1]->m_ucOnlyOne, 0);
    EXPECT_EQ(again.m_aGroups[2]->m_strName, wxString::FromUTF8("Zusatz \xC3\xA9\xE2\x82\xAC"));
    EXPECT_TRUE(isequalticketnumberingdata(again.m_numbering, format.m_numbering));
    EXPECT_EQ(save(again), bytes);
}

TEST(TicketFormatFile, OldFilesReadWindows1252Names) {
    TicketFormat format;
    // Version 212 reads names as Windows-1252 bytes, so 0xE9 becomes é and is compared against its
    // UTF-8 form.
    const Bytes bytes = FileBuilder()
                            .header(212)
                            .u16(1)
                            .text("Caf\xE9")
                            .u16(1)
                            .u16(1)
                            .text("\xE9")
                            .values({1, 700, 800, 300})
                            .values({0, 10, 1, 200, 200})
                            .bytes;
    ASSERT_EQ(load(format, bytes), 0);
    ASSERT_EQ(format.m_aGroups.size(), 1u);
    EXPECT_EQ(format.m_aGroups[0]->m_strName, wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(format.m_aGroups[0]->m_aMarks[0]->m_strName, wxString::FromUTF8("\xC3\xA9"));
    EXPECT_EQ(format.m_aGroups[0]->m_aMarks[0]->m_iHorizontal, 800);
}

// A side above 32767 must not come back negative and fall to its minimum.
TEST(TicketFormatFile, WideSidesRoundTrip) {
    TicketFormat format;
    format.setside(2, 40000);
    // 32768 is the smallest value whose 16-bit pattern has the top bit set.
    format.setside(0, 32768);
    TicketFormat again;
    ASSERT_EQ(load(again, save(format)), 0);
    EXPECT_EQ(again.m_aiSide[2], 40000);
    EXPECT_EQ(again.m_aiSide[0], 32768);
}

TEST(TicketFormatValues, SettersWrapRefuseAndClampSoftly) {
    TicketFormat format;
    const int before = format.refusals();
    // Direction, justification and tips order wrap around at both ends without counting a refusal.
    format.setdirection(-1);
    EXPECT_EQ(format.m_iDirection, 3);
    format.setdirection(4);
    EXPECT_EQ(format.m_iDirection, 0);
    format.setjustification(-1);
    EXPECT_EQ(format.m_iJustification, 2);
    format.settipsorder(6);
    EXPECT_EQ(format.m_iTipsOrder, 0);
    EXPECT_EQ(format.refusals(), before);

    // Each of these four values is out of range and is refused, leaving the previous value in
    // place.
    format.setratio(99);
    format.setlines(15);
    format.setmatches(1);
    format.setxspace(199);
    EXPECT_EQ(format.refusals(), before + 4);
    EXPECT_EQ(format.m_iRatio, 1000);
    EXPECT_EQ(format.m_iLines, 12);
    EXPECT_EQ(format.m_iXSpace, 380);

    // Side minimum at X size 200 is 100: 300 -> 100, then the bell.
    format.setside(1, 300);
    // A value below the minimum is first clamped softly to the minimum; only a second attempt made
    // at the minimum counts as a refusal.
    format.setside(1, 50);
    EXPECT_EQ(format.m_aiSide[1], 100);
    EXPECT_EQ(format.refusals(), before + 4);
    format.setside(1, 50);
    EXPECT_EQ(format.m_aiSide[1], 100);
    EXPECT_EQ(format.refusals(), before + 5);
    format.setlinespace(0, 2500);
    EXPECT_EQ(format.m_aiLineSpace[0], 2000);
    format.setlinespace(0, 2500);
    EXPECT_EQ(format.refusals(), before + 6);

    // A side already below its minimum takes the minimum or more only.
    format.m_aiSide[3] = 40;
    // A side that is already below its minimum cannot move to another value below it, even upward;
    // 60 is refused and 40 stays.
    format.setside(3, 60);
    EXPECT_EQ(format.m_aiSide[3], 40);
    EXPECT_EQ(format.refusals(), before + 7);
    format.setside(3, 100);
    EXPECT_EQ(format.m_aiSide[3], 100);
}

TEST(TicketFormatValues, MoreLinesCopyTheSpaceBeforeAndUnusedSpacesDoNotModify) {
    TicketFormat format;
    format.m_aiLineSpace[10] = 444;
    format.m_aiLineSpace[11] = 1;
    format.takesnapshot();
    // The new line spaces 11 and 12 copy space 10 (444), which overwrites the 1 left in index 11.
    format.setlines(14);
    EXPECT_EQ(format.m_aiLineSpace[11], 444);
    EXPECT_EQ(format.m_aiLineSpace[12], 444);
    EXPECT_TRUE(format.differsfromsnapshot());
    format.setlines(12);
    // Index 11 still holds 444 instead of the snapshot's 1, but only the spaces in use are
    // compared, so the format is unchanged.
    EXPECT_FALSE(format.differsfromsnapshot());
    format.setmatches(13);
    EXPECT_EQ(format.m_aiMatchSpace[11], 391);
    format.setmatches(12);
    EXPECT_FALSE(format.differsfromsnapshot());
    format.setratio(1001);
    EXPECT_TRUE(format.differsfromsnapshot());
    format.setratio(1000);
    EXPECT_FALSE(format.differsfromsnapshot());
}

TEST(ExtraMarks, EqualityCopiesAndStates) {
    TicketFormat format;
    format.m_aGroups.push_back(group(&format, wxT("A"), {"a1", "a2"}));
    ArrayOfEMGs copy;
    // Returns true when the copy changed; a second copy of equal groups returns false and keeps
    // the same objects, as the pointer check shows.
    EXPECT_TRUE(set_em_g_array(copy, format.m_aGroups));
    const ExtraMarkGroup* kept = copy[0].get();
    EXPECT_FALSE(set_em_g_array(copy, format.m_aGroups));
    EXPECT_EQ(copy[0].get(), kept);

    // Current and per-ticket states are no part of equality.
    copy[0]->m_aMarks[0]->m_ucCurrentState = 1;
    format.m_aGroups[0]->m_aMarks[0]->m_ucCurrentState = 0;
    EXPECT_TRUE(isequal_em_g_array(copy, format.m_aGroups));
    copy[0]->m_aMarks[1]->m_iSize = 251;
    EXPECT_FALSE(isequal_em_g_array(copy, format.m_aGroups));

    ExtraMark single(&format);
    EXPECT_EQ(single.m_strName, wxT("unnamed"));
    EXPECT_EQ(single.m_iSize, 200);
    single.createticketstates(1);
    // For a single ticket, no per-ticket state array is left.
    single.fillticketstates();
    EXPECT_EQ(single.m_pTicketStates, nullptr);

    EMG_createdlgem(copy, 3);
    EMG_resetdlgemall(copy);
    EMG_resetdlgem(copy);
    ASSERT_EQ(copy[0]->m_aMarks[0]->m_iTicketStates, 3);
    // Resetting fills the three per-ticket states with the default state, 1 from the group helper.
    EXPECT_EQ(copy[0]->m_aMarks[0]->m_pTicketStates[2], 1);
    copy[0]->m_aMarks[0]->m_ucCurrentState = 0;
    // Resetting the defaults copies the current state into the default state, so 0 replaces 1.
    EMG_resetdefault(copy);
    EXPECT_EQ(copy[0]->m_aMarks[0]->m_ucDefaultState, 0);
}

TEST(ExtraMarks, EmptyGroupsRemovedAndNamed) {
    TicketFormat format;
    format.m_aGroups.push_back(group(&format, wxT("A"), {}));
    format.m_aGroups.push_back(group(&format, wxT("keep"), {"k"}));
    format.m_aGroups.push_back(group(&format, wxT("B"), {}));
    int removed = 0;
    // Each removed group name is followed by a newline, and the groups that have marks keep their
    // order.
    EXPECT_EQ(EMG_removeemptygroupsnames(format.m_aGroups, &removed), wxT("A\nB\n"));
    EXPECT_EQ(removed, 2);
    ASSERT_EQ(format.m_aGroups.size(), 1u);
    EXPECT_EQ(format.m_aGroups[0]->m_strName, wxT("keep"));
}

TEST(ExtraMarks, NumberingDefaults) {
    TicketNumberingData data;
    // On default data the call reports false unless its flag is true; after the font size is
    // changed to 7 it reports true and restores 10.
    EXPECT_FALSE(setticketnumberingdefaultdata(&data, false));
    EXPECT_TRUE(setticketnumberingdefaultdata(&data, true));
    data.fontsize = 7;
    EXPECT_TRUE(setticketnumberingdefaultdata(&data, false));
    EXPECT_EQ(data.fontsize, 10);
}
