// The share windows: the share-card window's views, its cards and the captured picture.
#include "social/UIShareTemplateWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataUtil.h"
#include "core/Store.h"
#include "devserver/DevShareRoutes.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Node.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "market/MarketComponents.h"
#include "market/UIItemList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"
#include "social/UIShareTemplate.h"
#include "social/UIShareWindow.h"
#include "tests/social/SocialWindowFixture.h"
#include "tests/support/QrDecode.h"
#include "ui/UIGrid.h"

namespace dova::test {
namespace {

namespace fs = std::filesystem;

/// The screen as the renderer draws the world at the moment of the capture.
class WorldCapture : public ScreenCapture {
public:
    // Both arguments are kept as plain references, so the renderer and the world must outlive the
    // installed capture.
    WorldCapture(SdlRenderer& renderer, World& world) : renderer_(renderer), world_(world) {}
    int ScreenWidth() const override { return renderer_.Width(); }
    int ScreenHeight() const override { return renderer_.Height(); }
    // Draws the world afresh instead of reusing the last frame, so a view change made just before
    // the capture is already in the picture.
    Image CaptureScreen() override {
        renderer_.Render(world_);
        Image image(renderer_.Width(), renderer_.Height(), PixelFormat::RGB24);
        image.Pixels() = renderer_.CaptureRgb();
        return image;
    }

private:
    SdlRenderer& renderer_;
    World& world_;
};

class ShareWindowsTest : public SocialWindowFixture {
protected:
    // Fills the store with the values the cards print: the nickname in the header, the prize name
    // in the title, and the uid and download link in the code. The observer takes the place of the
    // share panel and keeps the context of each "ShowShare" request in `shared`.
    void SetUp() override {
        SocialWindowFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());  // the prize row of a card
        AddAssetWindow("ShareTemplateWindow");
        AddAssetWindow("ShareWindow");
        Store& root = Store::Root();
        root.Set("user.uid", 4321);
        root.Set("user.social.nickname", "川西麻将王");
        root.Set("user.honor.levelName", "雀圣 III");
        root.Set("resource.DownloadUrl", link);
        root.Set("resource.itemCfg.JDCard50.name", "50元京东卡");
        root.Register(this, "ShowShare", [this](Store*, ObserverCallbackEventArgs& e) {
            shared.push_back(e.Context.AsObject());
        });
    }
    // The capture is uninstalled before the renderer is freed because it holds a reference to it.
    // The observer goes first, as its callback writes to this fixture.
    void BeforeServerStops() override {
        Store::Root().Unregister(this);
        ScreenCapture::Install(nullptr);
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
        SocialWindowFixture::BeforeServerStops();
    }
    /// Draws the world for real captures; false where no renderer can be made.
    bool Draw() {
        // Without the font file no renderer is tried, and the caller is expected to skip its test
        // on false.
        if (!fs::exists(kDefaultFontPath)) return false;
        SdlRenderer::Options options;
        options.offscreen = true;
        std::string error;
        renderer = SdlRenderer::Create(options, &error);
        if (!renderer) return false;
        ScreenCapture::Install(std::make_unique<WorldCapture>(*renderer, *world));
        return true;
    }
    // The card list travels as JSON text inside the "shareInfo" member, not as a parsed array, so
    // malformed lists can be passed in as well.
    static Value Cards(const std::string& text) {
        auto data = JsonObject::Create();
        data->Set("shareInfo", text);
        return Value(data);
    }
    // Two frames run before the window is returned, so its cells are built when a test looks at
    // them.
    UIShareTemplateWindow* OpenCards(const std::string& text) {
        auto* w = Open<UIShareTemplateWindow>("ShareTemplateWindow", Cards(text));
        RunFrames(2);
        return w;
    }
    // Sharing happens some frames after the request for it, so this polls for at most 20 frames
    // and returns false if fewer than `n` requests have arrived by then.
    bool WaitShared(std::size_t n = 1) {
        for (int i = 0; i < 20 && shared.size() < n; ++i) RunFrames(1);
        return shared.size() >= n;
    }
    // Looks at the node's own flag and ignores its parents; an empty handle counts as not shown.
    static bool Shown(const NodeHandle& h) { return h.Get() && h.Get()->ActiveSelf(); }
    // Collects the pages in child order, which is the order of the cards. Inactive cells are
    // passed over, so the size of the result is the number of cards on display.
    static std::vector<UIShareTemplate*> Pages(UIShareTemplateWindow& w) {
        std::vector<UIShareTemplate*> pages;
        Node& content = w.List->GetContent()->GetNode();
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (Node* cell = content.Child(i); cell->ActiveSelf())
                if (auto* page = cell->GetComponent<UIShareTemplate>()) pages.push_back(page);
        return pages;
    }
    // This is more than a query: it moves time on by half a second and two frames first, so that a
    // window that is closing has gone before the check.
    bool WindowOpen(const char* name) {
        Advance(0.5);
        RunFrames(2);
        return UIWindowController::CheckWindow(name);
    }

