// libFuzzer target: PNG decoding through the bounded entry point, as the slot lists and the gallery
// decode what the store and the gallery hold. Arbitrary bytes must never crash, never decode a
// picture beyond the limit, and what decodes must have the size its header claims and survive
// being encoded and decoded again unchanged. Built and run by scripts/fuzz-images.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace {

// Small enough that every input decodes quickly; the bound itself does not depend on the number.
constexpr pelloria::ImageSize kLimit{512, 512};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelloria;
    static const bool quiet = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);

    const auto claimed = Image::ReadPngSize(bytes);
    const auto image = Image::DecodePng(bytes, "fuzz.png", kLimit);
    if (image) {
        if (!claimed || image->Width() != claimed->width || image->Height() != claimed->height) std::abort();
        if (image->Width() > kLimit.width || image->Height() > kLimit.height) std::abort();
        if (image->SizeInBytes() != static_cast<std::size_t>(image->Width()) * static_cast<std::size_t>(image->Height()) * 4) {
            std::abort();
        }
        const auto again = Image::DecodePng(image->EncodePng(), "fuzz.png again", kLimit);
        if (!again || !(*again == *image)) std::abort();
    }
    return 0;
}
