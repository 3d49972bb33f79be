/*
 * Checks how AssetBundleManager counts, shares and releases bundles, using a small set of bundle
 * files that the base fixture writes to disk. Counts returns a pair: all references, then those
 * from direct loads; (-1, -1) means there is no record. A load adds one to both numbers of the
 * bundle it names, but only to the first number of its dependencies, and a load made for a scene
 * is also listed in that scene's block for release in one go. The asynchronous cases tick a frame
 * loop by hand while a worker reads files, and the last cases reach sprite atlases through their
 * bundles.
 */
#include "net/bundle/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/bundle/BundleWriter.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Sprite.h"
#include "tests/net/bundle/BundleSet.h"

namespace dova {
namespace {

using Names = std::vector<std::string>;
using Pair = std::pair<int, int>;
using test::BundleSetTest;

// Starts each test with the standard set on disk and manifest version 5 held. The manifest bundle,
// Android, is itself a loaded record, so it shows up in LoadedBundles even when a test has loaded
// nothing.
class AssetBundleManagerTest : public BundleSetTest {
protected:
    void SetUp() override {
        BundleSetTest::SetUp();
        WriteSet(test::StandardSet());
        ASSERT_TRUE(AssetBundleManager::InitManifest(5));
    }

    // Searches everything logged since the log was last cleared, so a match may come from an
    // earlier step of the same test.
    bool Logged(std::string_view text) const {
        for (const auto& line : log_) {
            if (line.Text.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Here a needs b and c, and b needs d. Loading b and then a leaves d at (2, 0): one reference from
// b's load and one from a's, which reaches d through b.
TEST_F(AssetBundleManagerTest, DependenciesAreCountedAndReleasedTogether) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("b"));
    EXPECT_EQ(Counts("b"), Pair(1, 1));
    EXPECT_EQ(Counts("d"), Pair(1, 0));

    BundlePtr a = AssetBundleManager::GetBundle("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(Counts("a"), Pair(1, 1));
    EXPECT_EQ(Counts("b"), Pair(2, 1));
    EXPECT_EQ(Counts("c"), Pair(1, 0));
    EXPECT_EQ(Counts("d"), Pair(2, 0));

    // A release by name gives back a direct load. With a direct count of 0 there is none to give
    // back, so the call leaves the dependency's reference alone.
    AssetBundleManager::UnloadBundle("c");  // held only as a dependency
    EXPECT_EQ(Counts("c"), Pair(1, 0));

    AssetBundleManager::UnloadBundle("a");
    EXPECT_EQ(Counts("a"), Pair(-1, -1));
    EXPECT_EQ(Counts("c"), Pair(-1, -1));
    EXPECT_EQ(Counts("b"), Pair(1, 1));
    EXPECT_EQ(Counts("d"), Pair(1, 0));  // b's own load still holds it
    // Holding the pointer does not keep the bundle usable: the object survives, but it is unloaded
    // once its record goes.
    EXPECT_FALSE(a->IsLoaded());
}

// Loading twice counts twice, for the dependencies as well, so one release leaves everything in
// place. A release beyond the last load is ignored and does not push counts below zero.
TEST_F(AssetBundleManagerTest, EachLoadNeedsItsOwnRelease) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("a"));
    ASSERT_TRUE(AssetBundleManager::GetBundle("a"));
    EXPECT_EQ(Counts("a"), Pair(2, 2));
    EXPECT_EQ(Counts("d"), Pair(2, 0));
    AssetBundleManager::UnloadBundle("a");
    EXPECT_EQ(Counts("a"), Pair(1, 1));
    AssetBundleManager::UnloadBundle("a");
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), Names{"Android"});
    AssetBundleManager::UnloadBundle("a");  // nothing left to release
}

// A block lists one entry per load, repeats included. The count of c is 4: two from the loads of
// a, one from its own load in Lobby and one from Match. Releasing Lobby gives back three and
// leaves (1, 1).
TEST_F(AssetBundleManagerTest, LeavingASceneReleasesEveryLoadOfItsBlock) {
    ASSERT_TRUE(AssetBundleManager::GetAsset("a", "A", std::string("Lobby")));
    ASSERT_TRUE(AssetBundleManager::GetAsset("a", "A", std::string("Lobby")));
    ASSERT_TRUE(AssetBundleManager::GetAsset("c", "C", std::string("Lobby")));
    ASSERT_TRUE(AssetBundleManager::GetBundle("c", false, std::string("Match")));
    EXPECT_EQ(AssetBundleManager::BlockEntries("Lobby"), (Names{"a", "a", "c"}));
    EXPECT_EQ(Counts("c"), Pair(4, 2));

    AssetBundleManager::UnloadBlockBundles("Lobby");
    EXPECT_EQ(AssetBundleManager::BlockEntries("Lobby"), Names{});
    EXPECT_EQ(AssetBundleManager::LoadedBundles(),
              (Names{"Android", "c"}));  // the other scene's load stays
    EXPECT_EQ(Counts("c"), Pair(1, 1));
    AssetBundleManager::UnloadBlockBundles("Lobby");  // a block released twice does nothing

    // Releasing one load by name takes it out of its block too.
    ASSERT_TRUE(AssetBundleManager::GetBundle("d", false, std::string("Match")));
    AssetBundleManager::UnloadBundle("d", std::string("Match"));
    EXPECT_EQ(AssetBundleManager::BlockEntries("Match"), Names{"c"});
}

// The bundle loads even though the asset is absent, and its reference stays booked, so a caller
// that gets null still has to release the block.
TEST_F(AssetBundleManagerTest, AMissingAssetKeepsItsReferenceInTheBlock) {
    EXPECT_EQ(AssetBundleManager::GetAsset("a", "Nope", std::string("Lobby")), nullptr);
    EXPECT_TRUE(Logged("Assetbundle a null, or no asset Nope"));
    EXPECT_EQ(Counts("a"), Pair(1, 1));
    AssetBundleManager::UnloadBlockBundles("Lobby");
    EXPECT_EQ(Counts("a"), Pair(-1, -1));
}

// A failed load must give back what it had already taken. d is held from before and has to read
// (1, 1) after each round; a leaked reference would make its count climb. The damaged contents are
// an empty file, a short one and 300 bytes of a single value.
TEST_F(AssetBundleManagerTest, ABrokenDependencyLeavesNoRecords) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("d"));
    for (const std::string& bytes :
         {std::string(), std::string("DOVABNDL\1\0\0\0"), std::string(300, '\x7f')}) {
        Corrupt("c", bytes);
        EXPECT_EQ(AssetBundleManager::GetBundle("a"), nullptr);
        EXPECT_EQ(AssetBundleManager::LoadedBundles(), (Names{"Android", "d"}));  // not a, b or c
        EXPECT_EQ(Counts("d"), Pair(1, 1));
    }
    // A file that is absent altogether must end the same way as a damaged one.
    std::filesystem::remove(folder_ / "c");
    EXPECT_EQ(AssetBundleManager::GetBundle("a"), nullptr);
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), (Names{"Android", "d"}));
    EXPECT_TRUE(Logged("Asset bundle load error:   name: c"));
}

