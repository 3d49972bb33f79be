// The overlay's reactions traced frame by frame on the manual clock: which effect played on
// which seat and when, with its sounds, for crafted board events of the meld and win kinds, the
// banners and the hu-order badges. The table controller is switched off, so only the overlay
// answers.
#include "overlay/UIEffectController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/ui/UIImage.h"
#include "overlay/UIMahjongTable.h"
#include "tests/overlay/OverlaySceneFixture.h"

namespace dova {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class UIEffectControllerTest : public test::OverlaySceneFixture {
protected:
    void SetUp() override {
        OverlaySceneFixture::SetUp();
        world->Find("GameTable")->SetActive(false);
        auto backend = std::make_unique<SilentAudioBackend>();
        sounds = backend.get();
        AudioManager::Instance().SetBackend(std::move(backend));
        for (const char* name : {"Peng", "Gang", "Hu", "Zimo", "QiDui", "QingPeng", "Rain", "Wind", "DJKS", "XZDD"})
            AudioManager::Instance().RegisterGroup({name, {name}});
        Board("xlmj", 3);
        RunFrames(2);
        start = FrameLoop::Main().Time();
    }
    void TearDown() override {
        AudioManager::Instance().Reset();
        OverlaySceneFixture::TearDown();
    }
    void Board(const std::string& game, int roomType) {
        Store::Root().Set("board", JsonLite::DeserializeObject(
            R"({"state": 30, "turn": 5, "remain": 30, "config": {"game": ")" + game +
            R"(", "roomType": )" + std::to_string(roomType) +
            R"(}, "players": [{"uid": 103, "sex": 1}, {"uid": 2, "sex": 2}, {"uid": 3, "sex": 1}, {"uid": 4, "sex": 2}]})"));
    }
    UIEffectController* Effects() const { return At("Effects")->GetComponent<UIEffectController>(); }

    /// Runs the loop for `seconds`, noting every clip start of the seats' effect players, the
    /// gun shots, the table-wide effect and the banners, and every sound, with the time since
    /// the test began.
    void Trace(double seconds) {
        const double until = FrameLoop::Main().Time() + seconds;
        while (FrameLoop::Main().Time() < until) {
            auto look = [&](const std::string& who, Node* node) {
                auto* a = node ? node->GetComponent<SkeletonAnimation>() : nullptr;
                auto& seen = last[who];
                if (!a || !node->ActiveInHierarchy() || !a->IsPlaying()) return;
                if (seen.first == a->CurrentAnimation() && a->Time() >= seen.second) {
                    seen.second = a->Time();
                    return;
                }
                seen = {a->CurrentAnimation(), a->Time()};
                Note(who + " " + a->CurrentAnimation());
            };
            for (; heard < sounds->sounds.size(); ++heard) Note("sound " + sounds->sounds[heard].path);
            for (int i = 0; i < 4; ++i) {
                look("seat" + std::to_string(i), At("Effects/Effect" + std::to_string(i)));
                look("shot" + std::to_string(i), At("Effects/BulletHole" + std::to_string(i)));
            }
            look("table", At("Effects/SDJG"));
            for (const char* banner : {"GameStart", "XueZhanDaoDi", "ChangeCardAni"}) look(banner, At(banner));
            RunFrames(1);
        }
    }
    void Note(const std::string& what) {
        char at[16];
        std::snprintf(at, sizeof at, "%.1f ", FrameLoop::Main().Time() - start);
        trace.push_back(at + what);
    }
    void Declare(const std::string& entries) {
        Store::Root().Do("board.declared", JsonLite::DeserializeObject(entries));
    }

    SilentAudioBackend* sounds = nullptr;
    std::size_t heard = 0;
    std::map<std::string, std::pair<std::string, float>> last;
    std::vector<std::string> trace;
    double start = 0;
};

