/*
 * Turns a comparison of two pictures into a gtest assertion result, so a test can check that a
 * drawing still looks as it did. A name becomes a path under the test folder, and the environment
 * decides whether that picture is written or read back. When it is read, a missing, unloadable or
 * wrongly sized golden fails early with its own message, so the pixel loop only meets two images
 * of equal size. A mismatch also tries to leave the drawn picture in the temporary folder for a
 * look.
 */
#pragma once
// Golden pictures: a drawn image is compared with tests/golden/<name>.png within a tolerance per
// channel. PELLORIA_UPDATE_GOLDEN=1 rewrites the golden from the image instead (after an intended
// change; commit the new PNG). Different GL paths differ by a couple of levels, hence the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/render/Image.h"

namespace pelloria {

inline std::string GoldenPath(const std::string& name) { return std::string(PELLORIA_TEST_DIR) + "/golden/" + name + ".png"; }

inline ::testing::AssertionResult CompareWithGolden(const Image& image, const std::string& name, int tolerance = 3) {
    const std::string path = GoldenPath(name);
    const char* update = std::getenv("PELLORIA_UPDATE_GOLDEN");
    // Just the exact text "1" rewrites; unset, empty or "true" compares as usual.
    if (update != nullptr && std::string(update) == "1") {
        // With an error code the call does not throw, and the outcome is left to SavePng below.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        if (!image.SavePng(path)) return ::testing::AssertionFailure() << "cannot write golden " << path;
        return ::testing::AssertionSuccess() << "golden " << name << " rewritten";
    }
    if (!std::filesystem::exists(path)) {
        return ::testing::AssertionFailure() << "golden picture tests/golden/" << name
                                             << ".png is missing; run the test with PELLORIA_UPDATE_GOLDEN=1 to "
                                                "create it, check the picture, and commit it";
    }
    auto golden = Image::LoadPng(path);
    if (!golden) return ::testing::AssertionFailure() << "golden " << path << " does not load";
    // Has to come before the loop, which reads the golden at the image's own coordinates.
    if (golden->Width() != image.Width() || golden->Height() != image.Height()) {
        return ::testing::AssertionFailure() << "golden " << name << " is " << golden->Width() << "x" << golden->Height()
                                             << ", the picture " << image.Width() << "x" << image.Height();
    }
    int worst = 0, differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba8 a = image.At(x, y), b = golden->At(x, y);
            // The worst channel decides: 10,20,30,255 against 12,20,25,255 gives 5, which is over
            // the default tolerance of 3.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > tolerance) {
                // The old count is tested, so the position is stored once, for the first differing
                // pixel in row order.
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
            worst = std::max(worst, d);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const auto actual = std::filesystem::temp_directory_path() / ("pelloria-golden-" + name + ".png");
    // A failed save does not change the verdict; the message just leaves out the path.
    const bool saved = image.SavePng(actual.string());
    const Rgba8 a = image.At(firstX, firstY), b = golden->At(firstX, firstY);
    std::ostringstream message;
    message << "picture differs from golden " << name << " in " << differing << " pixel(s), by up to " << worst
            << " (tolerance " << tolerance << "); first at " << firstX << "," << firstY << ": got " << int(a.r) << ","
            << int(a.g) << "," << int(a.b) << "," << int(a.a) << " want " << int(b.r) << "," << int(b.g) << ","
            << int(b.b) << "," << int(b.a);
    if (saved) message << "; the picture drawn is in " << actual.string();
    return ::testing::AssertionFailure() << message.str();
}

}  // namespace pelloria
