#include "net/LogController.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/DataUtil.h"
#include "json/JsonLite.h"
#include "net/ResourceController.h"
#include "tests/net/NetTestFixture.h"

namespace dova {
namespace {

class LogControllerTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        controller = std::make_unique<LogController>();
    }
    void BeforeServerStops() override { controller.reset(); }

    void Configure(int type) {
        auto log = JsonObject::Create();
        // The stand-in's sink answers at "http://127.0.0.1.{port}"? No: project "127.0.0" and
        // host "1:{port}" make "http://127.0.0.1:{port}".
        log->Set("project", "127.0.0");
        log->Set("host", "1:" + std::to_string(server->GatePort()));
        log->Set("store", "client");
        if (type >= 0) log->Set("type", type);
        Store::Root().Set("resource.log", log);
    }
    std::size_t Uploads() const { return server->Logs().Uploads().size(); }

    std::unique_ptr<LogController> controller;
};

TEST_F(LogControllerTest, UploadsLinesUpToTheConfiguredKind) {
    EXPECT_FALSE(controller->Enable());
    Configure(2);
    EXPECT_TRUE(controller->Enable());
    Log::Warning("abc def&x=y");
    Log::Information("not uploaded");
    ASSERT_TRUE(PumpUntil([this] { return Uploads() == 1; }));
    PumpFor(0.05);
    auto uploads = server->Logs().Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Store, "client");
    auto& fields = *uploads[0].Fields;
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"APIVersion", "app", "condition", "stackTrace", "type",
                                        "version", "deviceModel", "uid"}));
    EXPECT_EQ(fields.Get("APIVersion"), Value("0.6.0"));
    EXPECT_EQ(fields.Get("app"), Value("dova"));
    EXPECT_EQ(fields.Get("condition"), Value("abc def&x=y"));
    EXPECT_EQ(fields.Get("type"), Value("Warning"));
    EXPECT_EQ(fields.Get("version"), Value(ResourceController::Version()));
    EXPECT_EQ(fields.Get("uid"), Value("0"));
    // The device id is a guest's login: it stays out of uploads.
    for (const auto& [key, value] : fields)
        EXPECT_EQ(JsonLite::SerializeObject(value).find(DataUtil::GetDeviceId()), std::string::npos)
            << key;
}

TEST_F(LogControllerTest, WithoutTypeOnlyErrorsGo) {
    Configure(-1);
    Log::Write(LogKind::Exception, "exception line");
    Log::Warning("warning line");
    Log::Error("error line");
    ASSERT_TRUE(PumpUntil([this] { return Uploads() == 1; }));
    PumpFor(0.05);
    auto uploads = server->Logs().Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Fields->Get("condition"), Value("error line"));
    EXPECT_EQ(uploads[0].Fields->Get("type"), Value("Error"));
    EXPECT_NE(uploads[0].Fields->Get("stackTrace"), Value(""));
}

TEST_F(LogControllerTest, LinesFromWorkersAreUploadedAndRemovalStopsAtOnce) {
    Configure(3);
    std::thread([] { Log::Information("from a worker"); }).join();
    ASSERT_TRUE(PumpUntil([this] { return Uploads() == 1; }));
    Log::Error("queued, then switched off");
    Store::Root().Unset("resource.log");
    EXPECT_FALSE(controller->Enable());
    PumpFor(0.1);
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(LogControllerTest, AddressShape) {
    auto log = JsonObject::Create();
    log->Set("project", "p");
    log->Set("host", "h.example");
    log->Set("store", "s");
    Store::Root().Set("resource.log", log);
    auto url = controller->BuildUploadUrl("a b", "", LogKind::Information);
    EXPECT_EQ(url.rfind("http://p.h.example/logstores/s/track?APIVersion=0.6.0&app=dova&condition="
                        "a+b&stackTrace=&type=Log&version=",
                        0),
              0u)
        << url;
}

}  // namespace
}  // namespace dova
