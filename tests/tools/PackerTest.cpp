/*
 * Packs a small tree of asset folders into a temporary output folder and reads the result back
 * through the engine's own bundle, manifest and atlas readers, so writer and readers are checked
 * against each other. The fixture writes a valid source tree before each test; a test then packs
 * it as it stands, damages it, or adds extra bundle roots, and looks at the packed files or the
 * error text. The version list serves as the fingerprint of a whole set, because it holds the MD5
 * of each file. One further test opens the set named by a build macro instead of packing its own.
 */
#include "tools/packer/Packer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleAtlas.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/ui/Sprite.h"
#include "engine/script/HotPatchRuntime.h"
#include "json/JsonLite.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Replaces the file if it exists, which lets tests change an asset by writing it again. Binary
// mode keeps the bytes as given, so the "\r\n" in a dependency list and PNG data arrive unchanged.
// The temporary stream closes at the end of the statement, so the file is complete before Pack
// reads it.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The list starts with a three-byte UTF-8 byte order mark, which is checked and then cut off
// before parsing. The check is an EXPECT because gtest's ASSERT macros need a function that
// returns void.
JsonObjectPtr ReadVersionList(const fs::path& file) {
    std::string text = test::ReadFile(file);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    return JsonLite::DeserializeObject(std::string_view(text).substr(3)).AsObject();
}

class PackerTest : public ::testing::Test {
protected:
    // The dependencies form a chain with one shortcut: scenes/lobby needs window/messagebox and
    // font/main, window/messagebox needs atlas/common, and atlas/common needs font/main. Tests
    // below rely on this graph for the transitive order and for closing a cycle.
    void SetUp() override {
        root_ = test::MakeTempDir("packer");
        source_ = root_ / "assets";
        out_ = root_ / "out";
        Write(source_ / "bundles/font/main/Main.ttf", "font bytes");
        Write(source_ / "bundles/atlas/common/common.json", R"({"sprites":{}})");
        Write(source_ / "bundles/atlas/common/common_sheet.png", "png bytes");
        Write(source_ / "bundles/atlas/common/bundle.deps", "font/main\n");
        // The folder is written with capitals, but the bundle comes out as window/messagebox, and
        // the scene's dependency list uses the lower-case name too.
        Write(source_ / "bundles/Window/MessageBox/MessageBox.json", R"({"w":1})");
        Write(source_ / "bundles/Window/MessageBox/click.wav", "wav bytes");
        Write(source_ / "bundles/Window/MessageBox/MessageBox.sample.json", R"({"data":{}})");
        // A dependency list may hold a # comment, a Windows line ending and a blank line; what
        // counts here is the single name atlas/common.
        Write(source_ / "bundles/Window/MessageBox/bundle.deps", "# look\natlas/common\r\n\n");
        Write(source_ / "bundles/scenes/lobby/Lobby.scene", "{}");
        Write(source_ / "bundles/scenes/lobby/bundle.deps", "window/messagebox\nfont/main\n");
        Write(source_ / "hotfix/hot.dll.bytes", "return 1");
        // A folder whose name starts with a dot is passed over. Were it packed, this text would
        // fail the JSON check and every test that expects success would break.
        Write(source_ / "bundles/.hidden/skip.json", "not json");
    }

    // "Android" names both the folder of the set under out_ and the manifest bundle inside it.
    PackResult RunPack(std::int64_t version = 7) {
        return Pack({source_, out_, version, "Android"});
    }

    // Source and output sit side by side under one temporary root, so further inputs such as
    // generated bundles or the program's own output can be put next to them.
    fs::path root_, source_, out_;
};

