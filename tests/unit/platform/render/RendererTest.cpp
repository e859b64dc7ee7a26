#include "RenderTestSupport.h"

namespace pelloria {
namespace {

TEST_F(RenderTest, VertexColourFillsTheQuad) {
    auto target = RenderTarget::Create(8, 8);
    ASSERT_NE(target, nullptr);
    BeginTarget(*target);
    auto q = Quad(2, 2, 6, 6, {1, 0, 0, 1});
    renderer->DrawQuad(q, nullptr, nullptr);
    Image image = EndAndRead(*target);
    EXPECT_TRUE(Near(image.At(3, 3), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(0, 0), {0, 0, 0, 0}));
}

}  // namespace
}  // namespace pelloria
