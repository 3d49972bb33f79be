/*
 * Writes a sample bundle in memory and checks that reading returns what was written, while cut or
 * altered bytes are refused with an error. The damage tests overwrite bytes at known offsets, so
 * they depend on the header layout and on the names used in SampleBundle. The last test covers
 * what the writer itself refuses.
 */
#include "engine/bundle/Bundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "engine/bundle/BundleWriter.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

// Holds one asset of each kind used here, including an empty one and one with zero bytes inside.
// MessageBox must stay the first table entry, because FirstOffsetField counts past its name.
std::string SampleBundle() {
    BundleWriter writer("window/messagebox");
    EXPECT_TRUE(writer.Add("MessageBox", AssetKind::Json, R"({"type":"window","w":600})").Ok());
    // The length is given because the data contains a zero byte, at which a plain literal would
    // stop.
    EXPECT_TRUE(writer.Add("icon", AssetKind::Image, std::string("\x89PNG\0\1\2", 7)).Ok());
    EXPECT_TRUE(writer.Add("empty", AssetKind::Bytes, "").Ok());
    EXPECT_TRUE(writer.Add("Table", AssetKind::Scene, "{}").Ok());
    std::string bytes;
    EXPECT_TRUE(writer.Build(bytes).Ok());
    return bytes;
}

// Stores the value with its lowest byte first, as the format does: 3 becomes one byte 3 followed
// by seven zeros.
void PutU64(std::string& bytes, std::size_t at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Offset of the first table entry's offset field in SampleBundle().
std::size_t FirstOffsetField() {
    // The header fields take 24 bytes, then each name has a two-byte length before it and the
    // asset has one kind byte: 24 + 2 + 17 + 2 + 10 + 1 = 56. The kind is thus at 55 and the
    // asset's length field at 64.
    return 8 + 4 + 4 + 8 + 2 + std::string("window/messagebox").size() + 2 +
           std::string("MessageBox").size() + 1;
}

TEST(BundleTest, RoundTripKeepsNamesKindsAndBytes) {
    auto dir = test::MakeTempDir("bundle");
    {
        // The inner scope closes the stream, so all bytes are in the file before it is opened for
        // reading.
        std::ofstream out(dir / "messagebox", std::ios::binary);
        out << SampleBundle();
    }
    auto opened = Bundle::Open(dir / "messagebox");
    ASSERT_TRUE(opened) << opened.error;
    const Bundle& bundle = *opened.bundle;
    EXPECT_EQ(bundle.Name(), "window/messagebox");
    ASSERT_EQ(bundle.Entries().size(), 4u);
    EXPECT_TRUE(bundle.Contains("MessageBox"));
    EXPECT_FALSE(bundle.Contains("messagebox"));  // asset names keep their case

    auto window = bundle.LoadAsset("MessageBox");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Kind(), AssetKind::Json);
    ASSERT_TRUE(window->Json());
    EXPECT_EQ(window->Json()->Get("w").NumberAsDouble(), 600);

    auto icon = bundle.LoadAsset("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Bytes(), std::string_view("\x89PNG\0\1\2", 7));
    // Json gives null for an asset of another kind instead of trying to parse its bytes.
    EXPECT_EQ(icon->Json(), nullptr);
    EXPECT_EQ(bundle.LoadAsset("empty")->Bytes(), "");
    // Scenes are picked by kind, so just the entry added as Scene appears.
    EXPECT_EQ(bundle.GetAllScenePaths(), std::vector<std::string>{"Table"});
    EXPECT_EQ(bundle.LoadAsset("missing"), nullptr);
}

// After Unload the bundle acts as if it were empty, but an asset already handed out keeps its
// bytes.
TEST(BundleTest, AssetsOutliveTheirUnloadedBundle) {
    auto opened = Bundle::FromBytes(SampleBundle());
    ASSERT_TRUE(opened) << opened.error;
    auto asset = opened.bundle->LoadAsset("icon");
    opened.bundle->Unload();
    EXPECT_FALSE(opened.bundle->IsLoaded());
    EXPECT_FALSE(opened.bundle->Contains("icon"));
    EXPECT_EQ(opened.bundle->LoadAsset("icon"), nullptr);
    EXPECT_EQ(asset->Bytes().size(), 7u);
}

TEST(BundleTest, EveryTruncationIsRefused) {
    const std::string bytes = SampleBundle();
    // Length 0 is included and the full length is not, so each prefix shorter than the file is
    // tried.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        auto opened = Bundle::FromBytes(bytes.substr(0, length), "cut");
        EXPECT_FALSE(opened) << "length " << length;
        EXPECT_FALSE(opened.error.empty());
    }
}

