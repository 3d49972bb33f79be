// The share controller and panel, the share link and its QR code.
#include "social/UIShareController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/DataUtil.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/platform/Image.h"
#include "engine/platform/PictureCodec.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIImage.h"
#include "social/UIQRCode.h"
#include "social/UISharePanel.h"
#include "tests/net/NetTestSupport.h"
#include "tests/social/SocialWindowFixture.h"
#include "tests/support/QrDecode.h"
#include "core/GameToastData.h"

namespace dova::test {
namespace {

namespace fs = std::filesystem;

/// Writes the code's pixels as a PNG file and reads it back with zbar.
std::string DecodeEncoded(const std::string& text, int size, const std::string& file) {
    // Returns an empty string if the encoder refuses the text, so a refusal cannot be mistaken for
    // a decoded link.
    const auto pixels = UIShareController::Encode(text, size, size);
    if (pixels.empty()) return "";
    Image image(size, size, PixelFormat::RGB24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The pixels lie row by row, with the size as row length: for size 256, x = 3 and y =
            // 2 the index is 2 * 256 + 3 = 515.
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
            std::uint8_t* out = image.PixelAt(x, y);
            // Red sits in the top byte, then green and blue: 0x11223344 gives 0x11, 0x22 and 0x33.
            // The lowest byte is dropped, as the image has three channels.
            out[0] = static_cast<std::uint8_t>(p >> 24);
            out[1] = static_cast<std::uint8_t>(p >> 16);
            out[2] = static_cast<std::uint8_t>(p >> 8);
        }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the decoder opens it.
    std::ofstream(file, std::ios::binary) << PictureCodec::EncodePng(image);
    return DecodeQrFile(file);
}

// Needs no server or window, since the link is made from values in the store alone.
class ShareLinkTest : public ::testing::Test {
protected:
    // The store is shared with other tests, so both entries are taken out again, the whole "user"
    // branch included.
    void TearDown() override {
        Store::Root().Unset("resource.DownloadUrl");
        Store::Root().Unset("user");
    }
};

TEST_F(ShareLinkTest, TheLinkNeedsAWebDownloadPage) {
    Store::Root().Set("user.uid", 4321);
    // An empty link stands for refusal. A null page means the setting is absent, while "" means it
    // is present but empty. Of the rest, just the http address is accepted, and the player's uid
    // is appended to it as a query.
    const struct {
        const char* page;
        const char* link;
    } cases[] = {{nullptr, ""},
                 {"", ""},
                 {"file:///etc/passwd", ""},
                 {"javascript:alert(1)", ""},
                 {"http://127.0.0.1/files/download.html", "http://127.0.0.1/files/download.html?uid=4321"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page ? c.page : "(absent)");
        if (c.page)
            Store::Root().Set("resource.DownloadUrl", std::string(c.page));
        else
            Store::Root().Unset("resource.DownloadUrl");
        EXPECT_EQ(UIShareController::GetUrl(), c.link);
        auto data = UIShareController::CreateShareLinkData("标题", "说明");
        if (*c.link) {
            ASSERT_TRUE(data);
            EXPECT_EQ(JsonUtil::GetString(Value(data), "url").value_or(""), c.link);
            EXPECT_EQ(JsonUtil::GetString(Value(data), "type").value_or(""), "link");
            EXPECT_EQ(JsonUtil::GetString(Value(data), "title").value_or(""), "标题");
        } else {
            EXPECT_FALSE(data) << "no download page, no link";
            // The image starts without a texture, and a failed call must leave it so, not put in a
            // blank or broken code.
            RawImage image;
            EXPECT_FALSE(UIQRCode::CreatQr(&image));
            EXPECT_FALSE(image.GetTexture()) << "no code either";
        }
    }
}

TEST_F(ShareLinkTest, TheCodeDecodesToTheTextAndRefusesWhatItCannotCarry) {
    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's picture.
    const std::string file = (fs::temp_directory_path() /
                              ("dova-qr-" + std::to_string(::getpid()) + ".png")).string();
    const std::string link = "http://127.0.0.1/files/download.html?uid=4321";
    EXPECT_EQ(DecodeEncoded(link, 256, file), link);
    // A size that is not a multiple of the modules still scans.
    EXPECT_EQ(DecodeEncoded(link, 301, file), link);
    EXPECT_TRUE(UIShareController::Encode("", 256, 256).empty());
    // The smallest QR code is 21 modules wide, so 20 pixels cannot give each module even one.
    EXPECT_TRUE(UIShareController::Encode(link, 20, 20).empty()) << "fewer pixels than modules";
    // Tests both sides of the limit: a text of exactly kMaxQrText bytes is encoded, and one more
    // byte is refused.
    const std::string longest(UIShareController::kMaxQrText, 'a');
    EXPECT_FALSE(UIShareController::Encode(longest, 256, 256).empty());
    EXPECT_TRUE(UIShareController::Encode(longest + "a", 256, 256).empty()) << "over the cap";
    // The level is fixed: the same text gives the same code however it is asked for.
    EXPECT_EQ(UIShareController::Encode(link, 256, 256), UIShareController::Encode(link, 256, 256));
    fs::remove(file);
}

/// The share panel of a scene, opened from its template.
class SharePanelTest : public SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        // The fake native side takes the place of the platform before the panel exists, so each
        // share call ends up in its list and none leaves the test.
        native = &InstallFakeNative();
        AddAssetWindow("SharePanel");
        UIWindow* window = UIWindowController::CreateWindow("SharePanel");
        ASSERT_NE(window, nullptr);
        controller = window->GetNode().GetComponent<UIShareController>();
        ASSERT_NE(controller, nullptr);
        panel = controller->SharePanel.Get();
        ASSERT_NE(panel, nullptr);
        RunFrames(2);
        // Counts finished closings. The tests expect one for each time the panel really closes,
        // and none for a result that leaves it open.
        Store::Root().Register(this, "OnHideShareFinished",
                               [this](Store*, ObserverCallbackEventArgs&) { ++hidden; });
        Store::Root().Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            toasts.push_back(e.Context.AsRecord<GameToastData>()->Content);
        });
        // The file holds the word "jpeg" and no picture. For these tests it has to exist in the
        // right folder, as its content is not examined.
        ownPicture = DataUtil::ScreenshotDirectory() + "/share.jpg";
        fs::create_directories(DataUtil::ScreenshotDirectory());
        std::ofstream(ownPicture, std::ios::binary) << "jpeg";
    }
    // The observers capture this fixture and the store lives on, so they are removed before the
    // fixture goes. A later toast would otherwise call into a dead object.
    void BeforeServerStops() override {
        Store::Root().Unregister(this);
        fs::remove(ownPicture);
        SocialWindowFixture::BeforeServerStops();
    }
    // Goes through the store action as the game does, and not straight to the panel, so the
    // controller's part is tested too.
    void Show(const Value& context) { Store::Root().Do("ShowShare", context); }
    static Value Picture(const std::string& path) {
        auto share = JsonObject::Create();
        share->Set("type", "imagePath");
        share->Set("path", path);
        return Value(share);
    }
    // Takes a position in the panel's own platform list. An index past its end throws, so a
    // shortened list fails loudly.
    void Click(std::size_t platform = 0) {
        panel->OnShareClicked(panel->Platforms.at(platform).platform);
    }
    std::string LastToast() const { return toasts.empty() ? "" : toasts.back(); }

    FakeNative* native = nullptr;
    UIShareController* controller = nullptr;
    UISharePanel* panel = nullptr;
    int hidden = 0;
    std::vector<std::string> toasts;
    std::string ownPicture;
};

