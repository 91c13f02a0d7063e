#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/SymbolAtlas.h"
#include "platform/render/TopSymbol.h"

namespace cf {
namespace {

constexpr int kSide = 64;

/// A symbol's layer as a cube top `pixels` wide shows it: coverage averaged over each screen
/// pixel.
std::vector<float> Shrunk(const std::vector<std::uint8_t>& atlas, int layer, int pixels) {
    const int block = kSide / pixels;
    std::vector<float> out(static_cast<std::size_t>(pixels * pixels), 0.0f);
    const std::size_t base = static_cast<std::size_t>(layer) * kSide * kSide;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            out[static_cast<std::size_t>((row / block) * pixels + column / block)] +=
                atlas[base + static_cast<std::size_t>(row * kSide + column)] /
                (255.0f * static_cast<float>(block * block));
        }
    }
    return out;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<float>(a.size());
}

// A cube top on a phone is 16 or more pixels wide, 8 on the largest level seen from afar: even
// blurred to that, any two symbols differ over a fifteenth of the face.
TEST(SymbolAtlasTest, EverySymbolIsToldApartFromTheOthersOnASmallCubeTop) {
    const std::vector<std::uint8_t> atlas = DrawSymbolAtlas(kSide);
    ASSERT_EQ(atlas.size(), static_cast<std::size_t>(kSide * kSide * kTopSymbolCount));
    for (const int pixels : {16, 8}) {
        for (int a = 0; a < kTopSymbolCount; ++a) {
            for (int b = a + 1; b < kTopSymbolCount; ++b) {
                EXPECT_GE(MeanDifference(Shrunk(atlas, a, pixels), Shrunk(atlas, b, pixels)),
                          1.0f / 15.0f)
                    << TopSymbolName(static_cast<TopSymbol>(a + 1)) << " and "
                    << TopSymbolName(static_cast<TopSymbol>(b + 1)) << " at " << pixels << " px";
            }
        }
    }
}

// Each fills enough of the face to see and leaves the rim, which darkens the face's edge, bare.
TEST(SymbolAtlasTest, EverySymbolMarksTheFaceInsideItsRim) {
    const std::vector<std::uint8_t> atlas = DrawSymbolAtlas(kSide);
    for (int layer = 0; layer < kTopSymbolCount; ++layer) {
        SCOPED_TRACE(TopSymbolName(static_cast<TopSymbol>(layer + 1)));
        const std::vector<float> cover = Shrunk(atlas, layer, kSide);
        float covered = 0.0f;
        float nearRim = 0.0f;
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                const float c = cover[static_cast<std::size_t>(row * kSide + column)];
                covered += c;
                const int edge = std::min({row, column, kSide - 1 - row, kSide - 1 - column});
                nearRim += edge < kSide / 10 ? c : 0.0f;
            }
        }
        covered /= static_cast<float>(kSide * kSide);
        EXPECT_GT(covered, 0.07f);
        EXPECT_LT(covered, 0.35f);
        EXPECT_EQ(nearRim, 0.0f);
    }
}

TEST(SymbolAtlasTest, NamesReadBackAsTheirSymbols) {
    for (int i = 1; i <= kTopSymbolCount; ++i) {
        const auto symbol = static_cast<TopSymbol>(i);
        EXPECT_EQ(TopSymbolByName(TopSymbolName(symbol)), symbol);
    }
    EXPECT_EQ(TopSymbolByName("none"), std::nullopt) << "none is no symbol to name";
    EXPECT_EQ(TopSymbolByName("Dot"), std::nullopt);
}

}  // namespace
}  // namespace cf
