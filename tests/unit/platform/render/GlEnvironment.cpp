/*
 * Creates the 64 x 64 GL context that the render tests share before the first test runs and
 * destroys it after the last, so TestContext() is valid only between those two points.
 */
#include <memory>

#include "RenderTestSupport.h"

namespace pelloria {
namespace {

std::unique_ptr<GlTestContext> sharedContext;

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { sharedContext = std::make_unique<GlTestContext>(64, 64); }
    void TearDown() override { sharedContext.reset(); }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

}  // namespace

GlTestContext& TestContext() { return *sharedContext; }

}  // namespace pelloria