TEST_F(PackerTest, WritesBundlesManifestAndVersionList) {
    auto result = RunPack();
    ASSERT_TRUE(result.Ok()) << result.error;
    const fs::path set = out_ / "Android";

    auto list = ReadVersionList(set / "version.txt");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Get("version").NumberAsDouble(), 7);
    auto files = list->Get("files").AsObject();
    ASSERT_TRUE(files);
    // The stored count must agree with the entries. Six are expected: four asset bundles, the
    // manifest bundle and the hot-patch file.
    EXPECT_EQ(list->Get("fileCount").NumberAsDouble(), files->Count());
    Names paths;
    // Entries are keyed by the MD5 of the file's bytes, so each packed file is read back to check
    // its key and its size.
    for (const auto& [digest, entry] : *files) {
        const std::string path = entry.AsObject()->Get("path").AsString();
        paths.push_back(path);
        const std::string bytes = test::ReadFile(set / path);
        EXPECT_EQ(digest, Md5Hex(bytes)) << path;
        EXPECT_EQ(entry.AsObject()->Get("size").NumberAsDouble(), bytes.size()) << path;
    }
    // The order is part of the expectation: paths ascend by byte value, which puts "Android" with
    // its capital before the lower-case names.
    EXPECT_EQ(paths, (Names{"Android", "atlas/common", "font/main", "hotfix/hot.dll.bytes",
                            "scenes/lobby", "window/messagebox"}));

    auto manifestBundle = Bundle::Open(set / "Android");
    ASSERT_TRUE(manifestBundle) << manifestBundle.error;
    auto manifestAsset = manifestBundle.bundle->LoadAsset("AssetBundleManifest");
    ASSERT_TRUE(manifestAsset);
    auto manifest = AssetBundleManifest::FromAsset(*manifestAsset);
    ASSERT_TRUE(manifest) << manifest.error;
    // Dependencies are transitive, free of duplicates and listed with the needed bundle first.
    // font/main is reached both directly and through atlas/common, yet appears once, ahead of
    // atlas/common, which comes ahead of window/messagebox.
    EXPECT_EQ(manifest.manifest->GetAllDependencies("scenes/lobby"),
              (Names{"font/main", "atlas/common", "window/messagebox"}));
    // The manifest counts the four asset bundles; neither its own bundle nor the hot-patch file is
    // among them.
    EXPECT_EQ(manifest.manifest->GetAllAssetBundles().size(), 4u);

    auto window = Bundle::Open(set / "window/messagebox");
    ASSERT_TRUE(window) << window.error;
    EXPECT_EQ(window.bundle->Name(), "window/messagebox");
    // Bundle names are lowered, but asset names keep their case and lose the extension:
    // MessageBox.json is loaded as "MessageBox".
    ASSERT_TRUE(window.bundle->Contains("MessageBox"));
    EXPECT_EQ(window.bundle->LoadAsset("MessageBox")->Kind(), AssetKind::Json);
    EXPECT_EQ(window.bundle->LoadAsset("click")->Kind(), AssetKind::Sound);
    // The dependency list steers the packing and does not become an asset of the bundle.
    EXPECT_FALSE(window.bundle->Contains("bundle"));
    EXPECT_EQ(window.bundle->Entries().size(), 2u) << "the gallery sample is not packed";
    auto scene = Bundle::Open(set / "scenes/lobby");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene.bundle->GetAllScenePaths(), Names{"Lobby"});
    // The hot-patch file is copied byte for byte and not wrapped in a bundle.
    EXPECT_EQ(test::ReadFile(set / "hotfix/hot.dll.bytes"), "return 1");
}

// Packing over an existing set must succeed and reproduce it. Comparing version.txt is enough,
// since a changed byte in a listed file would change that file's digest there.
TEST_F(PackerTest, EqualSourcesGiveAnIdenticalSet) {
    ASSERT_TRUE(RunPack().Ok());
    const std::string first = test::ReadFile(out_ / "Android/version.txt");
    ASSERT_TRUE(RunPack().Ok());
    EXPECT_EQ(test::ReadFile(out_ / "Android/version.txt"), first);
    // A changed asset changes only its own bundle's digest.
    Write(source_ / "bundles/font/main/Main.ttf", "other font bytes");
    ASSERT_TRUE(RunPack().Ok());
    EXPECT_NE(test::ReadFile(out_ / "Android/version.txt"), first);
}