// The name is looked up in the manifest before anything is loaded, so names shaped like paths are
// refused in the same way as unknown ones.
TEST_F(AssetBundleManagerTest, OnlyBundlesTheManifestListsAreLoaded) {
    for (const char* name : {"unknown", "../a", "/etc/passwd", "a/../b"}) {
        EXPECT_EQ(AssetBundleManager::GetBundle(name), nullptr) << name;
        EXPECT_TRUE(
            Logged(std::string("Asset bundle manifest is not null or not contains ") + name));
    }
    EXPECT_TRUE(AssetBundleManager::ContainsBundle("scenes/gametable"));
    // The manifest bundle is loaded but does not list itself.
    EXPECT_FALSE(AssetBundleManager::ContainsBundle("Android"));
    // A file that holds another bundle than its name says is refused.
    std::filesystem::copy_file(folder_ / "d", folder_ / "c",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(AssetBundleManager::GetBundle("c"), nullptr);
    EXPECT_TRUE(Logged("holds the bundle d"));
}

TEST_F(AssetBundleManagerTest, WithoutAManifestNothingButTheManifestBundleLoads) {
    AssetBundleManager::UnloadAllBundles();
    EXPECT_EQ(AssetBundleManager::Manifest(), nullptr);
    EXPECT_EQ(AssetBundleManager::GetBundle("a"), nullptr);
    // This text, with its two spaces, differs from the one logged when a manifest is held but
    // lacks the name; the wording tells the two cases apart.
    EXPECT_TRUE(Logged("Asset bundle manifest is  null or not contains a"));
    // With the manifest bundle unreadable, InitManifest returns null and leaves no record behind,
    // not even for Android.
    Corrupt("Android", "garbage");
    EXPECT_EQ(AssetBundleManager::InitManifest(6), nullptr);
    EXPECT_TRUE(Logged("InitManifest error ,version:6"));
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), Names{});
}

