/*
 * Checks the game's shader programs by the pixels they produce, and the rules for looking up,
 * compiling and setting properties on them. The drawing tests build tiny textures, often with
 * Row(), set properties on a Material, draw through DrawOnce() and compare the result with
 * hand-computed colours, using Near() to allow for rounding on the GPU. The remaining tests read
 * defaults and captured log text, or compile small shader sources made on the spot. All of them
 * run in the RenderTest fixture, which provides the GL context and the renderer.
 */
#include "RenderTestSupport.h"
#include "platform/core/Log.h"

namespace pelloria {
namespace {

constexpr Rgba8 kGrey{128, 128, 128, 255};

// Computes the expected pixel for a grey shade tinted with a colour. Adding 0.5 before the cast
// rounds to nearest: 128 * 0.4 = 51.2 gives 51. Factors must stay within 0 to 1 to fit a byte, and
// alpha is taken from the shade, not from the colour.
Rgba8 Scale(Rgba8 shade, glm::vec4 colour) {
    auto c = [](std::uint8_t v, float k) { return static_cast<std::uint8_t>(v * k + 0.5f); };
    return {c(shade.r, colour.r), c(shade.g, colour.g), c(shade.b, colour.b), shade.a};
}

// One pixel per case in a single row lets one draw test many inputs; the pixel's index is its x
// coordinate.
Image Row(std::initializer_list<Rgba8> pixels) {
    Image image(static_cast<int>(pixels.size()), 1);
    int x = 0;
    for (Rgba8 p : pixels) image.Set(x++, 0, p);
    return image;
}

class ProgramTest : public RenderTest {
protected:
    // Draws `main` 1:1 with `material` over a target cleared to `background`.
    Image DrawOnce(const std::shared_ptr<Texture>& main, const Material& material,
                   glm::vec4 background = glm::vec4(0.0f)) {
        // The target has the size of the texture, so each texel lands on exactly one pixel. The
        // sprite tint is white, which leaves the material as the only source of colour change.
        auto target = RenderTarget::Create(main->Width(), main->Height());
        BeginTarget(*target, background);
        renderer->DrawSprite(Sprite::FromTexture(main), {0, 0, static_cast<float>(main->Width()),
                                                         static_cast<float>(main->Height())},
                             glm::vec4(1.0f), &material);
        return EndAndRead(*target);
    }
};

// Entry 0 is unused padding, so that kChannel[i] belongs to property _Color<i>. The six colours
// all differ, so a mix-up of channels changes a pixel.
const glm::vec4 kChannel[7] = {{}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

TEST_F(ProgramTest, ColorVariationColoursEachChannelFromItsMask) {
    // Pixel i of the part: channel i+1 fully, then half of channel 1, then nothing. Channels 1, 3, 5
    // come from the "_base" mask, 2, 4, 6 from "_sub".
    auto main = Texture::Create(Row({kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, {200, 100, 50, 255}}));
    auto baseMask = Texture::Create(Row({{255, 0, 0, 255}, {}, {0, 255, 0, 255}, {}, {0, 0, 255, 255}, {},
                                         {128, 0, 0, 255}, {}}));
    // Red, green and blue of this mask select channels 2, 4 and 6, as they select 1, 3 and 5 in
    // the base mask. At each pixel at most one of the two masks is set, so the channels do not
    // overlap.
    auto subMask = Texture::Create(Row({{}, {255, 0, 0, 255}, {}, {0, 255, 0, 255}, {}, {0, 0, 255, 255}, {}, {}}));
    auto material = Material::Create("Pelloria/ColorVariation");
    ASSERT_TRUE(material.has_value());
    for (int i = 1; i <= 6; ++i) material->SetColor("_Color" + std::to_string(i), kChannel[i]);
    material->SetTexture("_Color1Tex", baseMask);
    material->SetTexture("_Color2Tex", subMask);
    material->SetFloat("_BaseColor", 1.0f);
    const Image image = DrawOnce(main, *material);
    for (int channel = 1; channel <= 6; ++channel) {
        EXPECT_TRUE(Near(image.At(channel - 1, 0), Scale(kGrey, kChannel[channel]))) << "channel " << channel;
    }
    // A mask value of 128 is a weight of about one half, so the tint lies halfway between white
    // and red: (1, 0.5, 0.5), which turns grey 128 into 128, 64, 64.
    EXPECT_TRUE(Near(image.At(6, 0), Scale(kGrey, {1.0f, 0.5f, 0.5f, 1.0f}))) << "half weight";
    // This pixel is not grey, so any tint or loss of saturation would be visible.
    EXPECT_TRUE(Near(image.At(7, 0), {200, 100, 50, 255})) << "unmasked pixels keep their colour";
}

TEST_F(ProgramTest, ColorVariationWithoutBaseMaskGivesChannelOneTheRest) {
    // A grey pixel with no "_base" mask gets _Color1 (brows and hair without masks still colour),
    // except where the "_sub" mask claims it.
    auto main = Texture::Create(Row({kGrey, kGrey}));
    auto subMask = Texture::Create(Row({{}, {255, 0, 0, 255}}));
    struct Case {
        const char* what;
        float grayScale;
        Rgba8 first, second;
    };
    // The second pixel is claimed by _Color2, whose grey is 0.299 * 1.0 + 0.587 * 0.5 = 0.5925, so
    // 128 becomes about 76. The first becomes 128 * 0.3858, about 49.
    const Case cases[] = {
        {"coloured", 0.0f, Scale(kGrey, {0.2f, 0.4f, 0.8f, 1}), Scale(kGrey, {1.0f, 0.5f, 0.0f, 1})},
        // Grey keeps the brightness: 0.299*0.2+0.587*0.4+0.114*0.8 = 0.3858.
        {"grey", 1.0f, Scale(kGrey, glm::vec4(0.3858f)), Scale(kGrey, glm::vec4(0.299f + 0.5f * 0.587f))},
    };
    for (const auto& c : cases) {
        // _Color1Tex is left unset on purpose, since its absence is what hands the unclaimed
        // pixels to _Color1.
        auto material = Material::Create("Pelloria/ColorVariation");
        material->SetColor("_Color1", {0.2f, 0.4f, 0.8f, 1});
        material->SetColor("_Color2", {1.0f, 0.5f, 0.0f, 1});
        material->SetTexture("_Color2Tex", subMask);
        material->SetFloat("_GrayScale", c.grayScale);
        const Image image = DrawOnce(main, *material);
        EXPECT_TRUE(Near(image.At(0, 0), {c.first.r, c.first.g, c.first.b, 255})) << c.what;
        EXPECT_TRUE(Near(image.At(1, 0), {c.second.r, c.second.g, c.second.b, 255})) << c.what;
    }
}

TEST_F(ProgramTest, GrayScalableTintsAndGreysKeepingLightness) {
    struct Case {
        Rgba8 texel;
        glm::vec4 color;
        float grayScale;
        Rgba8 want;
    };
    // The grey weights are 0.299, 0.587 and 0.114: pure red gives 0.299 * 255 = 76 and pure green
    // 150. In the tinted case the tint comes first: 0.299 + 0.587 * 0.8 + 0.114 * 0.6 = 0.837,
    // times 255 is 213.
    const Case cases[] = {
        {{255, 255, 255, 255}, {1.0f, 0.9f, 0.83f, 1}, 0, {255, 230, 212, 255}},  // skin tint
        {{255, 0, 0, 255}, {1, 1, 1, 1}, 1, {76, 76, 76, 255}},
        {{0, 255, 0, 255}, {1, 1, 1, 1}, 1, {150, 150, 150, 255}},
        {{255, 255, 255, 255}, {1.0f, 0.8f, 0.6f, 1}, 1, {213, 213, 213, 255}},  // grey of the tinted colour
        {{255, 255, 255, 128}, {1, 1, 1, 1}, 0, {255, 255, 255, 128}},  // alpha survives the target
    };
    for (const auto& c : cases) {
        auto material = Material::Create("Pelloria/GrayScalable");
        ASSERT_TRUE(material.has_value());
        material->SetColor("_Color", c.color);
        material->SetFloat("_GrayScale", c.grayScale);
        const Image image = DrawOnce(Texture::Create(Image(1, 1, c.texel)), *material);
        EXPECT_TRUE(Near(image.At(0, 0), c.want)) << int(c.texel.r) << "," << int(c.texel.g) << " grey " << c.grayScale;
    }
}

TEST_F(ProgramTest, MultiplyDecoDarkensWhatLiesBeneath) {
    const glm::vec4 skin{0.8f, 0.6f, 0.4f, 1.0f};
    struct Case {
        const char* what;
        Rgba8 texel;
        glm::vec4 background;
        Rgba8 want;
    };
    // The background times 255 is 204, 153, 102. Texel 128 scales the red to 204 * 128 / 255 =
    // 102. Black with alpha 128 lets 127/255 of the background through, hence 102, 76, 51. The
    // alpha of the target is kept, so over an empty target the result stays fully transparent.
    const Case cases[] = {
        {"colour multiplies", {128, 255, 64, 255}, skin, {102, 153, 26, 255}},
        {"white changes nothing", {255, 255, 255, 255}, skin, {204, 153, 102, 255}},
        {"transparent changes nothing", {0, 0, 0, 0}, skin, {204, 153, 102, 255}},
        {"half-covering black halves", {0, 0, 0, 128}, skin, {102, 76, 51, 255}},
        {"nothing beneath, nothing shown", {0, 0, 0, 255}, glm::vec4(0.0f), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto material = Material::Create("Pelloria/MultiplyDeco");
        ASSERT_TRUE(material.has_value());
        // The blend mode comes with the program; the test does not set it on the material.
        EXPECT_EQ(material->Blend(), BlendMode::Multiply);
        const Image image = DrawOnce(Texture::Create(Image(1, 1, c.texel)), *material, c.background);
        EXPECT_TRUE(Near(image.At(0, 0), c.want)) << c.what;
    }
}

TEST_F(ProgramTest, ColorVariationButtonShowsBothColours) {
    auto icon = Texture::Create(Row({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 128, 255}, {0, 0, 0, 0}}));
    auto material = Material::Create("Pelloria/ColorVariationButton");
    ASSERT_TRUE(material.has_value());
    material->SetColor("_Color1", {0.2f, 0.4f, 0.6f, 1});
    material->SetColor("_Color2", {1.0f, 0.8f, 0.0f, 1});
    // The icon's red is the share of _Color1, green that of _Color2 and blue that of white. Blue
    // 255 therefore shows white and blue 128 a grey of 128, while the transparent pixel stays
    // transparent.
    const Image image = DrawOnce(icon, *material);
    EXPECT_TRUE(Near(image.At(0, 0), {51, 102, 153, 255}));
    EXPECT_TRUE(Near(image.At(1, 0), {255, 204, 0, 255}));
    EXPECT_TRUE(Near(image.At(2, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(image.At(3, 0), {128, 128, 128, 255}));
    EXPECT_TRUE(Near(image.At(4, 0), {0, 0, 0, 0}));
}

TEST_F(ProgramTest, PropertiesHaveTheirDefaultsAndUnknownNamesWarnOnce) {
    auto material = Material::Create("Pelloria/ColorVariation");
    ASSERT_TRUE(material.has_value());
    for (const char* name : {"_Color1", "_Color2", "_Color3", "_Color4", "_Color5", "_Color6"}) {
        EXPECT_EQ(material->GetColor(name), glm::vec4(1.0f)) << name;
    }
    EXPECT_EQ(material->GetFloat("_GrayScale"), 0.0f);
    EXPECT_EQ(material->GetFloat("_BaseColor"), 0.0f);
    for (const char* name : {"_Color1TexAtlasOffset", "_Color2TexAtlasOffset"}) {
        EXPECT_EQ(material->GetVector(name), glm::vec4(0, 0, 1, 1)) << name;
    }
    // A texture property that was not set still yields a texture, and the mask's default is a
    // different one from that of _MainTex.
    ASSERT_NE(material->GetTexture("_Color1Tex"), nullptr);
    EXPECT_NE(material->GetTexture("_Color1Tex"), material->GetTexture("_MainTex"));

    Log::StartCapture();
    // Two different values go to the same unknown name, yet only one warning may appear, so code
    // that sets it every frame would not flood the log.
    material->SetColor("_NoSuchColour", glm::vec4(1.0f));
    material->SetColor("_NoSuchColour", glm::vec4(0.0f));
    material->SetColor("_GrayScale", glm::vec4(1.0f));  // a float, not a colour
    const std::string log = Log::StopCapture();
    // A setter of the wrong type must leave the float at its default.
    EXPECT_EQ(material->GetFloat("_GrayScale"), 0.0f);
    // Counts occurrences of the text, not log lines, so a single message that repeated the name
    // would also fail.
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("_NoSuchColour"), 1u) << log;
    EXPECT_EQ(count("_GrayScale"), 1u) << log;
}

TEST_F(ProgramTest, UnknownProgramIsNoneAndLoggedOnce) {
    Log::StartCapture();
    const bool none = Program::Find("Pelloria/NoSuchProgram") == nullptr && Program::Find("Pelloria/NoSuchProgram") == nullptr;
    // A third request for the same missing name, now through Material; it must fail too without
    // adding to the single log entry.
    EXPECT_FALSE(Material::Create("Pelloria/NoSuchProgram").has_value());
    // A name that looks like a path is refused for its form, with a message of its own.
    EXPECT_EQ(Program::Find("../../etc/passwd"), nullptr);
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(none);
    std::size_t n = 0;
    for (auto at = log.find("Pelloria/NoSuchProgram"); at != std::string::npos; at = log.find("Pelloria/NoSuchProgram", at + 1)) ++n;
    EXPECT_EQ(n, 1u) << log;
    EXPECT_NE(log.find("not a valid program name"), std::string::npos) << log;
}

TEST_F(ProgramTest, RecordsTheRendererCannotFillAreRefusedWithTheCause) {
    // The record index is an integer, and GLSL ES requires integers passed between the stages to
    // be flat, not interpolated.
    const std::string vertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 3) in uint a_material;
flat out uint v_material;
uniform mat4 pl_Projection;
void main() { v_material = a_material; gl_Position = pl_Projection * vec4(a_position, 0.0, 1.0); })";
    // Builds a fragment shader around the given record members. Each set of members needs a vec4
    // _Tint, because main() returns it. PL_MATERIALS is not defined in this text, so
    // Program::Compile() has to supply it.
    auto fragment = [](const std::string& members, const std::string& extra = "") {
        return "#version 300 es\nprecision highp float;\nflat in uint v_material;\nstruct Properties {\n" + members +
               "};\nlayout(std140) uniform pl_Materials { Properties pl_material[PL_MATERIALS]; };\n" + extra +
               "out vec4 fragColor;\nvoid main() { fragColor = pl_material[v_material]._Tint; }\n";
    };
    struct Case {
        const char* what;
        std::string fragment;
        const char* cause;  // null: compiles
    };
    // The comments in the first source are part of the test: the semicolon inside one must not
    // split a member, and "= 1 0 0 1" sets the default of _Tint that is read back below. The last
    // case has nine int members that count as textures.
    const Case cases[] = {
        {"floats, vectors and textures", fragment("    int _MainTex;\n    // the colour; the level\n    vec4 _Tint; // = 1 0 0 1\n    float _Level;\n    int _Pattern;\n"),
         nullptr},
        {"a vec3", fragment("    vec4 _Tint;\n    vec3 _Direction;\n"), "is a vec3"},
        {"a member that is no property", fragment("    vec4 _Tint;\n    float level;\n"), "not a property"},
        {"a uniform property beside the record", fragment("    vec4 _Tint;\n", "uniform vec4 _Extra;\n"), "is a uniform"},
        {"more textures than a call binds",
         fragment("    vec4 _Tint;\n    int _T0;\n    int _T1;\n    int _T2;\n    int _T3;\n    int _T4;\n    int _T5;\n"
                  "    int _T6;\n    int _T7;\n    int _T8;\n"),
         "a draw call binds"},
    };
    for (const auto& c : cases) {
        Log::StartCapture();
        auto program = Program::Compile("Test/Record", vertex, c.fragment);
        const std::string log = Log::StopCapture();
        if (c.cause == nullptr) {
            ASSERT_NE(program, nullptr) << c.what << ": " << log;
            EXPECT_TRUE(program->HasRecords());
            EXPECT_TRUE(program->ReadsRecords());
            // std140: the ints and the float on 4 bytes each, the vector on 16, the record rounded to 16.
            EXPECT_EQ(program->RecordSize(), 48);
            EXPECT_GE(program->RecordCapacity(), 16384 / 48);
            Material m(program);
            EXPECT_EQ(m.GetColor("_Tint"), glm::vec4(1, 0, 0, 1));
            EXPECT_NE(m.GetTexture("_Pattern"), nullptr) << "an unset texture is white, as with uniforms";
        } else {
            EXPECT_EQ(program, nullptr) << c.what;
            EXPECT_NE(log.find(c.cause), std::string::npos) << c.what << ": " << log;
        }
    }
}

TEST_F(ProgramTest, EveryGameProgramCompilesWithItsBlendMode) {
    const std::pair<const char*, BlendMode> programs[] = {
        {"Pelloria/UI", BlendMode::Alpha},           {"Pelloria/GrayScalable", BlendMode::Alpha},
        {"Pelloria/ColorVariation", BlendMode::Alpha}, {"Pelloria/MultiplyDeco", BlendMode::Multiply},
        {"Pelloria/ColorVariationButton", BlendMode::Alpha},
    };
    for (auto [name, blend] : programs) {
        auto program = Program::Find(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_EQ(program->Blend(), blend) << name;
        EXPECT_GE(program->MainTextureIndex(), 0) << name;
        // Compares pointers: a second look-up must return the same program, not an equal copy.
        EXPECT_EQ(Program::Find(name), program) << "shared after the first look-up";
    }
}

}  // namespace
}  // namespace pelloria