// Each case damages a good tree in one way and expects the pack to fail with a fitting message
// while the earlier set stays in place.
TEST_F(PackerTest, BrokenSourcesAreRefusedAndTheOldSetStays) {
    ASSERT_TRUE(RunPack().Ok());
    const std::string before = test::ReadFile(out_ / "Android/version.txt");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* expected;
    };
    // The cycle case closes the loop font/main, scenes/lobby, window/messagebox, atlas/common,
    // font/main. Main.otf collides with Main.ttf because both give the asset name Main. A bundle
    // at font/main/sub would need font/main to be a folder while it is already a bundle file.
    // Equal content is refused since version.txt is keyed by digest, so two such files would share
    // one key. The android case shows that the clash with the manifest bundle "Android" ignores
    // letter case.
    const std::vector<Case> cases = {
        {"cycle",
         [](const fs::path& s) { Write(s / "bundles/font/main/bundle.deps", "scenes/lobby"); },
         "cycle"},
        {"unknown dependency",
         [](const fs::path& s) { Write(s / "bundles/font/main/bundle.deps", "font/other"); },
         "not a bundle"},
        {"bad dependency name",
         [](const fs::path& s) { Write(s / "bundles/font/main/bundle.deps", "../up"); },
         "invalid bundle name"},
        {"bad json", [](const fs::path& s) { Write(s / "bundles/font/main/x.json", "{"); },
         "not JSON"},
        {"same stem", [](const fs::path& s) { Write(s / "bundles/font/main/Main.otf", "x"); },
         "two assets named 'Main'"},
        {"nested bundle", [](const fs::path& s) { Write(s / "bundles/font/main/sub/a.png", "x"); },
         "both a file and a folder"},
        {"same digest", [](const fs::path& s) { Write(s / "hotfix/copy.bytes", "return 1"); },
         "same content"},
        {"manifest clash", [](const fs::path& s) { Write(s / "bundles/android/a.png", "x"); },
         "clashes with the manifest bundle"},
        {"file at bundle root", [](const fs::path& s) { Write(s / "bundles/loose.png", "x"); },
         "folder of its own"},
        {"bad folder name", [](const fs::path& s) { Write(s / "bundles/a b/x.png", "x"); },
         "cannot name a bundle"},
    };
    for (const auto& c : cases) {
        // Builds a new tree so that the damage of one case does not reach the next. The list saved
        // before the loop still serves for comparison, because equal sources give an equal
        // version.txt wherever they lie.
        SetUp();
        ASSERT_TRUE(RunPack().Ok());
        c.damage(source_);
        auto result = RunPack();
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << c.what << ": " << result.error;
        EXPECT_EQ(test::ReadFile(out_ / "Android/version.txt"), before) << c.what;
    }
}

// A folder already at the output place that the packer does not recognise as a set must survive
// with its content, even though its name is the one the set would take.
TEST_F(PackerTest, NeverReplacesAFolderThatIsNotAPackedSet) {
    Write(out_ / "Android/precious.txt", "keep me");
    auto result = RunPack();
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("not a packed set"), std::string::npos) << result.error;
    EXPECT_EQ(test::ReadFile(out_ / "Android/precious.txt"), "keep me");
    for (const auto& entry : fs::directory_iterator(out_)) {
        EXPECT_EQ(entry.path().filename(), "Android");  // no staging folder left behind
    }
}