// Asking for the held version returns the same manifest and leaves the counts alone. Another
// number reloads even though the file on disk is unchanged, and it drops every other bundle
// whatever its count, so users of a must load it again.
TEST_F(AssetBundleManagerTest, InitManifestKeepsTheHeldVersionAndReloadsForAnother) {
    auto held = AssetBundleManager::Manifest();
    ASSERT_TRUE(AssetBundleManager::GetBundle("a"));
    EXPECT_EQ(AssetBundleManager::InitManifest(5), held);
    EXPECT_EQ(Counts("a"), Pair(1, 1));

    auto reloaded = AssetBundleManager::InitManifest(6);
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, held);
    EXPECT_TRUE(Logged("InitManifest success ,version:6"));
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), Names{"Android"});
    EXPECT_EQ(Counts("Android"), Pair(1, 1));
}

// The bundle name is the scene name in lower case behind "scenes/". Init and Main are answered
// without loading any bundle; other scenes take a direct reference that UnloadScene gives back.
TEST_F(AssetBundleManagerTest, ScenesMapToTheirBundles) {
    EXPECT_EQ(AssetBundleManager::GetSceneBundleName("GameTable"), "scenes/gametable");
    const auto before = AssetBundleManager::LoadedBundles();
    EXPECT_EQ(AssetBundleManager::GetScene("Init"), "Init");
    EXPECT_EQ(AssetBundleManager::GetScene("Main"), "Main");
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), before);

    EXPECT_EQ(AssetBundleManager::GetScene("GameTable"), "GameTable");
    EXPECT_EQ(Counts("scenes/gametable"), Pair(1, 1));
    EXPECT_EQ(Counts("c"), Pair(1, 0));
    AssetBundleManager::UnloadScene("GameTable");
    EXPECT_EQ(Counts("scenes/gametable"), Pair(-1, -1));

    // The bundle is there but holds no scene. Unlike a missing asset, this failure gives the
    // reference back, so there is nothing to release.
    EXPECT_EQ(AssetBundleManager::GetScene("NoScene"), std::nullopt);
    EXPECT_TRUE(Logged("No scene in asset bundle 'scenes/noscene'."));
    EXPECT_EQ(Counts("scenes/noscene"), Pair(-1, -1));
    EXPECT_EQ(AssetBundleManager::GetScene("Missing"), std::nullopt);
}

// A rejected name gives an empty bundle name and no scene, and unloading it does nothing.
// Separators, dots, spaces, a trailing newline, the empty name and non-ASCII bytes are all
// refused, while letters, digits, underscore and hyphen pass.
TEST_F(AssetBundleManagerTest, UnsafeSceneNamesNeverReachABundleName) {
    for (const char* name : {"../a", "scenes/x", "a b", "", "gametable\n", "a.b", "\xe5\xa4\xa7"}) {
        EXPECT_EQ(AssetBundleManager::GetSceneBundleName(name), "") << name;
        EXPECT_EQ(AssetBundleManager::GetScene(name), std::nullopt) << name;
        AssetBundleManager::UnloadScene(name);
    }
    EXPECT_EQ(AssetBundleManager::LoadedBundles(), Names{"Android"});
    EXPECT_EQ(AssetBundleManager::GetSceneBundleName("Game_Table-2"), "scenes/game_table-2");
}

TEST_F(AssetBundleManagerTest, PrintListsTheDirectlyReferencedRecords) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("b"));
    // Drops the lines logged by the loads above, so that the count and index below refer to the
    // printout alone.
    log_.clear();
    AssetBundleManager::PrintCurrentBundleInfo();
    ASSERT_EQ(log_.size(), 2u);  // the manifest bundle and b; d is held only as a dependency
    // The whole line is compared, so the order of the fields is fixed too. The bundle field prints
    // as null although b is loaded.
    EXPECT_EQ(log_[1].Text, R"(+++++++++++++b:{"name":"b","dependencies":["d"],"bundle":null,)"
                            R"("referenceCount":1,"directReferenceCount":1})");
}

