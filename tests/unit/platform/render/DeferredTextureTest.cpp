/*
 * Checks textures whose pixels are decoded on demand. Each is created with its size, a name and a
 * decode callback, which runs at the first draw or, after Request, on another thread. A counting
 * page records how often and where its callback ran, and drawing into a small target and reading
 * it back shows the pixels that resulted. A failed decode still has to end in a resident texture.
 */
#include <atomic>
#include <thread>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace pelloria {
namespace {

// A 2 x 2 page of one colour, counting its decodes and noting the thread that ran the last one.
struct CountedPage {
    Rgba8 color;
    int width = 2, height = 2;
    // Atomic because a worker may write these while the test thread polls them.
    std::atomic<int> decodes{0};
    std::atomic<std::thread::id> decodedOn{};

    TextureDecoder::Decode Decode() {
        // The callback keeps a pointer to this page, so the page must outlive any texture that
        // could still decode from it.
        return [this]() -> std::optional<TexturePixels> {
            ++decodes;
            decodedOn = std::this_thread::get_id();
            TexturePixels p;
            p.width = width;
            p.height = height;
            p.rgba = Image(width, height, color);
            return p;
        };
    }
};

class DeferredTextureTest : public RenderTest {
protected:
    // Covers the whole 2 x 2 target with the texture and returns the pixels. Drawing is what makes
    // a deferred texture decode if it has not done so yet.
    Image DrawWhole(const std::shared_ptr<Texture>& texture) {
        auto target = RenderTarget::Create(2, 2);
        BeginTarget(*target);
        renderer->DrawSprite(Sprite::FromTexture(texture), {0, 0, 2, 2}, glm::vec4(1.0f));
        return EndAndRead(*target);
    }
};

TEST_F(DeferredTextureTest, APageIsDecodedOnlyWhenFirstDrawn) {
    CountedPage red{{255, 0, 0, 255}}, blue{{0, 0, 255, 255}};
    auto redTexture = Texture::CreateDeferred(2, 2, "red", red.Decode());
    auto blueTexture = Texture::CreateDeferred(2, 2, "blue", blue.Decode());
    // Its size is known before its pixels, so sprites can be cut from it.
    EXPECT_EQ(redTexture->Width(), 2);
    EXPECT_FALSE(redTexture->IsResident());

    const Image image = DrawWhole(redTexture);
    EXPECT_TRUE(Near(image.At(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(redTexture->IsResident());
    EXPECT_EQ(red.decodes, 1);
    DrawWhole(redTexture);
    EXPECT_EQ(red.decodes, 1) << "decoded once, then only drawn";
    EXPECT_EQ(blue.decodes, 0) << "a page never drawn is never decoded";
    EXPECT_FALSE(blueTexture->IsResident());
}

TEST_F(DeferredTextureTest, ARequestedPageIsDecodedOffTheMainThread) {
    CountedPage green{{0, 255, 0, 255}};
    auto texture = Texture::CreateDeferred(2, 2, "green", green.Decode());
    // No draw happens until the thread has been checked, so a decode seen before then can only
    // come from this request.
    texture->Request();
    // A worker takes it up; the frame loop only waits for it when it binds the texture.
    for (int i = 0; i < 2000 && green.decodes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after 2000 sleeps of at least 1 ms, so a request nobody takes up
    // fails here instead of hanging.
    ASSERT_EQ(green.decodes, 1);
    EXPECT_NE(green.decodedOn.load(), std::this_thread::get_id());
    EXPECT_TRUE(Near(DrawWhole(texture).At(0, 0), {0, 255, 0, 255}));
}

TEST_F(DeferredTextureTest, APageThatCannotBeDecodedDrawsTransparentAndSaysWhich) {
    struct Case {
        const char* what;
        TextureDecoder::Decode decode;
    };
    CountedPage wrongSize{{255, 255, 255, 255}};
    // The callback now yields 4 x 2 pixels for a texture created as 2 x 2, which has to be treated
    // like a failed decode.
    wrongSize.width = 4;
    const Case cases[] = {
        {"no pixels", [] { return std::optional<TexturePixels>(); }},
        {"another size than written", wrongSize.Decode()},
    };
    for (const Case& c : cases) {
        auto texture = Texture::CreateDeferred(2, 2, "Broken_0.png", c.decode);
        // The capture must surround the draw, since the decode and its log message happen there
        // and not in CreateDeferred.
        Log::StartCapture();
        const Image image = DrawWhole(texture);
        const std::string log = Log::StopCapture();
        EXPECT_TRUE(Near(image.At(0, 0), {0, 0, 0, 0})) << c.what;
        EXPECT_NE(log.find("Broken_0.png"), std::string::npos) << c.what << ": " << log;
        EXPECT_TRUE(texture->IsResident()) << c.what << ": it is not tried again every frame";
    }
}

}  // namespace
}  // namespace pelloria
