#pragma once
// Packs rectangles into fixed-size pages (max-rects, best short side fit). Deterministic: the same
// sizes in the same order always give the same placements.
#include <optional>
#include <vector>

#include "Image.h"

namespace pelloria::baker {

struct PackedItem {
    int page = 0;
    int x = 0;  // top-left of the item itself (padding excluded)
    int y = 0;
};

struct PackResult {
    std::vector<PackedItem> items;  // in input order
    int pageCount = 0;
    // Used height and width of each page (a smaller last page saves memory when it is mostly empty).
    std::vector<int> pageWidths;
    std::vector<int> pageHeights;
};

struct PackSettings {
    int pageWidth = 2048;
    int pageHeight = 2048;
    int padding = 2;  // free pixels between two items and between an item and the page edge
};

// Items are placed largest first (by height, then width, then input index); an item that cannot fit an
// empty page gives none.
std::optional<PackResult> Pack(const std::vector<Rect>& sizes, const PackSettings& settings);

}  // namespace pelloria::baker