TEST_F(UIEffectControllerTest, MeldsAndWinsPlayTheirEffectsOnTheirSeats) {
    struct Case {
        const char* game;
        const char* entries;
        std::vector<std::string> trace;
    } cases[] = {
        // A pung from a discard, a kong; a chow and the silent pung show nothing.
        {"xlmj", R"([{"index": 1, "meld": {"type": 201, "originIndex": 0}}])",
         {"0.0 sound Peng", "0.0 seat1 Peng"}},
        {"xlmj", R"([{"index": 2, "meld": {"type": 101, "originIndex": 1}}, {"index": 3, "meld": {"type": 202, "originIndex": 3}}])", {}},
        {"xzdd", R"([{"index": 3, "meld": {"type": 301, "originIndex": 3}}])",
         {"0.0 sound Rain", "0.0 sound Gang", "0.0 seat3 Gang"}},
        {"xzdd", R"([{"index": 2, "meld": {"type": 302, "originIndex": 0}}])",
         {"0.0 sound Wind", "0.0 sound Gang", "0.0 seat2 Gang"}},
        // Self-drawn on a kong's replacement (501): GangShangHua, no pattern.
        {"xlmj", R"([{"index": 0, "meld": {"type": 401, "originIndex": 0, "types": [501]}}])",
         {"0.0 sound Zimo", "0.0 seat0 GangShangHua"}},
        // A pure seven pairs (403 + 515) won on a discard: the pattern alone, with its sound.
        {"xlmj", R"([{"index": 1, "meld": {"type": 403, "originIndex": 2, "types": [515]}}])",
         {"0.0 sound Hu", "0.0 sound QingPeng", "0.0 seat1 Qing_QiDui"}},
        // Robbing a kong (503) of a plain pure hand: QiangGangHu first, then QingYiSe.
        {"xlmj", R"([{"index": 2, "meld": {"type": 401, "originIndex": 3, "types": [503, 515]}}])",
         {"0.0 sound Hu", "0.0 seat2 QiangGangHu", "1.5 sound QiDui", "1.5 seat2 QingYiSe"}},
        // In XueZhan another seat's all-pungs win shows no pattern; the golden hook (412) does.
        {"xzdd", R"([{"index": 3, "meld": {"type": 402, "originIndex": 3}}])",
         {"0.0 sound Zimo", "0.0 seat3 ZiMo"}},
        {"xzdd", R"([{"index": 1, "meld": {"type": 412, "originIndex": 1, "types": [515]}}])",
         {"0.0 sound Zimo", "0.0 seat1 ZiMo", "1.5 sound QingPeng", "1.5 seat1 Qing_JingGouDiao"}},
        // 519 turns the viewer's all-pungs win into QingPeng.
        {"xzdd", R"([{"index": 0, "meld": {"type": 402, "originIndex": 1, "types": [519]}}])",
         {"0.0 sound Hu", "0.0 sound QingPeng", "0.0 seat0 QingPeng"}},
        // 407: the table-wide effect and the win, no pattern.
        {"xlmj", R"([{"index": 2, "meld": {"type": 407, "originIndex": 2}}])",
         {"0.0 sound Zimo", "0.0 seat2 ZiMo", "0.0 table sdjgDX"}},
        // Two wins off one discard of seat 3, the last with 503 and 706: lose effect 2 on the
        // discarder, then after 1.333 s lose effect 3.
        {"xlmj", R"([{"index": 1, "meld": {"type": 401, "originIndex": 3}},
                     {"index": 2, "meld": {"type": 401, "originIndex": 3, "types": [503, 706]}}])",
         {"0.0 sound Hu", "0.0 sound Hu", "0.0 seat1 Hu", "0.0 seat2 QiangGangHu", "0.0 seat3 YiGangDuoQiang",
          "1.3 seat3 HuJiaoZhuanYi"}},
        // A single self-drawn win with 706: the transfer at once, replacing the win on that seat.
        {"xlmj", R"([{"index": 2, "meld": {"type": 401, "originIndex": 2, "types": [706]}}])",
         {"0.0 sound Zimo", "0.0 seat2 HuJiaoZhuanYi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Board(c.game, 3);
        RunFrames(1);
        trace.clear();
        last.clear();
        heard = sounds->sounds.size();
        start = FrameLoop::Main().Time();
        Declare(c.entries);
        Trace(3.5);
        EXPECT_THAT(trace, ElementsAreArray(c.trace));
    }
}

TEST_F(UIEffectControllerTest, ASecondEffectOnASeatReplacesTheFirstWhoseDoneStillComes) {
    int done = 0;
    Effects()->ShowEffect(1, "Hu", 5, [&] { ++done; });
    Trace(0.5);
    Effects()->ShowEffect(1, "Peng", 5);
    Trace(0.4);
    EXPECT_EQ(done, 0);
    Trace(0.7);  // the first clip's 1.5 s are over
    EXPECT_EQ(done, 1);
    EXPECT_THAT(trace, ElementsAre("0.0 seat1 Hu", "0.5 seat1 Peng"));
    // A clip that does not exist is waited for 0 s.
    Effects()->ShowEffect(2, "NoSuchClip", 5, [&] { ++done; });
    RunFrames(1);
    EXPECT_EQ(done, 2);
    // Kinds outside 1..4 show nothing and never finish.
    Effects()->ShowLoseEffect(0, 7, [&] { ++done; });
    Trace(2);
    EXPECT_EQ(done, 2);
}

