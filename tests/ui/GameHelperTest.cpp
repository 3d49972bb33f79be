/*
 * Exercises the UI helpers: loading pictures from a URL, choosing atlas sprites, moving and
 * creating nodes, fading, measuring text, and reading JSON. Picture tests talk to a real HTTP
 * server on the loopback interface; the download runs as a Loom task, and its result reaches the
 * image while the test pumps frames, so they wait in real time. Tests that need no scene use a
 * lighter fixture with nodes outside a world. Memory cache and sprite atlases are shared across
 * tests, which is why the scene fixture clears them around each one.
 */
#include "ui/GameHelper.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/platform/Image.h"
#include "engine/runtime/Log.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/ui/UIFixture.h"
#include "ui/Navigation.h"

namespace dova {
namespace {

// A stand-in web server on an ephemeral loopback port; "/slow" answers once released.
class PictureServer {
public:
    PictureServer() {
        // The port is bound here, before the thread starts, so Url is valid as soon as the
        // constructor returns. The wait that follows makes sure the server is running, since
        // stopping one that has not started yet would leave the destructor's join waiting.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the held answer is let go first so that its handler can finish, then the
    // server stops, and only then can the thread be joined.
    ~PictureServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        server_.Get(path, [body, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/octet-stream");
        });
    }
    // Can be used once per server, since a promise hands out its future a single time and throws
    // on a second request. The shared future is copyable, which the stored handler needs.
    void ServeWhenReleased(const std::string& path, std::string body) {
        auto gate = gate_.get_future().share();
        server_.Get(path, [gate, body](const httplib::Request&, httplib::Response& res) {
            // The wait is bounded, so a test that never releases the gate gets its answer after
            // five seconds instead of hanging.
            gate.wait_for(std::chrono::seconds(5));
            res.set_content(body, "application/octet-stream");
        });
    }
    void Release() {
        // Both the test and the destructor may call this. The exchange lets just the first caller
        // set the promise; setting it twice would throw.
        if (!released_.exchange(true)) gate_.set_value();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::promise<void> gate_;
    std::atomic<bool> released_{false};
};

// The size is what tests look at, as it tells one picture from another.
std::string Png(int width, int height) {
    return ImageCodec::EncodePng(Image(width, height));
}

class GameHelperTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Pictures kept from earlier tests must not answer a request that is meant to reach the
        // server.
        Cache::ClearCache();
        LoadScene();
        canvas = world->Find("Canvas");
        Node* node = canvas->CreateChild("Picture");
        node->AddComponent<RectTransform>();
        image = node->AddComponent<UIImage>();
    }
    // Pictures are remembered per scene, so they are dropped under the current scene's name before
    // the base fixture is torn down. Unregistering "hall" serves the derived sprite fixture, which
    // registers it.
    void TearDown() override {
        Cache::ClearMemory(Navigation::CurrentSceneName());
        SpriteAtlas::Unregister("hall");
        UiFixture::TearDown();
    }
    // Pumps frames until `done` holds or every fetch task has ended.
    template <class Done>
    void RunUntil(Done done) {
        // Gives up after ten seconds of real time. Each turn runs a frame, which lets finished
        // downloads be applied, and then sleeps briefly so the worker threads get on. The
        // condition is evaluated once more at the end, so it must be repeatable; a failure there
        // leaves this function but not the calling test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    void RunUntilIdle() {
        RunUntil([] { return Loom::Instance().RunningCount() == 0; });
    }
    // The callback keeps a reference to the vector, so the vector must live until the last
    // download has ended.
    GameHelper::TextureCallback Record(std::vector<OperationState>& states) {
        return [&states](OperationState state) { states.push_back(state); };
    }
    Vec2 SpriteSize() const { return image->GetSprite() ? image->GetSprite()->Size() : Vec2{}; }