TEST(BundleTest, DamagedFilesAreRefusedWithAClearError) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* expected;
    };
    const std::size_t offsetField = FirstOffsetField();
    // Each case damages one aspect of an otherwise good file, so the expected error belongs to
    // that check. A test that changes the header layout must also move the literal offsets: 8 is
    // the version, 12 the asset count and 26 the first byte of the bundle name.
    const std::vector<Case> cases = {
        {"garbage", [](std::string& b) { b = std::string(200, '\x5a'); }, "bad magic"},
        {"empty", [](std::string& b) { b.clear(); }, "bad magic"},
        {"version", [](std::string& b) { b[8] = 9; }, "unsupported format version 9"},
        {"extra bytes", [](std::string& b) { b += "tail"; }, "does not match the recorded length"},
        {"offset past end", [=](std::string& b) { PutU64(b, offsetField, b.size() + 10); },
         "lies outside the file"},
        {"offset into table", [=](std::string& b) { PutU64(b, offsetField, 3); },
         "lies outside the file"},
        {"huge length", [=](std::string& b) { PutU64(b, offsetField + 8, ~0ull - 4); },
         "lies outside the file"},
        {"unknown kind", [=](std::string& b) { b[offsetField - 1] = 77; }, "unknown kind 77"},
        {"too many assets",
         [](std::string& b) {
             // The count is stored lowest byte first, so these bytes make 0x7fffff, or 8388607,
             // which must be refused by a limit. The next case uses 100, which passes that limit
             // and runs out of table instead.
             b[12] = '\xff';
             b[13] = '\xff';
             b[14] = '\x7f';
         },
         "too many assets"},
        {"count beyond table", [](std::string& b) { b[12] = 100; }, "truncated table of contents"},
        {"bad bundle name",
         [](std::string& b) {
             // The name becomes ../dow/messagebox with its length unchanged, so the rest of the
             // table still parses.
             b[26] = '.';
             b[27] = '.';
             b[28] = '/';
         },
         "invalid bundle name"},
    };
    for (const auto& c : cases) {
        std::string bytes = SampleBundle();
        c.damage(bytes);
        auto opened = Bundle::FromBytes(bytes, "damaged");
        EXPECT_FALSE(opened) << c.what;
        EXPECT_NE(opened.error.find(c.expected), std::string::npos)
            << c.what << ": " << opened.error;
    }
}

TEST(BundleTest, RandomDamageNeverReadsOutOfBounds) {
    const std::string original = SampleBundle();
    std::mt19937 random(20261230);  // fixed seed: the same cases on every run
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = original;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            // The same position may be hit twice, or a byte may get its old value, so some rounds
            // open normally. Both outcomes are accepted.
            bytes[random() % bytes.size()] = static_cast<char>(random() & 0xff);
        }
        auto opened = Bundle::FromBytes(bytes, "random");
        if (!opened) {
            EXPECT_FALSE(opened.error.empty());
            continue;
        }
        // What opens must hold only readable assets.
        std::size_t total = 0;
        for (const auto& entry : opened.bundle->Entries()) {
            auto asset = opened.bundle->LoadAsset(entry.name);
            ASSERT_TRUE(asset);
            // Touching each byte makes a wrong range show up as a crash or in a memory checker.
            for (char c : asset->Bytes()) total += static_cast<unsigned char>(c);
        }
        (void)total;
    }
}

TEST(BundleTest, MissingFileIsAnError) {
    auto opened = Bundle::Open(test::MakeTempDir("bundle") / "nothing");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("cannot be opened"), std::string::npos);
}

TEST(BundleWriterTest, RefusesBadNames) {
    BundleWriter writer("a/b");
    EXPECT_TRUE(writer.Add("x", AssetKind::Bytes, "1").Ok());
    // Names are unique across kinds: a second x is refused even as Json.
    EXPECT_FALSE(writer.Add("x", AssetKind::Json, "2").Ok());
    EXPECT_FALSE(writer.Add("", AssetKind::Bytes, "").Ok());
    // A slash is allowed in a bundle name, as in the a/b above, but not in an asset name.
    EXPECT_FALSE(writer.Add("a/b", AssetKind::Bytes, "").Ok());
    std::string out;
    // The constructor takes a bad bundle name without complaint; the failure is reported by Build.
    EXPECT_FALSE(BundleWriter("../up").Build(out).Ok());
    EXPECT_FALSE(BundleWriter("/abs").Build(out).Ok());
}

}  // namespace
}  // namespace dova
