/*
 * Tests a gallery that draws window and scene templates with their sample data into an output
 * folder and lists the pictures in an index.html. One test runs it over the real asset set and
 * compares the drawn names with the templates found by walking the sources. The fixture's tests
 * write a tiny source tree, pack it and run the gallery on the result; that order matters, since
 * the gallery is given both the packed set and the source folder. Failed checks print what the
 * gallery wrote to its two streams.
 */
#include "app/Gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/TestData.h"
#include "tools/packer/Packer.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

// std::tolower is undefined for negative values other than EOF, so each char goes through unsigned
// char first. Bytes are mapped one by one, which suits ASCII names.
std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Replaces an existing file, so a test can write the same sample again with other text. The
// temporary stream closes at the end of its statement, so the text is on disk when this returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Every window and scene template of an asset source folder, as "window Name" / "scene Name".
std::set<std::string> TemplatesIn(const fs::path& sources) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(sources / "bundles")) {
        if (!entry.is_regular_file()) continue;
        const fs::path file = entry.path();
        // For bundles/window/good/Good.json this gives "window/good", so the kind can be read from
        // the start of the path.
        const std::string bundle = fs::relative(file.parent_path(), sources / "bundles").string();
        if (bundle.rfind("scenes/", 0) == 0 && file.extension() == ".scene")
            names.insert("scene " + file.stem().string());
        // A window template is the file named like its folder, ignoring case: "Good" matches
        // "good" once the 7 characters of "window/" are cut. Good.sample.json has the stem
        // "Good.sample" and so is not counted.
        if (bundle.rfind("window/", 0) == 0 && file.extension() == ".json" &&
            Lower(file.stem().string()) == Lower(bundle.substr(7)))
            names.insert("window " + file.stem().string());
    }
    return names;
}

std::string Draw(Gallery& gallery, bool* ok) {
    std::ostringstream out, err;
    *ok = gallery.Run(out, err);
    return out.str() + err.str();
}

TEST(GalleryTest, EveryWindowAndSceneOfTheAssetSetIsDrawnWithItsSample) {
    const fs::path out = test::MakeTempDir("gallery");
    const fs::path sources = fs::path(DOVA_SOURCE_DIR) / "assets";
    Gallery gallery({DOVA_ASSET_SET, sources, out});
    bool ok = false;
    const std::string output = Draw(gallery, &ok);
    EXPECT_TRUE(ok) << "every window and scene template needs a <Name>.sample.json beside it\n"
                    << output;

    std::set<std::string> drawn;
    for (const Gallery::Entry& e : gallery.Entries()) {
        EXPECT_EQ(e.problem, "") << e.kind << " " << e.name;
        // With an empty name the path below would be the output folder itself, so the test stops
        // here.
        ASSERT_FALSE(e.file.empty()) << e.name;
        EXPECT_GT(fs::file_size(out / e.file), 1000u) << e.file;
        drawn.insert(e.kind + " " + e.name);
    }
    // Equality checks both directions: a source template that was never drawn and a drawn entry
    // without a source both fail. Several pictures of one template collapse into one name in the
    // set.
    EXPECT_EQ(drawn, TemplatesIn(sources)) << "the packed set and the sources differ";
    std::ifstream in(out / "index.html");
    std::stringstream index;
    index << in.rdbuf();
    for (const Gallery::Entry& e : gallery.Entries())
        EXPECT_NE(index.str().find("src=\"" + e.file + "\""), std::string::npos) << e.file;
    fs::remove_all(out);
}

class GalleryOfASmallSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::MakeTempDir("gallery-set");
        // One window with its sample, one without, one whose sample names no known record.
        const std::string window = R"({"name": "W", "components": [{"type": "RectTransform",
            "sizeDelta": [400, 200]}, {"type": "Image", "color": "#C04040"}]})";
        Write(root / "assets/bundles/window/good/Good.json", window);
        Write(root / "assets/bundles/window/good/Good.sample.json", R"({"title": "fine"})");
        Write(root / "assets/bundles/window/lonely/Lonely.json", window);
        Write(root / "assets/bundles/window/odd/Odd.json", window);
        Write(root / "assets/bundles/window/odd/Odd.sample.json",
              R"({"record": "Nothing", "data": {}})");
    }
    void TearDown() override { fs::remove_all(root); }

    // The member hides the free function of the same name, hence the qualified call. The output
    // goes under the platform's name, which is why a test looks below set/Android.
    void Pack() {
        auto packed = dova::Pack({root / "assets", root / "set", 1, "Android"});
        ASSERT_TRUE(packed.Ok()) << packed.error;
    }

    // Null when no entry has that name, so callers assert before reading. The result points at an
    // element of Entries(), not at a copy made here, so use it only while the gallery lives.
    const Gallery::Entry* Find(const Gallery& gallery, const std::string& name) {
        for (const auto& e : gallery.Entries())
            if (e.name == name) return &e;
        return nullptr;
    }

    fs::path root;
};

TEST_F(GalleryOfASmallSetTest, AWindowWithoutASampleFailsTheGalleryButIsStillShown) {
    Pack();
    Gallery gallery({root / "set", root / "assets", root / "out"});
    // Starts as true, so the false expected below can only come from the run.
    bool ok = true;
    const std::string output = Draw(gallery, &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(output.find("window Lonely: no sample"), std::string::npos) << output;
    EXPECT_NE(output.find("no gallery record \"Nothing\""), std::string::npos) << output;

    const Gallery::Entry* good = Find(gallery, "Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->problem, "");
    EXPECT_EQ(good->title, "fine");
    EXPECT_TRUE(fs::exists(root / "out/window-Good.png"));
    const Gallery::Entry* lonely = Find(gallery, "Lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_TRUE(fs::exists(root / "out" / lonely->file)) << "drawn bare, to be seen";
    EXPECT_TRUE(fs::exists(root / "out/index.html"));
    EXPECT_FALSE(fs::exists(root / "set/Android/window/good/Good.sample")) << "samples stay out";
}

TEST_F(GalleryOfASmallSetTest, SamplesThatCannotBeUsedSayWhy) {
    struct Case {
        const char* sample;
        const char* says;
    };
    const Case cases[] = {
        {"[1, 2]", "sample 1 is not an object"},
        {"[]", "no sample in the list"},
        {"not json", "not a JSON object or list"},
        {R"([{"title": "a"}, {"variant": "../up"}])", "may hold only letters"},
        {R"([{"variant": "x"}, {"variant": "x"}])", "two samples named \"x\""},
        {R"({"seconds": 999})", "\"seconds\" must lie between 0 and 60"},
        {R"({"actions": [{"context": 1}]})", "every action needs a \"key\""},
        {R"({"actions": [{"key": "nobody.listens"}]})", "nothing answered the action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        // Lonely gets an empty sample in each round; without it, its missing sample would fail the
        // run whatever Odd's sample did.
        Write(root / "assets/bundles/window/lonely/Lonely.sample.json", "{}");
        Write(root / "assets/bundles/window/odd/Odd.sample.json", c.sample);
        Pack();
        Gallery gallery({root / "set", root / "assets", root / "out"});
        bool ok = true;
        const std::string output = Draw(gallery, &ok);
        EXPECT_FALSE(ok);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        const Gallery::Entry* good = Find(gallery, "Good");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->problem, "") << "one bad sample spoils no other picture";
    }
}

}  // namespace
}  // namespace dova