    const std::string link = "http://127.0.0.1/files/download.html";
    std::unique_ptr<SdlRenderer> renderer;
    // Contexts of the share requests in order of arrival; an empty list means that nothing has
    // been shared yet.
    std::vector<JsonObjectPtr> shared;
};

// A single card skips the overview: the window opens in its single view, without button or arrows,
// and shares by itself. The picture has to be a real one here, since the code is decoded from the
// saved file.
TEST_F(ShareWindowsTest, OneExchangeCardIsSharedAtOnceAsSharePictureWhoseCodeScans) {
    if (!Draw()) GTEST_SKIP() << "no offscreen renderer";
    // A picture left by an earlier run would satisfy the existence check below, so it is removed
    // first.
    fs::remove(DataUtil::ScreenshotDirectory() + "/share.jpg");
    auto* w = OpenCards(R"([{"key":"JDCard50","desc":"2026-12-30兑换成功"}])");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitShared());
    const std::string path = JsonUtil::GetString(Value(shared[0]), "path").value_or("");
    EXPECT_EQ(path, DataUtil::ScreenshotDirectory() + "/share.jpg");
    EXPECT_EQ(JsonUtil::GetString(Value(shared[0]), "type").value_or(""), "imagePath");
    ASSERT_TRUE(fs::exists(path));
    // The code holds the download link with the player's uid as its query, here 4321 from the
    // set-up.
    EXPECT_EQ(DecodeQrFile(path), link + "?uid=4321");
    EXPECT_TRUE(w->State());
    EXPECT_FALSE(Shown(w->ShareButton));
    for (auto& a : w->Arrows) EXPECT_FALSE(Shown(a.node));
    auto pages = Pages(*w);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0]->Exchange->GetNode().ActiveSelf());
    EXPECT_EQ(pages[0]->Exchange->ExchangeText->GetText(), "2026-12-30兑换成功");
    // The panel closing ends the window of a single card.
    Store::Root().Do("OnHideShareFinished");
    EXPECT_FALSE(WindowOpen("ShareTemplateWindow"));
}

// Walks the window from overview to single view and back. `State()` is false in the overview,
// where the list is scaled to 0.8, and true in the single view at full size. No renderer is made,
// so only the views and the requests are looked at.
TEST_F(ShareWindowsTest, SeveralCardsShareThroughTheSingleViewAndComeBackToTheOverview) {
    auto* w = OpenCards(R"([{"matchRank":1,"game":"xzdd","title":"川麻冠军赛","playerCount":128,
        "startTime":1798617600000,"levelTag":2},{"key":"JDCard50","desc":"d"}])");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->State());
    EXPECT_TRUE(Shown(w->ShareButton));
    EXPECT_FLOAT_EQ(w->ShareButton.Get()->LocalPosition().y, -290.0f);
    for (auto& a : w->Arrows) EXPECT_TRUE(Shown(a.node));
    EXPECT_TRUE(shared.empty()) << "several cards wait for the player";
    EXPECT_FLOAT_EQ(w->List->GetNode().LocalScale().x, 0.8f);

    w->OnClickShare();
    EXPECT_TRUE(w->State()) << "the single view comes first";
    EXPECT_FLOAT_EQ(w->List->GetNode().LocalScale().x, 1.0f);
    EXPECT_TRUE(shared.empty()) << "one frame passes before the capture";
    ASSERT_TRUE(WaitShared());
    auto pages = Pages(*w);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->Container.Get()->ActiveSelf());
    // The neighbouring page is hidden through its container while its cell stays active, which is
    // why `Pages` still finds two.
    EXPECT_FALSE(pages[1]->Container.Get()->ActiveSelf()) << "only the current page shows";

    Store::Root().Do("OnHideShareFinished");
    EXPECT_FALSE(w->State());
    EXPECT_TRUE(Shown(w->ShareButton));
    for (auto& a : w->Arrows) EXPECT_TRUE(Shown(a.node));
    EXPECT_TRUE(pages[1]->Container.Get()->ActiveSelf());

    // Return: from the single view back to the overview, from the overview out.
    w->UpdateView();
    w->OnClickReturn();
    EXPECT_FALSE(w->State());
    // Asked without letting time pass: the first return must change the view and leave the window
    // open, and the second one closes it.
    EXPECT_TRUE(UIWindowController::CheckWindow("ShareTemplateWindow"));
    w->OnClickReturn();
    EXPECT_FALSE(WindowOpen("ShareTemplateWindow"));
}