    PictureServer web;
    Node* canvas = nullptr;
    UIImage* image = nullptr;
};

// Two requests for one image overlap, and the older is held back by the server. The newer one must
// win whatever the order of arrival, and the older one's callback is never called.
TEST_F(GameHelperTest, LaterCallWinsWhenTheEarlierDownloadEndsLast) {
    web.ServeWhenReleased("/slow.png", Png(8, 8));
    web.Serve("/fast.png", Png(3, 2));
    std::vector<OperationState> first, second;
    GameHelper::SetTexture(image, web.Url("/slow.png"), Record(first), true);
    GameHelper::SetTexture(image, web.Url("/fast.png"), Record(second), true);
    RunUntil([&] { return !second.empty(); });
    EXPECT_EQ(SpriteSize(), (Vec2{3, 2}));
    // The slow download is still open here, yet it no longer counts as pending: the second request
    // has replaced it.
    EXPECT_EQ(GameHelper::PendingTextureCount(), 0u);

    // Lets the outdated 8 by 8 picture arrive. The image and its native size must stay at 3 by 2.
    web.Release();
    RunUntilIdle();
    EXPECT_EQ(SpriteSize(), (Vec2{3, 2}));
    EXPECT_EQ(image->Rect().sizeDelta, (Vec2{3, 2}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<OperationState>{OperationState::Successful});
}

// Covers two kinds of failure: an HTTP error status, and a successful answer whose body cannot be
// decoded as a picture. Both report Erred, and the image keeps the very same sprite object.
TEST_F(GameHelperTest, FailedDownloadKeepsThePictureAndReportsErred) {
    web.Serve("/a.png", Png(5, 5));
    web.Serve("/missing.png", "no", 404);
    web.Serve("/html.png", "<html></html>");
    std::vector<OperationState> states;
    GameHelper::SetTexture(image, web.Url("/a.png"), Record(states));
    RunUntilIdle();
    auto shown = image->GetSprite();
    ASSERT_TRUE(shown);
    for (const char* path : {"/missing.png", "/html.png"}) {
        states.clear();
        GameHelper::SetTexture(image, web.Url(path), Record(states));
        RunUntilIdle();
        EXPECT_EQ(states, std::vector<OperationState>{OperationState::Erred}) << path;
        EXPECT_EQ(image->GetSprite(), shown) << path;
    }
    EXPECT_EQ(GameHelper::PendingTextureCount(), 0u);
}

TEST_F(GameHelperTest, PictureActivatesAnInactiveImageAndNativeSizeIsOptional) {
    web.Serve("/p.png", Png(7, 9));
    image->GetNode().SetActive(false);
    // The size differs from the picture's 7 by 9, so it would change if the native size were
    // applied without being asked for.
    image->Rect().sizeDelta = {50, 50};
    std::vector<OperationState> states;
    GameHelper::SetTexture(image, web.Url("/p.png"), Record(states));
    RunUntilIdle();
    EXPECT_TRUE(image->GetNode().ActiveSelf());
    EXPECT_EQ(SpriteSize(), (Vec2{7, 9}));
    EXPECT_EQ(image->Rect().sizeDelta, (Vec2{50, 50}));
}

// A downloaded picture is remembered by scene and URL.
TEST_F(GameHelperTest, SceneMemoryAnswersAgainWithoutDownloading) {
    web.Serve("/m.png", Png(4, 4));
    std::string url = web.Url("/m.png");
    std::vector<OperationState> states;
    GameHelper::SetTexture(image, url, Record(states));
    RunUntilIdle();
    EXPECT_TRUE(Cache::ContainsMemoryResult(Navigation::CurrentSceneName(), url));

    // A second element of the scene gets it before the call returns.
    Node* other = canvas->CreateChild("Other");
    other->AddComponent<RectTransform>();
    auto* second = other->AddComponent<UIImage>();
    states.clear();
    // No frame runs between this call and the checks, so the callback and the sprite must come
    // from within the call itself.
    GameHelper::SetTexture(second, url, Record(states));
    EXPECT_EQ(states, std::vector<OperationState>{OperationState::Successful});
    EXPECT_TRUE(second->GetSprite());

    // Without the cache flag nothing is kept in memory.
    web.Serve("/n.png", Png(4, 4));
    // The first flag leaves the size alone and the second turns off caching; the empty callback is
    // allowed.
    GameHelper::SetTexture(second, web.Url("/n.png"), {}, false, false);
    RunUntilIdle();
    EXPECT_FALSE(Cache::ContainsMemoryResult(Navigation::CurrentSceneName(), web.Url("/n.png")));
}

// The node is destroyed while the download is under way. The request still runs to its end and
// reports Successful, but it must not touch the image, so the test does not use that pointer
// afterwards either.
TEST_F(GameHelperTest, DestroyedImageIsLeftAloneButTheCallerHearsTheEnd) {
    web.Serve("/d.png", Png(2, 2));
    std::vector<OperationState> states;
    GameHelper::SetTexture(image, web.Url("/d.png"), Record(states));
    Node::Destroy(&image->GetNode());
    RunUntilIdle();
    EXPECT_EQ(states, std::vector<OperationState>{OperationState::Successful});
    EXPECT_EQ(GameHelper::PendingTextureCount(), 0u);
}

// A raw image takes the texture without a sprite around it. Unlike the UIImage case above, its
// inactive node stays inactive.
TEST_F(GameHelperTest, RawImageShowsTheTextureItself) {
    web.Serve("/r.png", Png(6, 3));
    Node* node = canvas->CreateChild("Raw");
    node->AddComponent<RectTransform>();
    auto* raw = node->AddComponent<RawImage>();
    node->SetActive(false);
    std::vector<OperationState> states;
    GameHelper::SetTexture(raw, web.Url("/r.png"), Record(states));
    RunUntilIdle();
    ASSERT_TRUE(raw->GetTexture());
    EXPECT_EQ(raw->GetTexture()->Width(), 6);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(states, std::vector<OperationState>{OperationState::Successful});
}

TEST_F(GameHelperTest, NullElementOrEmptyUrlDoesNothing) {
    std::vector<OperationState> states;
    // The cast picks the UIImage overload, since a bare nullptr would fit the RawImage one too.
    // Neither call may start a task or invoke its callback.
    GameHelper::SetTexture(static_cast<UIImage*>(nullptr), web.Url("/x.png"), Record(states));
    GameHelper::SetTexture(image, "", Record(states));
    EXPECT_EQ(Loom::Instance().RunningCount(), 0u);
    EXPECT_EQ(GameHelper::PendingTextureCount(), 0u);
    EXPECT_TRUE(states.empty());
}

class GameHelperSpriteTest : public GameHelperTest {
protected:
    void SetUp() override {
        GameHelperTest::SetUp();
        auto atlas = std::make_shared<SpriteAtlas>("hall", Texture::Solid("hall", 64, 64, ~0u));
        // The pointer is kept so tests can check that this very sprite is shown and not just one
        // of equal size.
        star = atlas->Add("star", {0, 0, 16, 12});
        SpriteAtlas::Register(atlas);
        // An empty sprite serves as a marker: if it is still there after a call, the helper left
        // the image alone.
        previous = std::make_shared<Sprite>();
        image->SetSprite(previous);
    }
    std::shared_ptr<Sprite> star, previous;
};

// Empty names and an unknown atlas leave the earlier sprite in place, whereas a known atlas
// without the sprite clears it. All of these return false, so the return value alone does not tell
// the caller which one happened.
TEST_F(GameHelperSpriteTest, ImageSprites) {
    struct Case {
        const char* atlas;
        const char* sprite;
        bool found;
        bool cleared;  // false: the earlier sprite stays
    };
    const Case cases[] = {
        {"", "star", false, false},        {"hall", "", false, false},
        {"nowhere", "star", false, false}, {"hall", "moon", false, true},
        {"hall", "star", true, false},
    };
    for (const Case& c : cases) {
        image->SetSprite(previous);
        bool found = GameHelper::SetSprite(image, c.atlas, c.sprite);
        EXPECT_EQ(found, c.found) << c.atlas << "/" << c.sprite;
        auto expected = c.found ? star : (c.cleared ? nullptr : previous);
        EXPECT_EQ(image->GetSprite(), expected) << c.atlas << "/" << c.sprite;
    }
    // The size comes from the last row, the only one that finds a sprite; "star" was added as 16
    // by 12.
    EXPECT_EQ(image->Rect().sizeDelta, (Vec2{16, 12}));  // three names: native size
    image->Rect().sizeDelta = {1, 1};
    EXPECT_TRUE(GameHelper::SetSprite(image, "hall", "star", false));
    EXPECT_EQ(image->Rect().sizeDelta, (Vec2{1, 1}));
}

// Six failing calls must give two log lines. The names occur in no other test here, so an earlier
// report of the same name cannot swallow the expected line.
TEST_F(GameHelperSpriteTest, AMissingAtlasOrSpriteIsLoggedOncePerName) {
    std::vector<std::string> lines;
    auto hook = Log::AddHook([&](const LogLine& line) { lines.push_back(line.Text); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(GameHelper::SetSprite(image, "lostAtlas", "star"));
        EXPECT_FALSE(GameHelper::SetSprite(image, "hall", "lostSprite"));
    }
    // The hook refers to the local vector, so it has to be removed before the test ends.
    Log::RemoveHook(hook);
    EXPECT_EQ(lines, (std::vector<std::string>{"no sprite atlas \"lostAtlas\"",
                                               "sprite atlas \"hall\" has no \"lostSprite\""}));
    EXPECT_FALSE(image->GetSprite()) << "drawn plain";
}

// The sprite renderer follows the same rules as the image: an unknown sprite in a known atlas
// clears what was shown.
TEST_F(GameHelperSpriteTest, RendererSprites) {
    Node* node = canvas->CreateChild("Renderer");
    auto* renderer = node->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(GameHelper::SetSprite(renderer, "hall", ""));
    EXPECT_TRUE(GameHelper::SetSprite(renderer, "hall", "star"));
    EXPECT_EQ(renderer->GetSprite(), star);
    EXPECT_FALSE(GameHelper::SetSprite(renderer, "hall", "moon"));
    EXPECT_FALSE(renderer->GetSprite());
}

class GameHelperPlainTest : public test::MainLoopFixture {};

TEST_F(GameHelperPlainTest, LayoutSettersChangeOneValue) {
    auto node = Node::Create();
    auto* rect = node->AddComponent<RectTransform>();
    // With the anchors stretched over the parent and no size of its own, the rectangle's offsets
    // equal its insets. Insets count inwards, so right 30 and top 40 turn up as -30 and -40 in
    // OffsetMax.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    GameHelper::SetLeft(*rect, 10);
    GameHelper::SetBottom(*rect, 20);
    GameHelper::SetRight(*rect, 30);
    GameHelper::SetTop(*rect, 40);
    EXPECT_EQ(rect->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rect->OffsetMax(), (Vec2{-30, -40}));

    auto other = Node::Create();
    auto* box = other->AddComponent<RectTransform>();
    box->sizeDelta = {5, 6};
    box->anchoredPosition = {7, 8};
    // One axis of the size and the other of the position are set first, so the check shows that
    // the neighbouring 6 and 7 survive.
    GameHelper::SetWidth(*box, 50);
    GameHelper::SetAnchoredPosY(*box, 80);
    EXPECT_EQ(box->sizeDelta, (Vec2{50, 6}));
    EXPECT_EQ(box->anchoredPosition, (Vec2{7, 80}));
    GameHelper::SetHeight(*box, 60);
    GameHelper::SetAnchoredPosX(*box, 70);
    EXPECT_EQ(box->sizeDelta, (Vec2{50, 60}));
    EXPECT_EQ(box->anchoredPosition, (Vec2{70, 80}));
}

TEST_F(GameHelperPlainTest, PositionAndRotationSettersSkipGoneNodes) {
    auto node = Node::Create();
    node->SetLocalPosition({1, 2, 3});
    GameHelper::SetLocalpositionX(node.get(), 9);
    GameHelper::SetLocalpositionY(node.get(), 8);
    EXPECT_EQ(node->LocalPosition(), (Vec3{9, 8, 3}));
    GameHelper::SetLocalpositionZ(node.get(), 7);
    EXPECT_EQ(node->LocalPosition(), (Vec3{9, 8, 7}));
    GameHelper::SetLocalRotation(node.get(), 0, 0, 90);
    EXPECT_NEAR(node->LocalEulerAngles().z, 90, 1e-3);

    GameHelper::SetLocalpositionX(static_cast<Node*>(nullptr), 1);
    GameHelper::SetLocalRotation(static_cast<Node*>(nullptr), 1, 2, 3);
    Node* child = node->CreateChild("Gone");
    // The handle is taken while the child is alive and notices its destruction, which a raw
    // pointer could not. The three calls after that have no result to check; the test passes if
    // they do nothing and do not crash.
    NodeHandle gone(child);
    Node::Destroy(child);  // outside a world its memory is freed at once
    GameHelper::SetLocalpositionX(gone, 5);
    GameHelper::SetLocalRotation(gone, 0, 0, 45);
    GameHelper::SetChildLayer(gone, 2);
}

TEST_F(GameHelperTest, SettersSkipANodeDestroyedThisFrame) {
    Node* node = canvas->CreateChild("Gone");
    Node::Destroy(node);  // in a world its memory waits for the end of the frame
    // The setters must treat a node marked as destroyed as gone, although its memory is still
    // there. That memory is also why the checks may read the node: its values are still the
    // initial zeros.
    GameHelper::SetLocalpositionY(node, 5);
    GameHelper::SetLocalRotation(node, 0, 0, 45);
    GameHelper::SetChildLayer(node, 2);
    EXPECT_EQ(node->LocalPosition().y, 0);
    EXPECT_NEAR(node->LocalEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(node->Layer(), 0);
}

// The layer goes to the given node itself and to every level below it, shown by the grandchild B.
TEST_F(GameHelperPlainTest, ChildLayerCoversTheSubtree) {
    auto root = Node::Create();
    Node* a = root->CreateChild("A");
    Node* b = a->CreateChild("B");
    Node* c = root->CreateChild("C");
    GameHelper::SetChildLayer(root.get(), 5);
    for (Node* n : {root.get(), a, b, c}) EXPECT_EQ(n->Layer(), 5) << n->Name();
    GameHelper::SetChildLayer(static_cast<Node*>(nullptr), 3);
}

TEST_F(GameHelperPlainTest, CreateChildFromATemplateOrFromNothing) {
    auto parent = Node::Create();
    auto source = Node::Create("Item");
    // Position, scale and the active flag are all set to unusual values, so the checks can tell a
    // reset from a copy: the new child starts at zero, with scale one, and active.
    source->SetLocalPosition({4, 4, 4});
    source->SetLocalScale({2, 2, 2});
    source->SetActive(false);
    auto* text = source->AddComponent<Text>();
    Text* copy = GameHelper::CreateChild<Text>(*parent, *text);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, text);
    EXPECT_EQ(copy->GetNode().Parent(), parent.get());
    EXPECT_EQ(copy->GetNode().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(copy->GetNode().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(copy->GetNode().ActiveSelf());

    // Without a template, a fresh node with the component is made under the node of the given
    // component; the flag decides whether it starts active.
    auto* group = GameHelper::CreateChild<CanvasGroup>(*copy, false);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetNode().Parent(), &copy->GetNode());
    EXPECT_FALSE(group->GetNode().ActiveSelf());
}

TEST_F(GameHelperPlainTest, FadesStartFromTheGivenValue) {
    auto node = Node::Create();
    auto* text = node->AddComponent<Text>();
    auto* group = node->AddComponent<CanvasGroup>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    GameHelper::SetAlpha(*text, 0.5f);
    EXPECT_EQ(text->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The arguments are start, end and duration. The start value is applied during the call,
    // before any frame has run, so nothing flashes at the old alpha.
    EXPECT_TRUE(GameHelper::DOAlpha(*text, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_TRUE(GameHelper::DOAlpha(*group, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(GameHelperTest, GraphicFadeKeepsTheColourOfTheCall) {
    Node* node = canvas->CreateChild("Label");
    node->AddComponent<RectTransform>();
    auto* text = node->AddComponent<Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    // Without a start value the fade goes from the current alpha to 0 in one second. It keeps the
    // colour it found at the call and writes it back with each step, so a colour set meanwhile is
    // lost.
    GameHelper::DOAlpha(*text, 0.0f, 1.0f);
    RunFor(0.5);
    text->color = {1, 0, 0, text->color.a};  // undone by the next step
    // Together with the first half second this runs past the end of the fade, so the final value
    // can be checked.
    RunFor(1.0);
    EXPECT_NEAR(text->color.r, 0.2f, 1e-4);
    EXPECT_NEAR(text->color.g, 0.4f, 1e-4);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4);
}

TEST_F(GameHelperPlainTest, TextWidthSumsEveryCharacterOnOneLine) {
    auto node = Node::Create();
    auto* text = node->AddComponent<Text>();
    text->fontSize = 20;
    const FontMetrics& font = FontMetrics::Current();
    auto advance = [&](char32_t c) {
        // Each character is rounded to whole pixels before it is added. Rounding the sum instead
        // could differ by some pixels.
        return static_cast<int>(std::lround(font.Advance(c, 20, false)));
    };
    text->SetText("ab");
    int ab = GameHelper::GetTextWidth(*text);
    EXPECT_EQ(ab, advance(U'a') + advance(U'b'));
    // A line break does not split the text: its advance is added like that of other characters.
    text->SetText("a\nb");
    EXPECT_EQ(GameHelper::GetTextWidth(*text), ab + advance(U'\n'));
    // Markup is measured as plain characters, so the seven characters of the two tags add to the
    // width. The bold flag has no effect either, since the expected advances are those of the
    // regular face.
    text->SetText("<b>中</b>");
    text->bold = true;
    int tags = 0;
    for (char c : std::string("<b></b>")) tags += advance(static_cast<char32_t>(c));
    EXPECT_EQ(GameHelper::GetTextWidth(*text), tags + advance(U'中'));
}

TEST_F(GameHelperPlainTest, ToBBCode) {
    struct Case {
        Color color;
        const char* tag;
    };
    // Channels are scaled by 255 and cut to whole numbers: 0.5 gives 127.5 and so 7F. Values above
    // 1 are not clamped, so 1.2 gives 306, which takes three hex digits, 132.
    const Case cases[] = {
        {{1, 1, 1, 1}, "<color=#FFFFFFFF>"},
        {{1, 0.5f, 0, 1}, "<color=#FF7F00FF>"},
        {{1.2f, 0, 0, 1}, "<color=#1320000FF>"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameHelper::ToBBCode(c.color), c.tag);
}

// A uid of 0 leaves the field out, and so does an empty location, which gives the incomplete
// players the distance test needs.
JsonObjectPtr Player(int uid, std::optional<std::pair<double, double>> location) {
    auto player = JsonObject::Create();
    if (uid) player->Set("uid", Value(uid));
    if (location) {
        auto where = JsonObject::Create();
        where->Set("latitude", Value(location->first));
        where->Set("longitude", Value(location->second));
        player->Set("location", Value(where));
    }
    return player;
}

TEST_F(GameHelperPlainTest, DistanceText) {
    // One degree of latitude is about 111 km; metres are picked by fractions of it.
    const double metre = 1.0 / DataUtil::Distance(0, 0, 1, 0);
    struct Case {
        JsonObjectPtr p1, p2;
        std::string text;
    };
    // A player without a uid gives an empty text, and one without a location gives the "unknown"
    // text. Distances are cut and not rounded: 1500 m is 1 km, 999.9 m is 999 m, and 12345 m is 12
    // km.
    const Case cases[] = {
        {Player(0, {{0, 0}}), Player(2, {{0, 0}}), ""},
        {Player(1, {{0, 0}}), Player(2, std::nullopt), "距离未知"},
        {Player(1, {{0, 0}}), Player(2, {{1500 * metre, 0}}), "相距1公里"},
        {Player(1, {{0, 0}}), Player(2, {{999.9 * metre, 0}}), "相距999米"},
        {Player(1, {{0, 0}}), Player(2, {{12345 * metre, 0}}), "相距12公里"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameHelper::GetDistance(c.p1, c.p2), c.text);
}

TEST_F(GameHelperPlainTest, JsonLists) {
    EXPECT_TRUE(GameHelper::ToList(nullptr).empty());
    auto a = JsonObject::Create();
    a->Set("n", Value(3));
    auto array = JsonArray::Create({Value(a), Value(), Value(7)});
    // A list of objects may hold nulls, which become null pointers, but a number among them is
    // refused with an exception. Removing the 7 makes the same array acceptable.
    EXPECT_THROW((void)GameHelper::ToList(array), std::invalid_argument);
    array->RemoveAt(2);
    auto list = GameHelper::ToList(array);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], nullptr);

    // Get is more lenient than ToList: an element that is null or not an object gives the type's
    // default value, as does a missing key. An index outside the array still throws, including -1
    // and the array's own length, 3.
    array->Add(Value(7));
    EXPECT_EQ(GameHelper::Get<int>(array, 0, "n"), 3);
    EXPECT_EQ(GameHelper::Get<int>(array, 1, "n"), 0);
    EXPECT_EQ(GameHelper::Get<int>(array, 2, "n"), 0);
    EXPECT_EQ(GameHelper::Get<JsonObjectPtr>(array, 0, "none"), nullptr);
    EXPECT_THROW((void)GameHelper::Get<int>(array, -1, "n"), std::out_of_range);
    EXPECT_THROW((void)GameHelper::Get<int>(array, 3, "n"), std::out_of_range);
    EXPECT_EQ(GameHelper::ToList<int>(JsonArray::Create({Value(1), Value(2)})),
              (std::vector<int>{1, 2}));
}

TEST_F(GameHelperPlainTest, RegisterAddsAnActionObserver) {
    int calls = 0;
    // Registers for an action on the store rather than for a value. Do runs the callback before it
    // returns, so the counter can be checked straight away; the final argument is the observer's
    // priority.
    auto observer = GameHelper::Register(
        Store::Root(), this, "helper.ping", [&](Store*, ObserverCallbackEventArgs&) { ++calls; },
        5);
    ASSERT_TRUE(observer);
    EXPECT_EQ(observer->Priority, 5);
    Store::Root().Do("helper.ping", Value());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace dova