// Adds a frame loop to run the loading coroutines. A test starts one on host_ and calls Finish
// before it reads the counts.
class AssetBundleAsyncTest : public AssetBundleManagerTest {
protected:
    // Runs frames until the operation has ended; the worker reads files meanwhile.
    void Finish(const std::shared_ptr<Operation>& operation) {
        // 5000 rounds with a 200 microsecond sleep allow the worker about a second at least, after
        // which the test fails instead of hanging.
        for (int i = 0; i < 5000 && !operation->Done(); ++i) {
            loop_.Tick();
            if (!operation->Done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(operation->Done());
    }

    // Declared before host_, which keeps its address: members are built in this order and
    // destroyed in reverse, so the loop outlives its host.
    FrameLoop loop_{std::make_shared<ManualClock>()};
    TaskHost host_{&loop_};
};

// The third argument selects preloading. The bundle and its dependencies get records at (0, 0),
// present but unreferenced, and the first real use then counts them like an ordinary load: a
// becomes (1, 1), c (1, 0) and b rises from (1, 1) to (2, 1).
TEST_F(AssetBundleAsyncTest, PreloadTakesNoReferenceUntilABundleIsUsed) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("b"));
    auto operation = std::make_shared<Operation>();
    host_.Start(AssetBundleManager::GetBundleFromFileAsync("a", false, true, operation));
    // Start runs the coroutine up to its first wait, so the state is already set before any frame
    // has been ticked.
    EXPECT_EQ(operation->State(), OperationState::Processing);
    Finish(operation);
    ASSERT_EQ(operation->State(), OperationState::Successful);
    ASSERT_TRUE(operation->Result.AsRecord<Bundle>());
    EXPECT_EQ(operation->Result.AsRecord<Bundle>()->Name(), "a");
    EXPECT_EQ(Counts("a"), Pair(0, 0));
    EXPECT_EQ(Counts("c"), Pair(0, 0));
    EXPECT_EQ(Counts("b"), Pair(1, 1));  // already loaded: unchanged

    ASSERT_TRUE(AssetBundleManager::GetBundle("a"));  // from memory now
    EXPECT_EQ(Counts("a"), Pair(1, 1));
    EXPECT_EQ(Counts("c"), Pair(1, 0));
    EXPECT_EQ(Counts("b"), Pair(2, 1));
}

// A preload takes no reference on c either, so releasing c's own load removes it while a is still
// in memory. Using a must therefore check its dependencies again and reload c, now at (1, 0).
TEST_F(AssetBundleAsyncTest, APreloadedBundleGetsBackADependencyReleasedMeanwhile) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("c"));
    auto operation = std::make_shared<Operation>();
    host_.Start(AssetBundleManager::GetBundleFromFileAsync("a", false, true, operation));
    Finish(operation);
    AssetBundleManager::UnloadBundle("c");  // its own load goes, and with it the bundle
    EXPECT_EQ(Counts("c"), Pair(-1, -1));
    ASSERT_TRUE(AssetBundleManager::GetBundle("a"));
    EXPECT_EQ(Counts("c"), Pair(1, 0));
}