// The texts cover broken JSON, an object or a number in place of the array, and an array without a
// single object. Each gives a list with no cards instead of a null or an error.
TEST_F(ShareWindowsTest, AMissingOrUnreadableShareInfoIsAnEmptyList) {
    for (const char* text : {"", "[{broken", "{\"key\":\"JDCard50\"}", "[1,\"x\",null]", "42"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UIShareTemplateWindow::ReadShareInfo(Cards(text))->Count(), 0u);
    }
    EXPECT_EQ(UIShareTemplateWindow::ReadShareInfo(Value())->Count(), 0u);
    // Elements that are not objects are dropped one by one, so the 1 goes and the card beside it
    // stays.
    EXPECT_EQ(UIShareTemplateWindow::ReadShareInfo(Cards(R"([1,{"isDefault":1}])"))->Count(), 1u);
    // With no cards the window still opens, but it neither shares by itself nor reacts to the
    // share click.
    auto* w = OpenCards("[{broken");
    ASSERT_NE(w, nullptr);
    RunFrames(3);
    EXPECT_TRUE(shared.empty());
    EXPECT_FALSE(Shown(w->ShareButton));
    w->OnClickShare();
    RunFrames(3);
    EXPECT_TRUE(shared.empty()) << "nothing to share";
}

// Places 1 and 3 have no rank text and a title colour of their own. Place 4 shows its number, and
// 0 is treated like 4 rather than like a leading place.
TEST_F(ShareWindowsTest, MatchCardsTakeTheStyleOfTheirPlace) {
    const struct {
        int place;
        bool rankText;
        const char* rank;
        const char* colour;
    } cases[] = {{1, false, "", "#42230F"}, {3, false, "", "#29120b"},
                 {4, true, "第4名", "#202f11"}, {0, true, "第0名", "#202f11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // The second card has two uses: it is the plain default card examined below, and it keeps
        // the window in the overview, where a lone card would be shared at once.
        auto* w = OpenCards(R"([{"matchRank":)" + std::to_string(c.place) +
                            R"(,"game":"dztdh","title":"周赛","playerCount":64,"startTime":1798617600000,"levelTag":1},{"isDefault":1}])");
        ASSERT_NE(w, nullptr);
        auto pages = Pages(*w);
        ASSERT_EQ(pages.size(), 2u);
        UIShareMatch& match = *pages[0]->Match.Get();
        EXPECT_TRUE(match.GetNode().ActiveSelf());
        EXPECT_FALSE(pages[0]->Exchange->GetNode().ActiveSelf());
        EXPECT_EQ(match.RankText->GetNode().ActiveSelf(), c.rankText);
        if (c.rankText) EXPECT_EQ(match.RankText->GetText(), c.rank);
        // The name is rich text: the title stands inside a colour tag chosen by place, and the
        // player count follows in full-width brackets.
        EXPECT_NE(match.MatchName->GetText().find(std::string("<color=") + c.colour + ">周赛"),
                  std::string::npos);
        EXPECT_NE(match.MatchName->GetText().find("（64）"), std::string::npos);
        EXPECT_EQ(match.GameType->GetText(), "红中麻将");
        // The expected text goes through the same conversion of the millisecond time, so it does
        // not depend on a time zone written into the test.
        EXPECT_EQ(match.Date->GetText(),
                  DataUtil::ParseDateTime(1798617600000.0).Format("yyyy.MM.dd HH:mm"));
        EXPECT_FALSE(match.Awards->GetNode().ActiveSelf()) << "no prizes, no row";
        EXPECT_EQ(match.Header.Name->GetText(), "川西麻将王");
        // The plain default card: the header and the code only.
        UIShareExchange& plain = *pages[1]->Exchange.Get();
        EXPECT_FALSE(plain.GetNode().FindInDescendants("titleBg")->ActiveSelf());
        // On the default card the text and the icon are switched off as components, so `Enabled`
        // is asked here and not the state of their nodes.
        EXPECT_FALSE(plain.ExchangeText->Enabled());
        EXPECT_FALSE(plain.ItemIcon->Enabled());
        EXPECT_TRUE(plain.QrDrawn());
        // One return is enough, as the window is still in the overview. It must be gone before the
        // next place opens a window of the same name.
        w->OnClickReturn();
        ASSERT_FALSE(WindowOpen("ShareTemplateWindow"));
    }
}

// The first key has a name configured in the set-up and the second has none, which separates the
// title taken from the store from the one that comes with the template.
TEST_F(ShareWindowsTest, AnExchangeCardIsTitledAndColouredByItsPrize) {
    auto* w = OpenCards(R"([{"key":"JDCard50","desc":"a"},{"key":"unknownPrize","desc":"b"}])");
    ASSERT_NE(w, nullptr);
    auto pages = Pages(*w);
    ASSERT_EQ(pages.size(), 2u);
    UIShareExchange& jd = *pages[0]->Exchange.Get();
    Node* title = jd.GetNode().FindInDescendants("titleBg");
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_EQ(title->FindInDescendants("Text")->GetComponent<Text>()->GetText(), "50元京东卡");
    EXPECT_NEAR(jd.BG->color.g, 0.654f, 1e-4);
    UIShareExchange& other = *pages[1]->Exchange.Get();
    EXPECT_EQ(other.GetNode().FindInDescendants("titleBg")->FindInDescendants("Text")
                  ->GetComponent<Text>()->GetText(),
              "兑换奖品") << "no configuration keeps the template's title";
    EXPECT_NEAR(other.BG->color.r, 0.9137255f, 1e-4);
}

// The flag in the store turns the window into the challenge poster: it shares without a click,
// names the lobby as its scene and hides the button.
TEST_F(ShareWindowsTest, TheChallengePosterSharesAtOnceForTheLobbyAndReportsItsOpening) {
    Login();
    Store::Root().Set("shareWindow.fromChallenge", 1);
    auto* w = Open<UIShareWindow>("ShareWindow");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitShared());
    EXPECT_EQ(JsonUtil::GetString(Value(shared[0]), "scene").value_or(""), "lobby");
    // The flag is used up by the opening. The default of -1 tells a value reset to 0 from a key
    // that was removed.
    EXPECT_EQ(Store::Root().GetInt("shareWindow.fromChallenge", -1), 0);
    EXPECT_FALSE(Shown(w->ShareButton));
    EXPECT_EQ(w->Name->GetText(), "川西麻将王");
    ASSERT_TRUE(WaitSent("lobby.records.openWindowsRecords"));
    EXPECT_EQ(JsonUtil::GetString(Value(Sent("lobby.records.openWindowsRecords")[0]), "key")
                  .value_or(""),
              "LobbyShare");
    // Sending the record is not enough; the server has to have counted exactly one opening for
    // this player.
    ASSERT_TRUE(PumpUntil([&] { return DevWindowRecordCount(*server, uid, "LobbyShare") == 1; }));
    Store::Root().Do("OnHideShareFinished");
    EXPECT_FALSE(WindowOpen("ShareWindow"));
}

TEST(ShareCaptureRectTest, TheCardRectangleScalesWithTheCanvas) {
    // The canvas has the screen's size, so nothing is scaled: x = (1334 - 500) / 2 = 417 and y =
    // (750 - 640) / 2 + 20 = 75.
    const auto same = ShareCaptureRect(500, 640, 0, 20, 1334, 750);
    EXPECT_FLOAT_EQ(same.x, 417);
    EXPECT_FLOAT_EQ(same.y, 75);
    EXPECT_FLOAT_EQ(same.width, 500);
    // Twice the screen gives a factor of 2: the width becomes 1000, the height 1280, and x = (2668
    // - 1000) / 2 = 834.
    const auto wide = ShareCaptureRect(500, 640, 0, 0, 2668, 1500);
    EXPECT_FLOAT_EQ(wide.x, 834);
    EXPECT_FLOAT_EQ(wide.width, 1000);
    EXPECT_FLOAT_EQ(wide.height, 1280);
}

}  // namespace
}  // namespace dova::test
