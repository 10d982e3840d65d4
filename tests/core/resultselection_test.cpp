/*
 * Checks the binary records of result selections: PotentialSearchOptions and
 * CountedResultSelection write and read 16-bit words to wx memory streams for a given number of
 * matches, read back what they wrote and clamp out-of-range counts, and the updatedetails
 * functions merge detail tables. wordsof writes a record and regroups its bytes into words, low
 * byte first, so a fresh record's layout compares as a short vector.
 */
#include "resultselection.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <vector>

namespace {
std::vector<uint16_t> wordsof(const ResultSelection& r, int n) {
    wxMemoryOutputStream out;
    EXPECT_EQ(r.write(out, n), 0);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    std::vector<uint16_t> words;
    // Bytes pair up low byte first; a trailing odd byte would be dropped by the loop bound.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}
} // namespace

TEST(ResultSelections, FreshRecords) {
    EXPECT_EQ(wordsof(PotentialSearchOptions(), 13), std::vector<uint16_t>{0});
    EXPECT_EQ(wordsof(CountedResultSelection(), 13), (std::vector<uint16_t>{0, 1, 0, 0, 0, 0}));
}

TEST(ResultSelections, RoundTripAndLists) {
    PotentialSearchOptions options;
    options.m_bInUse = true;
    options.m_abOutcomes[0][0] = options.m_abOutcomes[0][2] = true;
    options.m_abOutcomes[2][1] = true;
    options.m_abCheck[3] = true;
    // Setting a field that is not written shows up later as the only difference between options
    // and what is read back.
    options.m_bIncludeRemoved = true; // never stored
    wxMemoryOutputStream out;
    ASSERT_EQ(options.write(out, 3), 0);
    // For three matches the record is 1 + 9 + 4 = 14 words, 28 bytes.
    EXPECT_EQ(out.GetSize(), 2u * (1 + 9 + 4));
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    PotentialSearchOptions back;
    ASSERT_EQ(back.read(in, 3), 0);
    EXPECT_FALSE(back.differsfrom(options));
    // Only m_bIncludeRemoved tells back from options, so differsfrom reports a difference when its
    // first flag is set and none with only the second.
    EXPECT_TRUE(back.differsfrom(options, true, false));
    EXPECT_FALSE(back.differsfrom(options, false, true));
    back.buildresultlists();
    // buildresultlists turns the outcome flags into per-match counts and lists: match 0 has
    // outcomes 0 and 2 set, so its count is 2 and its second list entry is 2.
    EXPECT_EQ(back.m_aiOutcomeCount[0], 2);
    EXPECT_EQ(back.m_aiOutcomeList[0][1], 2);
    EXPECT_EQ(back.m_aiOutcomeCount[1], 0);
    EXPECT_EQ(back.m_aiOutcomeList[2][0], 1);

    const unsigned char truncated[] = {1, 0, 1, 0};
    wxMemoryInputStream shortin(truncated, sizeof truncated);
    // Four bytes cannot hold the 14 words three matches need, so read returns 1.
    EXPECT_EQ(back.read(shortin, 3), 1);
}

TEST(ResultSelections, CountIsClampedToTheMatches) {
    // A stored count of 25 for 13 matches is clamped to 13, and the negative count below to 0.
    const unsigned char record[] = {25, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    wxMemoryInputStream in(record, sizeof record);
    CountedResultSelection counted;
    ASSERT_EQ(counted.read(in, 13), 0);
    EXPECT_EQ(counted.m_iCount, 13);
    const unsigned char negative[] = {0xFE, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    wxMemoryInputStream in2(negative, sizeof negative);
    ASSERT_EQ(counted.read(in2, 13), 0);
    EXPECT_EQ(counted.m_iCount, 0);
}

TEST(ResultSelections, DetailTables) {
    int32_t source[21] = {}, destination[21] = {};
    source[5] = 3;
    destination[5] = 3;
    source[3] = 7;
    destination[3] = 2;
    source[0] = 99;
    // Source is larger at index 3, so minus copies nothing; plus then copies source into
    // destination, after which a second plus finds equal tables and returns 0.
    EXPECT_EQ(updatedetailsminus(13, source, destination), 3);
    EXPECT_EQ(destination[0], 0) << "source larger: minus copies nothing";
    EXPECT_EQ(updatedetailsplus(13, source, destination), 3);
    EXPECT_EQ(destination[0], 99);
    EXPECT_EQ(updatedetailsplus(13, source, destination), 0) << "equal tables run to the end";
}
