#include "net/HttpExchange.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devserver/DevHotUpdateServer.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HttpExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        server.AddFile("small", "0123456789");
        server.AddFile("endless", "listed as ten");
        server.SetEndless("endless");
        folder = fs::temp_directory_path() / ("dova-exchange-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }
    static void Wait(const std::shared_ptr<HttpExchange>& exchange) {
        for (int i = 0; i < 2000 && !exchange->IsDone(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(exchange->IsDone());
    }
    std::string Url(const char* path) const { return server.Host() + "/Android/" + path; }

    DevHotUpdateServer server;
    fs::path folder;
};

TEST_F(HttpExchangeTest, ABodyBeyondItsLimitEndsTheExchangeEarly) {
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile);
        HttpExchange::Options options;
        options.MaxBodyBytes = 1000;
        if (toFile) options.SaveTo = (folder / "endless.part").string();
        auto exchange = HttpExchange::Start(Url("endless"), std::nullopt, options);
        Wait(exchange);
        EXPECT_EQ(exchange->Error(), HttpExchange::kBodyTooLarge);
        EXPECT_TRUE(exchange->Body().empty());
        if (toFile) EXPECT_LE(fs::file_size(folder / "endless.part"), 1000u);
    }
    // The server noticed the client leave long before an unbounded reader would have.
    EXPECT_LT(server.BytesServed("endless"), 64u * 1024 * 1024);
}

TEST_F(HttpExchangeTest, ABodyWithinItsLimitArrivesInMemoryOrInAFile) {
    HttpExchange::Options options;
    options.MaxBodyBytes = 10;
    auto inMemory = HttpExchange::Start(Url("small"), std::nullopt, options);
    Wait(inMemory);
    EXPECT_EQ(inMemory->Error(), "");
    EXPECT_EQ(inMemory->Status(), 200);
    EXPECT_EQ(inMemory->Body(), "0123456789");

    options.SaveTo = (folder / "small").string();
    auto toFile = HttpExchange::Start(Url("small"), std::nullopt, options);
    Wait(toFile);
    EXPECT_EQ(toFile->Error(), "");
    EXPECT_TRUE(toFile->Body().empty());
    std::ifstream in(folder / "small");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0123456789");

    options.SaveTo.clear();
    options.MaxBodyBytes = 9;
    auto over = HttpExchange::Start(Url("small"), std::nullopt, options);
    Wait(over);
    EXPECT_EQ(over->Error(), HttpExchange::kBodyTooLarge);
}

}  // namespace
}  // namespace dova
