/*
 * Checks that rectangles are packed onto fixed-size pages without overlap, with padding kept
 * around them and the same result on each run. One parameterised test takes lists of sizes with
 * the page count they should need; two plain tests cover an item that does not fit and repeated
 * packing. Results are matched to inputs by index, so the packer must return its items in the
 * order they were given.
 */
#include "Packer.h"

#include <gtest/gtest.h>

namespace pelloria::baker {
namespace {

struct PackCase {
    const char* what;
    // Only width and height are read; the position is left at 0 because the packer chooses it.
    std::vector<Rect> sizes;
    int expectedPages;
};

class PackerTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackerTest, PlacesEveryItemInsideItsPageWithoutOverlapAndKeepsThePadding) {
    const PackCase& c = GetParam();
    PackSettings settings;
    // Small pages with a known padding, so the cases can be worked out by hand: an item may be at
    // most 256 - 2 * 2 = 252 on a side.
    settings.pageWidth = 256;
    settings.pageHeight = 256;
    settings.padding = 2;
    auto result = Pack(c.sizes, settings);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->pageCount, c.expectedPages);
    ASSERT_EQ(result->items.size(), c.sizes.size());
    std::vector<Rect> placed;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const PackedItem& it = result->items[i];
        // The result carries position and page only, so the size is taken from the input at the
        // same index.
        const Rect r{it.x, it.y, c.sizes[i].width, c.sizes[i].height};
        EXPECT_GE(r.x, settings.padding) << c.what << " item " << i;
        EXPECT_GE(r.y, settings.padding) << c.what << " item " << i;
        EXPECT_LE(r.Right() + settings.padding, settings.pageWidth) << c.what << " item " << i;
        EXPECT_LE(r.Bottom() + settings.padding, settings.pageHeight) << c.what << " item " << i;
        // Grown by the padding, two items on one page still must not touch.
        const Rect grown{r.x, r.y, r.width + settings.padding, r.height + settings.padding};
        for (std::size_t j = 0; j < placed.size(); ++j) {
            // Items on different pages may share coordinates. Index j into the results is valid
            // here because placed is filled in the same order.
            if (result->items[j].page != it.page) continue;
            const Rect other{placed[j].x, placed[j].y, placed[j].width + settings.padding, placed[j].height + settings.padding};
            // Growing both rectangles to the right and down is enough to demand the gap on either
            // side. An item 10 wide at x 2 grows to reach 14, so a neighbour starting at 13 is
            // caught.
            EXPECT_FALSE(grown.Overlaps(other)) << c.what << ": items " << j << " and " << i;
        }
        placed.push_back(r);
    }
}

// A fixed formula instead of random numbers, so the page count can be stated. Widths lie between 8
// and 77; heights take each value from 6 to 65 once, since 53 and 60 share no factor. Item 1, for
// example, is 45 x 59.
std::vector<Rect> ManyMixed() {
    std::vector<Rect> v;
    for (int i = 0; i < 60; ++i) v.push_back({0, 0, 8 + (i * 37) % 70, 6 + (i * 53) % 60});
    return v;
}

// Two squares of 200 cannot sit side by side in 256, so they need two pages. Forty strips of 3
// plus 2 padding take 40 * 5 + 2 = 202 rows and fit one.
INSTANTIATE_TEST_SUITE_P(Cases, PackerTest,
                         ::testing::Values(PackCase{"one", {{0, 0, 10, 10}}, 1},
                                           PackCase{"exactly a page", {{0, 0, 252, 252}}, 1},
                                           PackCase{"two that need two pages", {{0, 0, 200, 200}, {0, 0, 200, 200}}, 2},
                                           PackCase{"many mixed sizes", ManyMixed(), 2},
                                           PackCase{"thin strips", std::vector<Rect>(40, Rect{0, 0, 250, 3}), 1}));

TEST(Packer, RejectsAnItemLargerThanAPage) {
    PackSettings settings;
    settings.pageWidth = 64;
    settings.pageHeight = 64;
    // 63 is narrower than the page, so it is the padding that makes it too large. The first item
    // would fit, yet the whole call fails rather than returning part of a layout.
    EXPECT_FALSE(Pack({{0, 0, 10, 10}, {0, 0, 63, 10}}, settings).has_value());
}

TEST(Packer, SameInputGivesSamePlacements) {
    PackSettings settings;
    auto a = Pack(ManyMixed(), settings);
    auto b = Pack(ManyMixed(), settings);
    // Both results are asserted before the loop reads through them.
    ASSERT_TRUE(a && b);
    for (std::size_t i = 0; i < a->items.size(); ++i) {
        EXPECT_EQ(a->items[i].x, b->items[i].x);
        EXPECT_EQ(a->items[i].y, b->items[i].y);
        EXPECT_EQ(a->items[i].page, b->items[i].page);
    }
}

}  // namespace
}  // namespace pelloria::baker
