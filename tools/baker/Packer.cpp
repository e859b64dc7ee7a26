/*
 * Places rectangles on as few pages as a greedy first-fit pass finds, with padding around them.
 * Pack sorts the items by size, then offers each to the open pages in turn and opens a new page
 * when none has room. A page tracks its free space as overlapping rectangles, which Insert
 * searches and Place cuts up after a hit. Padding is handled in Pack alone; the pages see sizes
 * that already include it.
 */
#include "Packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "platform/core/Log.h"

namespace pelloria::baker {

namespace {

// One page's free space as possibly overlapping maximal rectangles.
class MaxRectsPage {
public:
    MaxRectsPage(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Picks the free rectangle whose smaller leftover side is least, then the one with the smaller
    // longer leftover. On a full tie the earlier one stays, which keeps results repeatable. The
    // item goes to its top-left corner; no fit leaves the page unchanged.
    std::optional<Rect> Insert(int w, int h) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        std::optional<Rect> best;
        for (const Rect& f : free_) {
            if (w > f.width || h > f.height) continue;
            const int leftW = f.width - w, leftH = f.height - h;
            const int s = std::min(leftW, leftH), l = std::max(leftW, leftH);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                best = Rect{f.x, f.y, w, h};
            }
        }
        if (best) Place(*best);
        return best;
    }

private:
    void Place(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            if (!f.Overlaps(used)) {
                next.push_back(f);
                continue;
            }
            // Up to four full-length strips remain around the used area, and they may overlap.
            // Placing 30x20 in the corner of a free 100x100 leaves {30, 0, 70, 100} and {0, 20,
            // 100, 80}.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
            if (used.Right() < f.Right()) next.push_back({used.Right(), f.y, f.Right() - used.Right(), f.height});
            if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
            if (used.Bottom() < f.Bottom()) next.push_back({f.x, used.Bottom(), f.width, f.Bottom() - used.Bottom()});
        }
        // Drop rectangles contained in another one.
        std::vector<Rect> pruned;
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (std::size_t j = 0; j < next.size() && !contained; ++j) {
                if (i == j) continue;
                const Rect& a = next[i];
                const Rect& b = next[j];
                const bool inside = a.x >= b.x && a.y >= b.y && a.Right() <= b.Right() && a.Bottom() <= b.Bottom();
                // Of two equal rectangles keep the first.
                contained = inside && (!(a == b) || j < i);
            }
            if (!contained) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    std::vector<Rect> free_;
};

}  // namespace

std::optional<PackResult> Pack(const std::vector<Rect>& sizes, const PackSettings& settings) {
    const int pad = settings.padding;
    // The page is shrunk by the padding on its right and bottom; each item takes its size plus the
    // padding, and starts `pad` in from the top-left page edge.
    const int innerW = settings.pageWidth - pad;
    const int innerH = settings.pageHeight - pad;
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    PackResult result;
    result.items.resize(sizes.size());
    std::vector<MaxRectsPage> pages;
    for (std::size_t idx : order) {
        const int w = sizes[idx].width + pad, h = sizes[idx].height + pad;
        // This check also guarantees that an empty page can take the item, so the Insert after
        // opening a page finds a spot.
        if (w > innerW || h > innerH) {
            Log::Error("packing: an item of " + std::to_string(sizes[idx].width) + "x" + std::to_string(sizes[idx].height) +
                       " does not fit a page of " + std::to_string(settings.pageWidth) + "x" + std::to_string(settings.pageHeight));
            return std::nullopt;
        }
        std::optional<Rect> spot;
        std::size_t pageIndex = 0;
        // The loop's increment still runs after a hit, so pageIndex ends one past the page used;
        // the new-page branch sets it the same way and the index below subtracts one.
        for (; pageIndex < pages.size() && !spot; ++pageIndex) spot = pages[pageIndex].Insert(w, h);
        if (!spot) {
            pages.emplace_back(innerW, innerH);
            result.pageWidths.push_back(0);
            result.pageHeights.push_back(0);
            spot = pages.back().Insert(w, h);
            pageIndex = pages.size();
        }
        const int page = static_cast<int>(pageIndex) - 1;
        // Results go to the item's input position, not its sorted one.
        result.items[idx] = PackedItem{page, spot->x + pad, spot->y + pad};
        auto& pw = result.pageWidths[static_cast<std::size_t>(page)];
        auto& ph = result.pageHeights[static_cast<std::size_t>(page)];
        // With padding 2, a first item 10 wide takes 0 to 12, starts at 2 and makes the used width
        // 14: padding, item, padding.
        pw = std::max(pw, spot->Right() + pad);
        ph = std::max(ph, spot->Bottom() + pad);
    }
    result.pageCount = static_cast<int>(pages.size());
    return result;
}

}  // namespace pelloria::baker
