#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace pelloria {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// However long a run logs, the log file and its one older part stay within their limit, and the
// newest lines are kept.
TEST(LogTest, TheLogFileStaysWithinItsLimit) {
    test::TempDir dir;
    const std::string path = dir.Path() + "/pelloria.log";
    {
        std::ofstream(path) << std::string(5000, '#') << '\n';  // a previous run's, already over the limit
    }
    Log::SetFileLimit(2048);
    Log::SetFile(path);
    for (int i = 0; i < 400; ++i) Log::Error("line " + std::to_string(i));
    Log::SetFile("");
    Log::SetFileLimit(Log::DefaultFileLimit);

    EXPECT_LE(fs::file_size(path), 2048u);
    EXPECT_LE(fs::file_size(path + ".1"), 2048u);
    EXPECT_NE(ReadAll(path).find("[error] line 399\n"), std::string::npos);
    const std::string older = ReadAll(path + ".1");
    EXPECT_EQ(older.find('#'), std::string::npos) << "the oversized file of the previous run was kept";
}

}  // namespace
}  // namespace pelloria
