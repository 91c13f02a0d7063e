#include "platform/sdl/FontAtlas.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds the log while the font loads, so a missing font shows up as a skipped test and not
        // as error output.
        LogCapture quiet;
        if (!font.LoadSystemFont()) {
            // A skip in SetUp also keeps the test body from running, so the bodies can rely on a
            // loaded font.
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
    FontAtlas font;
};

TEST_F(FontAtlasTest, WidthGrowsWithTextAndSize) {
    EXPECT_EQ(font.MeasureWidth("", 24.0f), 0.0f);
    const float i = font.MeasureWidth("iiii", 24.0f);
    const float w = font.MeasureWidth("WWWW", 24.0f);
    EXPECT_GT(i, 0.0f);
    EXPECT_GT(w, 2.0f * i);
    // Doubling the size should double the width; the tolerance leaves room for rounding.
    EXPECT_NEAR(font.MeasureWidth("Level 12", 48.0f), 2.0f * font.MeasureWidth("Level 12", 24.0f),
                1.0f);
    EXPECT_GT(font.MeasureWidth("Bold", 24.0f, true), font.MeasureWidth("Bold", 24.0f));
}

TEST_F(FontAtlasTest, NonLatinAndBrokenUtf8MeasureAsQuestionMarks) {
    const float question = font.MeasureWidth("?", 20.0f);
    // Three bytes count as one unreadable character, so the width is that of one question mark and
    // not three.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xE2\x82\xAC", 20.0f), question);  // euro sign
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xC3", 20.0f), question);          // cut-off sequence
    EXPECT_GT(font.MeasureWidth("\xC3\xA9", 20.0f), 0.0f);                // e acute is baked
}

TEST_F(FontAtlasTest, AlignsInsideTheRectAndCentresCapitals) {
    const glm::vec2 position{100.0f, 50.0f};
    const glm::vec2 size{200.0f, 40.0f};
    const float width = font.MeasureWidth("OK", 20.0f);
    // The rect spans x from 100 to 300 and y from 50 to 90, so left starts at 100, right ends at
    // 300 and the middle height is 70.
    const glm::vec2 left = font.BaselineInRect(position, size, width, 20.0f, TextAlign::Left);
    const glm::vec2 center = font.BaselineInRect(position, size, width, 20.0f, TextAlign::Center);
    const glm::vec2 right = font.BaselineInRect(position, size, width, 20.0f, TextAlign::Right);
    EXPECT_EQ(left.x, 100.0f);
    EXPECT_NEAR(center.x, 100.0f + (200.0f - width) / 2.0f, 0.5f);
    EXPECT_NEAR(right.x + width, 300.0f, 0.5f);
    // Capitals span from baseline - cap height to the baseline: centred on the rect's middle.
    const float capHeight = font.CapHeight(20.0f);
    EXPECT_NEAR(center.y - capHeight / 2.0f, 70.0f, 0.5f);
}

TEST_F(FontAtlasTest, LayoutBakesOnDemandAndMatchesTheMeasure) {
    std::vector<GlyphQuad> quads;
    // Each test has a fresh atlas, so this size has not been baked yet and the first layout must
    // change the revision.
    const std::uint64_t before = font.Revision();
    font.Layout("A B", 32.0f, false, {10.0f, 100.0f}, quads);
    ASSERT_EQ(quads.size(), 2u);  // the space draws nothing
    EXPECT_NE(font.Revision(), before);
    // y grows downwards, so the top of a letter lies at a smaller y than the baseline at 100.
    EXPECT_LT(quads[0].min.y, 100.0f);
    EXPECT_LT(quads[0].uvMin.x, quads[0].uvMax.x);
    // The last quad ends where the letter's shape ends, which can differ a little from the
    // measured advance, hence the wide tolerance.
    EXPECT_NEAR(quads[1].max.x, 10.0f + font.MeasureWidth("A B", 32.0f), 3.0f);

    const std::uint64_t baked = font.Revision();
    quads.clear();
    // These letters were not in the first text. The unchanged revision shows that a size is baked
    // for its characters together and not letter by letter.
    font.Layout("again", 32.0f, false, {0.0f, 0.0f}, quads);
    EXPECT_EQ(font.Revision(), baked);
}

TEST_F(FontAtlasTest, ChangedRowsCoverEveryNewGlyphOnly) {
    EXPECT_EQ(font.TakeChangedRows(), std::make_pair(0, FontAtlas::kAtlasSize));
    EXPECT_EQ(font.TakeChangedRows().second, 0);
    std::vector<GlyphQuad> quads;
    for (const float size : {40.0f, 18.0f}) {
        quads.clear();
        font.Layout("Wg\xC3\xA9", size, true, {0.0f, 0.0f}, quads);
        const auto [first, end] = font.TakeChangedRows();
        ASSERT_EQ(quads.size(), 3u);
        for (const GlyphQuad& q : quads) {
            EXPECT_GE(q.uvMin.y * FontAtlas::kAtlasSize, static_cast<float>(first));
            EXPECT_LE(q.uvMax.y * FontAtlas::kAtlasSize, static_cast<float>(end));
        }
        EXPECT_LT(end - first, FontAtlas::kAtlasSize / 4);
    }
    font.Layout("Wg", 18.0f, true, {0.0f, 0.0f}, quads);
    EXPECT_EQ(font.TakeChangedRows().second, 0);
}

TEST(FontAtlas, MissingFileIsAClearError) {
    FontAtlas font;
    LogCapture capture;
    EXPECT_FALSE(font.LoadFiles("no/such/Font.ttf", ""));
    EXPECT_TRUE(capture.Contains("font: cannot read no/such/Font.ttf"));
    EXPECT_FALSE(font.IsLoaded());
    // An atlas without a font measures 0 for any text, so callers need no check of their own.
    EXPECT_EQ(font.MeasureWidth("text", 20.0f), 0.0f);
}

}  // namespace
}  // namespace cf
