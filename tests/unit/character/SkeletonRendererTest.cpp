// A bent picture is drawn in strips only where its blend bone's share changes: above and below,
// the strips that follow one bone are one quad, and every corner lies where the bend puts it.
#include "CharacterRig.h"
#include "character/SkeletonRenderer.h"
#include "platform/render/TextureAtlas.h"

namespace pelloria {
namespace {

// A skirt 100 high on the hips (waist at y 100) bending towards the hem bone between y 75 and 25.
const char* const kSkirtRig = R"({
  "bones": [{"name": "root"}, {"name": "hips", "parent": "root", "y": 100},
            {"name": "hem", "parent": "hips", "x": 5}],
  "slots": [{"name": "skirt", "bone": "hips", "attachment": "skirt",
             "blend": {"bone": "hem", "from": 75, "to": 25}}],
  "skins": {"default": {"skirt": {"skirt": {"y": -50, "width": 40, "height": 100}}}}
})";

const char* const kSkirtAtlas = R"({"name": "Skirt", "scale": 1.0, "pages": [{"file": "Skirt_0.png", "width": 64, "height": 128}],
  "regions": [{"name": "skirt", "page": 0, "x": 0, "y": 0, "width": 40, "height": 100, "offsetX": 0, "offsetY": 0,
               "originalWidth": 40, "originalHeight": 100, "border": [0, 0, 0, 0], "pivot": [0.5, 0.5]}]})";

void ExpectAt(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(SkeletonRenderer, StripsFollowingOneBoneAreOneQuadWithTheBentCorners) {
    ASSERT_TRUE(test::Gl().Ok()) << test::Gl().Error();
    auto data = SkeletonData::Parse(kSkirtRig, "skirt.json");
    ASSERT_TRUE(data);
    const auto page = Texture::Create(Image(64, 128, {255, 255, 255, 255}), "Skirt_0");
    std::shared_ptr<const TextureAtlas> atlas =
        TextureAtlas::Parse(kSkirtAtlas, "Skirt.json", [&](const std::string&) { return page; });
    ASSERT_TRUE(atlas);
    SkeletonRenderer renderer({atlas}, data->Slots().size());
    Skeleton s(data);
    s.FindBone("hem")->SetScale(2, 1);
    s.UpdateWorldTransform();
    SkeletonDrawList list;
    list.Build(s);
    ASSERT_EQ(list.Items().size(), 1u);
    const SkeletonDrawItem& item = list.Items()[0];

    std::vector<SkeletonRenderer::Quad> quads;
    renderer.BuildQuads(s, quads);
    // The top quarter follows the hips, the bottom quarter the hem: a quad each; the half between
    // keeps its strips.
    const int ramp = kBlendRows / 2;
    ASSERT_EQ(static_cast<int>(quads.size()), ramp + 2);
    ExpectAt(quads.front().vertices[0].position, item.PointAt(0, 0));
    ExpectAt(quads.front().vertices[2].position, item.PointAt(1, 0.25f));
    ExpectAt(quads.back().vertices[0].position, item.PointAt(0, 0.75f));
    ExpectAt(quads.back().vertices[2].position, item.PointAt(1, 1));
    for (int row = 0; row < ramp; ++row) {
        const float v = 0.25f + 0.5f * static_cast<float>(row + 1) / static_cast<float>(ramp);
        const auto& q = quads[static_cast<std::size_t>(row + 1)];
        ExpectAt(q.vertices[3].position, item.PointAt(0, v));
        EXPECT_NEAR(q.vertices[3].uv.y, v * 100.0f / 128.0f, 1e-5f) << "row " << row;
    }
    // Each quad starts where the one above ends.
    for (std::size_t i = 1; i < quads.size(); ++i) {
        ExpectAt(quads[i].vertices[0].position, quads[i - 1].vertices[3].position);
        ExpectAt(quads[i].vertices[1].position, quads[i - 1].vertices[2].position);
    }
}

}  // namespace
}  // namespace pelloria