TEST_F(SharePanelTest, WithoutADescriptionTheDefaultPictureIsShared) {
    Store::Root().Set("resource.shareGameImgUrl", "http://127.0.0.1/files/share/x.png");
    // A null context carries no description of what to share, and the picture address set above is
    // used in its place.
    Show(Value());
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    Click();
    ASSERT_FALSE(native->calls.empty());
    EXPECT_EQ(native->calls.back().Method, "shareImageUrl");
    // Plays the platform's answer. Nothing closes on the click alone, as the panel waits for this
    // message.
    Bridge::Instance().OnNativeMessage("OnShared", R"({"code":0})");
    EXPECT_EQ(LastToast(), "分享成功！");
    // Lets the closing run out, after which the panel is inactive and the finish has been reported
    // once.
    Advance(0.3);
    RunFrames(2);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(hidden, 1);
}

TEST_F(SharePanelTest, OnlyPicturesOfTheOwnDataFolderAreShared) {
    // This file really exists, so its refusal comes from where it lies and not from a failed read.
    const std::string outside = (fs::temp_directory_path() / "dova-outside.jpg").string();
    std::ofstream(outside, std::ios::binary) << "jpeg";
    // The path begins with the permitted folder but climbs out of it, so comparing beginnings
    // alone would let it through.
    const std::string climbing = DataUtil::ScreenshotDirectory() + "/../dova-outside.jpg";
    // Besides paths elsewhere, the list has the folder itself, a missing file within it and an
    // empty path: being in the right place is not enough, it must be an existing file.
    for (const std::string& path :
         {outside, climbing, std::string("/etc/passwd"), DataUtil::ScreenshotDirectory(),
          DataUtil::ScreenshotDirectory() + "/missing.jpg", std::string()}) {
        SCOPED_TRACE(path);
        native->calls.clear();
        Show(Picture(path));
        Click();
        EXPECT_TRUE(native->calls.empty());
    }
    // The counterpart to the refusals: the same steps with a permitted file do reach the platform,
    // so the empty lists above were not due to a click without effect.
    Show(Picture(ownPicture));
    Click();
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].Method, "shareImage");
    EXPECT_EQ(native->calls[0].Args.at(1), ownPicture);
    fs::remove(outside);
}

