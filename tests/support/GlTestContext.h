#pragma once
// A hidden window with an OpenGL ES 3.0 context for tests, on SDL's offscreen driver when there is
// no display, so the real drawing path is tested.
//
//     static GlTestContext gl;            // or one per test suite
//     ASSERT_TRUE(gl.Ok()) << gl.Error();
#include "platform/render/HiddenGlWindow.h"

namespace pelloria {

class GlTestContext : public HiddenGlWindow {
public:
    explicit GlTestContext(int width = 64, int height = 64) : HiddenGlWindow(width, height, "pelloria-test") {}
};

namespace test {

// The one small context a test binary's GL fixtures share: made at the first use, kept to the end.
inline GlTestContext& Gl() {
    static GlTestContext gl(64, 64);
    return gl;
}

}  // namespace test

}  // namespace pelloria