// Without preloading, an asynchronous load leaves the same counts as GetBundle. Failures end the
// operation as Erred, with the logged text as its result.
TEST_F(AssetBundleAsyncTest, AsyncLoadsCountLikeSyncOnesAndReportFailures) {
    auto loaded = std::make_shared<Operation>();
    host_.Start(AssetBundleManager::GetBundleFromFileAsync("a", false, false, loaded));
    Finish(loaded);
    EXPECT_EQ(loaded->State(), OperationState::Successful);
    EXPECT_EQ(Counts("a"), Pair(1, 1));
    EXPECT_EQ(Counts("d"), Pair(1, 0));

    auto unknown = std::make_shared<Operation>();
    host_.Start(AssetBundleManager::GetBundleFromFileAsync("zzz", false, true, unknown));
    // An unlisted name fails before the first wait, so no frames are needed here.
    EXPECT_EQ(unknown->State(), OperationState::Erred);
    EXPECT_EQ(unknown->Result, Value("Asset bundle manifest is not null or not contains zzz"));

    Corrupt("atlas/common", "broken");
    auto broken = std::make_shared<Operation>();
    host_.Start(
        AssetBundleManager::GetBundleFromFileAsync("window/messagebox", false, true, broken));
    Finish(broken);
    EXPECT_EQ(broken->State(), OperationState::Erred);
    // The error names the dependency that failed and its file, not the bundle that was asked for.
    EXPECT_EQ(broken->Result, Value("Asset bundle load error:   name: atlas/common   url: " +
                                    (folder_ / "atlas/common").string()));
    EXPECT_EQ(Counts("window/messagebox"), Pair(-1, -1));
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

// The start of a PNG file: enough for the atlas to read the picture's size (16 x 8).
std::string PngHeader() {
    // The lengths are passed explicitly because the literals contain zero bytes, at which a plain
    // C string would end. The 16 bytes are the signature, the chunk length and the chunk type; the
    // 13 that follow are the header data, starting with width and height.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png += std::string("\0\0\0\x10\0\0\0\x08\x08\x06\0\0\0", 13);
    return png;
}

// Builds an atlas bundle from a JSON description and a picture. The texture field in the
// description has to say "sheet", the name under which the picture is stored.
std::string AtlasBundle(const std::string& name, const std::string& description) {
    BundleWriter writer(name);
    EXPECT_TRUE(writer.Add("sprites", AssetKind::Json, description).Ok());
    EXPECT_TRUE(writer.Add("sheet", AssetKind::Image, PngHeader()).Ok());
    std::string bytes;
    EXPECT_TRUE(writer.Build(bytes).Ok());
    return bytes;
}

// Adds two atlases to the standard set, one valid and one with a sprite beyond the picture's edge.
class BundleAtlasLoadTest : public test::BundleSetTest {
protected:
    void SetUp() override {
        BundleSetTest::SetUp();
        auto set = test::StandardSet();
        set.push_back({"atlas/tableatlas", {}, {{"sprites", AssetKind::Json}}});
        set.push_back({"atlas/brokenatlas", {}, {{"sprites", AssetKind::Json}}});
        WriteSet(set);
        // WriteSet puts the names in the manifest with placeholder content; Corrupt then swaps in
        // real atlas files. It has to run after WriteSet, which would otherwise overwrite them.
        Corrupt("atlas/tableatlas",
                AtlasBundle("atlas/tableatlas",
                            R"({"atlas":"TableAtlas","texture":"sheet","sprites":)"
                            R"({"redPoint":{"x":0,"y":0,"w":8,"h":8}}})"));
        // The sprite spans x from 10 to 18, but the picture is 16 wide.
        Corrupt("atlas/brokenatlas",
                AtlasBundle("atlas/brokenatlas",
                            R"({"atlas":"BrokenAtlas","texture":"sheet","sprites":)"
                            R"({"far":{"x":10,"y":0,"w":8,"h":8}}})"));
        ASSERT_TRUE(AssetBundleManager::InitManifest(6));
    }
    // The atlas registry and its provider are global. An atlas left registered would be found by
    // the next test without its bundle being loaded.
    void TearDown() override {
        SpriteAtlas::Unregister("TableAtlas");
        SpriteAtlas::SetProvider(nullptr);
        BundleSetTest::TearDown();
    }
};

// The part before the slash names the atlas, and its lower-case form gives the bundle
// atlas/tableatlas. The record is absent before Find and present after it, which shows that the
// lookup did the loading; an atlas without a bundle gives null.
TEST_F(BundleAtlasLoadTest, AnAtlasIsFoundByNameThroughItsBundle) {
    EXPECT_FALSE(AssetBundleManager::FindRecord("atlas/tableatlas"));
    auto sprite = SpriteAtlas::Find("TableAtlas/redPoint");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->Width(), 16);
    EXPECT_TRUE(AssetBundleManager::FindRecord("atlas/tableatlas")) << "loaded on demand";
    EXPECT_FALSE(SpriteAtlas::Get("NoSuchAtlas"));
}

// A bad description does not fail the bundle, but the atlas is not made available. Loading the
// bundle and then asking for the atlas must report the problem once in total, not once per
// attempt.
TEST_F(BundleAtlasLoadTest, ABrokenAtlasIsLoggedAndItsBundleStillLoads) {
    ASSERT_TRUE(AssetBundleManager::GetBundle("atlas/brokenatlas"));
    EXPECT_FALSE(SpriteAtlas::Get("BrokenAtlas"));
    int lines = 0;
    for (const auto& line : log_)
        if (line.Text.find("sprite far lies outside the picture") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace dova