TEST_F(UIEffectControllerTest, BannersHoldTheirEventsAndShotsPlayAtTheSeat) {
    // A gold room's deal shows the start banner and holds the deal for its length.
    Board("xlmj", 2);
    bool dealtAfter = false;
    Store::Root().Register(this, "board.dealt", [&](Store*, ObserverCallbackEventArgs&) { dealtAfter = true; }, 0);
    Store::Root().Do("board.dealt", JsonLite::DeserializeObject(
        R"({"players": [{"huOrder": 0}, {"huOrder": 2}, {"huOrder": 0}, {"huOrder": 1}], "remain": 55, "bankerIndex": 0})"));
    Trace(0.5);
    EXPECT_FALSE(dealtAfter) << "the table's deal waits for the banner";
    Trace(1.5);
    EXPECT_TRUE(dealtAfter);
    EXPECT_FALSE(Shown("GameStart"));
    EXPECT_FALSE(Shown("Effects/HuIcon0"));
    EXPECT_TRUE(Shown("Effects/HuIcon1"));
    Store::Root().Do("ShowHuOrder", JsonLite::DeserializeObject(R"({"state": false})"));
    EXPECT_FALSE(Shown("Effects/HuIcon1"));
    Store::Root().Do("ShowHuOrder", JsonLite::DeserializeObject(R"({"index": 2, "huOrder": 3})"));
    EXPECT_TRUE(Shown("Effects/HuIcon2"));

    // The partial finish: two winners and nobody emptied shows XueZhanDaoDi.
    const char* finish = R"({"players": [{"huOrder": 1, "score": 500}, {"huOrder": 2, "score": 300},
                                        {"huOrder": 0, "score": %d}, {"huOrder": 0, "score": 800}]})";
    char text[256];
    std::snprintf(text, sizeof text, finish, 0);
    Store::Root().Do("board.partialFinished", JsonLite::DeserializeObject(text));
    std::snprintf(text, sizeof text, finish, 100);
    Store::Root().Do("board.partialFinished", JsonLite::DeserializeObject(text));
    Store::Root().Do("OnShowShootEffect", JsonLite::DeserializeObject(R"({"index": 3})"));
    // The exchange direction follows the dice after 1.4 s; dice 7 plays nothing.
    Store::Root().Do("board.changing", JsonLite::DeserializeObject(R"({"state": 2, "dice": 4})"));
    Trace(2.5);
    Store::Root().Do("board.changing", JsonLite::DeserializeObject(R"({"state": 2, "dice": 7})"));
    Trace(2.0);
    EXPECT_THAT(trace, ElementsAre("0.0 sound DJKS", "0.0 GameStart DuiJuKaiShi", "2.0 sound XZDD",
                                   "2.0 shot3 dankongDX", "2.0 XueZhanDaoDi XueZhanDaoDi",
                                   "3.4 ChangeCardAni duijia"));
    EXPECT_FALSE(Shown("Effects/BulletHole3"));
    EXPECT_EQ(UIMahjongTable::ChangeDirection(1), "ssz");
    EXPECT_EQ(UIMahjongTable::ChangeDirection(6), "nsz");
    EXPECT_EQ(UIMahjongTable::ChangeDirection(0), "");
}

TEST_F(UIEffectControllerTest, AFlowerReplacementShowsItsScoresAfterTheViewersEffect) {
    Store::Root().Do("board.buhua", JsonLite::DeserializeObject(
        R"({"index": 0, "card": 51, "players": [{"index": 0, "score": 2}, {"index": 2, "score": -2}]})"));
    Trace(0.5);
    EXPECT_FALSE(Shown("Seat2/WinScore")) << "the scores wait for the viewer's effect";
    Trace(0.7);
    EXPECT_TRUE(Shown("Seat2/WinScore"));
    EXPECT_THAT(trace, ElementsAre("0.0 seat0 BuHua"));
    // Another seat's flower shows the scores at once, without the effect.
    trace.clear();
    Trace(2);
    start = FrameLoop::Main().Time();
    Store::Root().Do("board.buhua", JsonLite::DeserializeObject(
        R"({"index": 2, "card": 52, "players": [{"index": 1, "score": -3}]})"));
    RunFrames(1);
    EXPECT_TRUE(Shown("Seat1/WinScore"));
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

class OverlayCaptionsTest : public test::OverlaySceneFixture {};

// Every clip the overlay plays shows something: its caption in the scene or the table's set.
TEST_F(OverlayCaptionsTest, EveryClipOfTheOverlayHasItsCaption) {
    std::vector<std::string> missing;
    std::size_t clips = 0;
    std::function<void(Node&)> walk = [&](Node& node) {
        if (auto* a = node.GetComponent<SkeletonAnimation>()) {
            std::vector<AnimationClip> all = a->clips;
            if (&node == At("Effects/Effect0"))
                for (const auto& data : At("Effects")->GetComponent<UIEffectController>()->Datas)
                    for (const auto& clip : data.clips) all.push_back(clip);
            for (const auto& clip : all) {
                ++clips;
                const AnimationCaption* caption = a->FindCaption(clip.name);
                if (!caption || caption->text.empty()) missing.push_back(node.Name() + " " + clip.name);
            }
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(*Overlay());
    EXPECT_GE(clips, 40u);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace dova
