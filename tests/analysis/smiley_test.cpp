#include "smileyanimation.h"

#include <gtest/gtest.h>
#include <wx/gifdecod.h>
#include <wx/mstream.h>

// The animation is a looping GIF of eight pictures of 15 x 15 pixels, 0.3 s each.
TEST(Smiley, EightPicturesLooping) {
    const std::vector<char>& gif = smileygif();
    ASSERT_GT(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.data(), 6), "GIF89a");
    wxMemoryInputStream stream(gif.data(), gif.size());
    wxGIFDecoder decoder;
    ASSERT_EQ(decoder.LoadGIF(stream), wxGIF_OK);
    EXPECT_EQ(decoder.GetFrameCount(), 8u);
    EXPECT_EQ(decoder.GetAnimationSize(), wxSize(15, 15));
    EXPECT_EQ(decoder.GetDelay(0), 300);
    EXPECT_EQ(decoder.GetDelay(7), 300);
}