TEST_F(SharePanelTest, ResultsShowTheirToastAndOnlySuccessCloses) {
    // Success stands last because it closes the panel. The three results before it must leave it
    // open, which the single closing counted at the end confirms. An error text from the platform
    // is added to the toast, and without one the plain failure message is shown.
    const struct {
        const char* answer;
        const char* toast;
        bool closes;
    } cases[] = {{R"({"code":-2})", "分享取消！", false},
                 {R"({"code":-1})", "分享失败！", false},
                 {R"({"code":-1,"error":"没有安装"})", "分享失败,没有安装", false},
                 {R"({"code":0})", "分享成功！", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Show(Picture(ownPicture));
        Click();
        Bridge::Instance().OnNativeMessage("OnShared", c.answer);
        EXPECT_EQ(LastToast(), c.toast);
        Advance(0.3);
        RunFrames(2);
        EXPECT_EQ(panel->GetNode().ActiveSelf(), !c.closes);
    }
    EXPECT_EQ(hidden, 1);
}

TEST_F(SharePanelTest, ALinkShareLeavesThePanelOpenUntilHideShare) {
    Store::Root().Set("resource.DownloadUrl", "http://127.0.0.1/files/download.html");
    Show(Value(UIShareController::CreateShareLinkData("比赛", "来参加")));
    Click(1);
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].Method, "shareUrl");
    // More than three times the 0.3 seconds the other tests allow for closing, and no result has
    // been sent, so the panel must still be there.
    Advance(1);
    EXPECT_TRUE(panel->GetNode().ActiveSelf());
    // A link that is not a web address goes nowhere.
    auto bad = JsonObject::Create();
    bad->Set("type", "link");
    bad->Set("url", "file:///etc/passwd");
    Show(Value(bad));
    Click();
    // Still the one call from the valid link: the second click added none.
    EXPECT_EQ(native->calls.size(), 1u);
    // With no result to close it, the panel is closed by this action, which reports the finish
    // just as a successful share does.
    Store::Root().Do("HideShare");
    Advance(0.3);
    RunFrames(2);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(hidden, 1);
    // Clears the address from the shared store, so a later test does not find a download page it
    // never set.
    Store::Root().Unset("resource.DownloadUrl");
}

}  // namespace
}  // namespace dova::test
