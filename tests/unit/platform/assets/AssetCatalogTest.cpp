/*
 * Writes small catalogues and a template into a temporary folder and checks what the loaders make
 * of them. Malformed input must be refused with a message that starts with the path of the file
 * and then tells the cause. A sound catalogue is followed from its labels to the loaded text. The
 * catalogue is a single shared instance, so each test loads its own before asking it anything.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/scene/Template.h"

namespace pelloria {
namespace {

struct BadCatalog {
    const char* text;
    const char* cause;
};

class AssetCatalogTest : public ::testing::TestWithParam<BadCatalog> {};

TEST_P(AssetCatalogTest, AMalformedCatalogueNamesTheFileAndTheCause) {
    test::TempDir dir;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(dir.Path() + "/catalog.json") << GetParam().text;
    std::string error;
    EXPECT_FALSE(AssetCatalog::Instance().Load(dir.Path(), error));
    EXPECT_EQ(error, dir.Path() + "/catalog.json: " + GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetCatalogTest,
    ::testing::Values(BadCatalog{"{\"entries\": [", "malformed JSON"},
                      BadCatalog{"[]", "expected an object with an \"entries\" array"},
                      BadCatalog{"{\"entries\":[{\"address\":\"A\",\"type\":\"text\",\"file\":\"a.txt\"},{\"address\":\"B\"}]}",
                                 "entry 2 needs string \"address\", \"type\" and \"file\""}));

TEST(AssetCatalogLabelsTest, LabelsListTheirEntriesInFileOrder) {
    test::TempDir dir;
    std::ofstream(dir.Path() + "/catalog.json") << R"({"entries":[
        {"address":"A","type":"text","file":"a.txt","labels":["tables"]},
        {"address":"B","type":"text","file":"b.txt","labels":["other"]},
        {"address":"C","type":"text","file":"c.txt","labels":["tables","other"]}]})";
    std::ofstream(dir.Path() + "/a.txt") << "1,x";
    std::string error;
    ASSERT_TRUE(AssetCatalog::Instance().Load(dir.Path(), error)) << error;
    auto tables = AssetCatalog::Instance().WithLabel("tables");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->address, "A");
    EXPECT_EQ(tables[1]->address, "C");
    std::vector<std::string> loaded;
    // Two entries carry the label, so one step leaves the load at one half. The callback gets only
    // assets that were loaded, which is why C never reaches the list.
    LabelLoad load("tables", [&](std::shared_ptr<Asset> a) { loaded.push_back(a->name + "=" + a->text->text); });
    EXPECT_FALSE(load.Step(1));
    EXPECT_FLOAT_EQ(load.Progress(), 0.5f);
    EXPECT_TRUE(load.Step(5));  // C's file is missing: logged, skipped, the load still completes
    EXPECT_EQ(loaded, (std::vector<std::string>{"A=1,x"}));
}

TEST(TemplateParseTest, AMalformedTemplateNamesTheFileAndTheByte) {
    test::TempDir dir;
    const std::string file = dir.Path() + "/Broken.json";
    std::ofstream(file) << "{\"name\": \"Broken\", \"children\": [}";
    std::string error;
    EXPECT_FALSE(ParseTemplate("Broken", file, error));
    // Finding the text at position 0 makes this a prefix check; the byte number after it is left
    // open.
    EXPECT_EQ(error.rfind(file + ": malformed JSON at byte ", 0), 0u) << error;
}

}  // namespace
}  // namespace pelloria
