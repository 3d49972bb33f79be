// Past the loading scene, every way the working link can end shows the link's box in the
// scene's window host, and the box's button connects again (the application's default settings).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "app/App.h"
#include "core/MessageBox.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/Bridge.h"
#include "net/NetworkController.h"
#include "tests/app/ShellFixture.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {
namespace {

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One way to end the link. The text is null where the cause shown may vary, and the test then
// checks only that a box opens. The parameter type names the fixture before its definition, which
// a reference allows.
struct Fault {
    const char* name;
    std::function<void(class LinkBoxInScenesTest&)> run;
    const char* text;  // the box's text, where one cause is sure
};

// Runs against a connected development server. The fault methods are public because the test's
// lambdas call them through a reference to this base class, which protected access would refuse
// from the derived test.
class LinkBoxInScenesTest : public ShellFixture, public ::testing::WithParamInterface<const char*> {
public:
    void Kick() { server->Connector().KickAll("bye"); }
    // The script is read, changed and set back as a whole, so its other settings survive. Twenty
    // steps of 2 make 40 on the clock against a heartbeat of 2, and the short pump after each step
    // lets the loop handle what has come due.
    void Silence() {
        auto script = server->Connector().Script();
        script.AnswerHeartbeats = false;
        server->Connector().SetScript(script);
        // Long enough for the missed heartbeats and every automatic attempt after them.
        for (int i = 0; i < 20; ++i) {
            Advance(2);
            PumpFor(0.02);
        }
    }
    // The request must have reached the server before the clock jumps, or there would be nothing
    // waiting to time out. Comparing with the earlier count keeps this right if the route has been
    // used before.
    void TimeOut() {
        int before = Received("lobby.silent");
        NetworkController::Instance().Request("lobby.silent", JsonObject::Create(), nullptr, false,
                                              false);
        ASSERT_TRUE(PumpUntil([&] { return Received("lobby.silent") > before; }));
        Advance(10.1);
    }
    void Stop() {
        auto script = server->Connector().Script();
        // Refusal is switched on before the sessions close; otherwise an automatic attempt could
        // be accepted at once and no box would appear.
        script.RefuseConnections = true;
        server->Connector().SetScript(script);
        for (auto& session : server->Connector().Sessions()) session->Close();
    }

protected:
    void SetUp() override {
        ShellFixture::SetUp();
        UIWindowController::ResetShared();
        // The folder is the lower-case name: "MessageBox" is read from
        // window/messagebox/MessageBox.json.
        for (const char* name : {"MessageBox", "SyMessageBox"})
            windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" +
                                      Lower(name) + "/" + name + ".json");
        // The loader captures this fixture, so it must not be called once the fixture is gone.
        UIWindowController::SetWindowLoader(
            [this](std::string_view name) { return windows.Find(name); });
        // A null answer leaves the request open, which is what TimeOut waits on.
        server->Connector().Handle("lobby.silent", [](DevRequest&) { return JsonObjectPtr(); });
        Scenario(R"({"connector": {"heartbeat": 2}})");
        // The listener that turns the store's boxes into windows comes with the first scene.
        world->Persistent().CreateNode("Listener")->AddComponent<UIGameEventListenerAcrossScenes>();
        const std::string scene = GetParam();
        AddSourceScene(scene, Lower(scene) + "/" + scene + ".scene");
        Bridge::Instance().SetChannel("official");
        // Called for its effect of creating the app; the frame after it lets the app start. The
        // link must be up before the scene loads, so that each fault ends a working link.
        App::Instance();
        RunFrames(1);
        ASSERT_TRUE(App::Instance().Started());
        ASSERT_TRUE(WaitConnected());
        Load(scene);
        RunFrames(2);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        UIWindowController::ResetShared();
        Bridge::Instance().SetChannel("");
    }

    bool WaitConnected() {
        return PumpUntil([] {
            return NetworkController::Instance().State() == NetworkState::Connected;
        });
    }
    int Received(const std::string& route) const {
        int n = 0;
        for (const auto& r : server->Connector().Received()) n += r.Route == route;
        return n;
    }
    /// The link's box, open in the scene's window host, or null.
    UIMessageBox* OpenBox() const {
        Node* host = world->Find("Canvas/Windows");
        if (!host) return nullptr;
        // Open boxes may hang anywhere in the world, so the parents of each are walked up to see
        // whether the host is among them. A box in the host but under an inactive node does not
        // count.
        for (UIMessageBox* box : UIMessageBox::OpenBoxes()) {
            bool inHost = false;
            for (Node* n = box->GetNode().Parent(); n; n = n->Parent()) inHost |= n == host;
            if (inHost && box->GetNode().ActiveInHierarchy()) return box;
        }
        return nullptr;
    }
    /// Advances the clock a step at a time (automatic reconnections wait between attempts)
    /// until the box is open.
    UIMessageBox* WaitBox() {
        // Null if the limit of 15 passes first. The result of PumpUntil is not needed, since the
        // pointer says the same.
        UIMessageBox* box = nullptr;
        PumpUntil(
            [&] {
                Advance(0.5);
                return (box = OpenBox()) != nullptr;
            },
            15);
        return box;
    }

    TemplateLibrary windows;
};

TEST_P(LinkBoxInScenesTest, EachWayTheLinkEndsShowsTheBoxWhoseButtonReconnects) {
    const Fault faults[] = {
        {"kick", [](LinkBoxInScenesTest& t) { t.Kick(); }, nullptr},
        {"silence", [](LinkBoxInScenesTest& t) { t.Silence(); }, nullptr},
        {"time-out", [](LinkBoxInScenesTest& t) { t.TimeOut(); }, "请求超时，重新连接。"},
        {"stopped", [](LinkBoxInScenesTest& t) { t.Stop(); }, nullptr},
    };
    // The rounds share one fixture, so each relies on the one before having left the link
    // connected.
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Taken before the fault; a higher count at the end proves that the server accepted a new
        // connection.
        std::size_t accepted = server->Connector().AcceptedCount();
        fault.run(*this);
        UIMessageBox* box = WaitBox();
        ASSERT_NE(box, nullptr) << "no box in " << GetParam();
        if (fault.text) EXPECT_EQ(box->Content.Get()->GetText(), fault.text);
        EXPECT_EQ(NetworkController::Instance().State(), NetworkState::Erred);

        // The server is made well again before the button is pressed. Both flags are reset
        // whichever fault ran, so a new fault that changes another setting must have it restored
        // here too.
        auto script = server->Connector().Script();
        script.RefuseConnections = false;
        script.AnswerHeartbeats = true;
        server->Connector().SetScript(script);
        Node* button = box->GetNode().FindInDescendants("Btn0");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<Button>(), nullptr);
        button->GetComponent<Button>()->onClick.Raise();
        ASSERT_TRUE(WaitConnected());
        EXPECT_GT(server->Connector().AcceptedCount(), accepted);
        // Lets this round's remaining work run before the next fault, because WaitBox would accept
        // any box still open in the host.
        RunFrames(10);
        PumpFor(0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LinkBoxInScenesTest, ::testing::Values("Login", "CardLobby"));

}  // namespace
}  // namespace dova::test