TEST_F(PackerTest, ProgramPacksLikeTheLibrary) {
    // The command names no platform, yet its output is read from cli/Android, so that is the
    // program's default. The quotes keep a path with spaces in one argument. Version 9 is given to
    // both sides because the number is written into the compared file.
    const std::string command = std::string(DOVA_PACK_PROGRAM) + " --source '" + source_.string() +
                                "' --out '" + (root_ / "cli").string() + "' --version 9 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(RunPack(9).Ok());
    EXPECT_EQ(test::ReadFile(root_ / "cli/Android/version.txt"),
              test::ReadFile(out_ / "Android/version.txt"));
    // Arguments without an output folder and a version must end in a non-zero exit status.
    const std::string bad = std::string(DOVA_PACK_PROGRAM) + " --source x 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

// Works on the set found at DOVA_PACKED_SET, so it needs none of the fixture's temporary folders.
// Every bundle the manifest names must exist and open.
TEST(PackedSetTest, TheBuildPacksTheSourceAssets) {
    const fs::path set = DOVA_PACKED_SET;
    auto list = ReadVersionList(set / "version.txt");
    ASSERT_TRUE(list);
    auto manifestBundle = Bundle::Open(set / "Android");
    ASSERT_TRUE(manifestBundle) << manifestBundle.error;
    auto manifest =
        AssetBundleManifest::FromAsset(*manifestBundle.bundle->LoadAsset("AssetBundleManifest"));
    ASSERT_TRUE(manifest) << manifest.error;
    for (const auto& name : manifest.manifest->GetAllAssetBundles()) {
        EXPECT_TRUE(Bundle::Open(set / name)) << name;
    }
    // The packaged hot-patch code is Lua source the runtime accepts.
    HotPatchRuntime runtime;
    auto loaded = runtime.Load(test::ReadFile(set / "hotfix/hot.dll.bytes"));
    EXPECT_TRUE(loaded.Ok()) << loaded.error;
}

// An extra root holds bundle folders directly, without a "bundles" level: generated/sound/voice
// becomes sound/voice. Its dependency list may name a bundle of the main source.
TEST_F(PackerTest, GeneratedBundleFoldersJoinTheSetAndMayNotClash) {
    const fs::path generated = root_ / "generated";
    Write(generated / "sound/voice/m_11.wav", "wav bytes");
    Write(generated / "sound/voice/bundle.deps", "font/main\n");
    PackOptions options{source_, out_, 7, "Android"};
    options.extraBundles = {generated};
    auto result = Pack(options);
    ASSERT_TRUE(result.Ok()) << result.error;
    auto voice = Bundle::Open(out_ / "Android" / "sound/voice");
    ASSERT_TRUE(voice) << voice.error;
    EXPECT_TRUE(voice.bundle->LoadAsset("m_11"));
    // The opened bundle is a temporary that lives until the end of the full expression, so the
    // asset is read while its bundle still exists.
    auto manifest = AssetBundleManifest::FromAsset(
        *Bundle::Open(out_ / "Android" / "Android").bundle->LoadAsset("AssetBundleManifest"));
    ASSERT_TRUE(manifest) << manifest.error;
    EXPECT_EQ(manifest.manifest->GetAllDependencies("sound/voice"), (Names{"font/main"}));

    // Now font/main comes from both roots. The two folders are not merged, even though their file
    // names differ; the pack fails and names the bundle.
    Write(generated / "font/main/Other.ttf", "font bytes");
    auto clash = Pack(options);
    EXPECT_FALSE(clash.Ok());
    EXPECT_NE(clash.error.find("font/main"), std::string::npos) << clash.error;
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

// A small picture of one colour as PNG bytes.
std::string Png(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image(w, h, PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // PixelAt gives the address of the pixel's four bytes in the order red, green, blue,
            // alpha; alpha 255 makes the picture opaque.
            std::uint8_t* p = image.PixelAt(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    return ImageCodec::EncodePng(image);
}

// Inherits the valid source tree, so a failure in these tests comes from the added art folder.
class AtlasPackTest : public PackerTest {};

// An atlas.json turns a bundle folder into a sprite atlas: the pictures are drawn into one sheet,
// and the sheet is stored as an asset under the atlas's name rather than the folder's.
TEST_F(AtlasPackTest, AFolderOfPicturesBecomesOneSheetWithItsSprites) {
    const fs::path art = root_ / "art";
    Write(art / "bundles/atlas/tableatlas/atlas.json",
          R"({"atlas":"TableAtlas","borders":{"panel":[4,5,6,7]}})");
    Write(art / "bundles/atlas/tableatlas/redPoint.png", Png(10, 12, 255, 0, 0));
    Write(art / "bundles/atlas/tableatlas/panel.png", Png(40, 20, 0, 0, 255));
    PackOptions options{source_, out_, 7, "Android"};
    options.extraBundles.push_back(art / "bundles");
    auto result = Pack(options);
    ASSERT_TRUE(result.Ok()) << result.error;

    auto opened = Bundle::Open(out_ / "Android/atlas/tableatlas");
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.bundle->Contains("redPoint")) << "pictures go into the sheet";
    EXPECT_FALSE(opened.bundle->Contains("atlas"));
    std::string error;
    auto atlas = BundleAtlas::Read(*opened.bundle, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Name(), "TableAtlas");
    auto red = atlas->GetSprite("redPoint");
    auto panel = atlas->GetSprite("panel");
    ASSERT_TRUE(red && panel);
    EXPECT_EQ(red->Size(), (Vec2{10, 12}));
    EXPECT_EQ(panel->Size(), (Vec2{40, 20}));
    // Of the four border numbers [4,5,6,7], the first is the left border and the last is the top.
    EXPECT_EQ(panel->borderLeft, 4);
    EXPECT_EQ(panel->borderTop, 7);
    // The sprites' rectangles do not overlap, and each holds its own picture's colour.
    EXPECT_TRUE(red->rect.x >= panel->rect.x + 40 || red->rect.y >= panel->rect.y + 20 ||
                panel->rect.x >= red->rect.x + 10 || panel->rect.y >= red->rect.y + 12);
    auto sheet = ImageCodec::Decode(opened.bundle->LoadAsset("TableAtlas")->Bytes());
    ASSERT_TRUE(sheet);
    // Samples each sprite at its middle: (5,6) within the 10 by 12 picture and (20,10) within the
    // 40 by 20 one. This ties the rectangle to the pixels, so swapped or shifted rectangles would
    // show the wrong colour.
    const std::uint8_t* r = sheet->PixelAt(static_cast<int>(red->rect.x) + 5,
                                           static_cast<int>(red->rect.y) + 6);
    EXPECT_EQ(r[0], 255);
    EXPECT_EQ(r[2], 0);
    const std::uint8_t* b = sheet->PixelAt(static_cast<int>(panel->rect.x) + 20,
                                           static_cast<int>(panel->rect.y) + 10);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[2], 255);
}

// The same options are packed again after each change to the art folder, so every step must remove
// the earlier fault or bring in one that is reported instead of it.
TEST_F(AtlasPackTest, BrokenAtlasFoldersAndClashingSourcesFailThePack) {
    const fs::path art = root_ / "art";
    PackOptions options{source_, out_, 7, "Android"};
    options.extraBundles.push_back(art / "bundles");
    Write(art / "bundles/atlas/x/atlas.json", R"({"atlas":"X"})");
    Write(art / "bundles/atlas/x/bad.png", "not a picture");
    auto result = Pack(options);
    EXPECT_NE(result.error.find("bad.png is not a PNG picture"), std::string::npos) << result.error;

    fs::remove(art / "bundles/atlas/x/bad.png");
    result = Pack(options);
    EXPECT_NE(result.error.find("has no pictures"), std::string::npos) << result.error;

    // The folder still has no pictures, but the missing "atlas" key is what gets reported.
    Write(art / "bundles/atlas/x/atlas.json", R"({"name":"X"})");
    result = Pack(options);
    EXPECT_NE(result.error.find("must name the atlas"), std::string::npos) << result.error;

    // The faulty folder has to go first, or its error could hide the clash. After that,
    // atlas/common exists in both the main source and the extra root.
    fs::remove_all(art / "bundles/atlas/x");
    Write(art / "bundles/atlas/common/other.json", "{}");
    result = Pack(options);
    EXPECT_NE(result.error.find("give the same bundle name atlas/common"), std::string::npos)
        << result.error;
}

}  // namespace
}  // namespace dova
