#pragma once
// Shared bits of the drawing tests: one GL context for the whole test program, a renderer, and
// helpers to draw into a small render target and read it back.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "PixelNear.h"
#include "platform/render/Renderer.h"

namespace pelloria {

// One GL context for the whole test program (made by the environment in GlEnvironment.cpp):
// contexts are slow to make, and every pass sets the GL state it needs.
GlTestContext& TestContext();

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = &TestContext();
        ASSERT_TRUE(context->Ok()) << context->Error();
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { renderer.reset(); }

    // A y-down pixel canvas of w x h: (0,0) is the top-left pixel corner.
    static glm::mat4 Canvas(int w, int h) {
        return glm::ortho(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, -1.0f, 1.0f);
    }
    // Starts a frame and a pass into `target`, cleared to `clear`.
    void BeginTarget(RenderTarget& target, glm::vec4 clear = glm::vec4(0.0f)) {
        renderer->BeginFrame(context->Width(), context->Height());
        PassDesc pass;
        pass.target = &target;
        pass.projection = Canvas(target.Width(), target.Height());
        pass.clearColor = clear;
        renderer->BeginPass(pass);
    }
    Image EndAndRead(RenderTarget& target) {
        renderer->EndPass();
        auto image = target.ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image();
    }
    static std::array<Vertex, 4> Quad(float x0, float y0, float x1, float y1, glm::vec4 color = glm::vec4(1.0f),
                                      glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1}) {
        return {Vertex({x0, y0}, {uv0.x, uv0.y}, color), Vertex({x1, y0}, {uv1.x, uv0.y}, color),
                Vertex({x1, y1}, {uv1.x, uv1.y}, color), Vertex({x0, y1}, {uv0.x, uv1.y}, color)};
    }

    GlTestContext* context = nullptr;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace pelloria
