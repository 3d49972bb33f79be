/*
 * Checks how Configuration builds its addresses from three layers: compiled-in defaults, a JSON
 * settings file and environment variables, each overriding the one before. The loaded values are
 * static, so a test first changes the file or the environment, then calls ReloadSettings, and only
 * then reads the URLs. Two further tests cover plain constants and the screen adaptation factor.
 */
#include "core/Configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/Const.h"
#include "core/DataUtil.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

class ConfigurationTest : public ::testing::Test {
protected:
    // Environment and loaded settings both outlive a test. The variables are cleared first,
    // because the reload reads them again and would otherwise carry this test's hosts into the
    // next.
    void TearDown() override {
        for (const char* name :
             {"DOVA_SETTINGS", "DOVA_GATE_HOSTS", "DOVA_LOCAL_GATE_HOST", "DOVA_DOCUMENT_HOST"})
            unsetenv(name);
        Configuration::ReloadSettings();
    }
};

TEST_F(ConfigurationTest, CompiledInValues) {
    EXPECT_EQ(Configuration::VERSION_CODE, 10506);
    EXPECT_EQ(Configuration::RES_VERSION_CODE, 10606);
    EXPECT_STREQ(Configuration::APP, "dova");
    EXPECT_EQ(Configuration::DesignMinSize.Width, 1334);
    EXPECT_EQ(Configuration::DesignMaxSize.Width, 1624);
    EXPECT_STREQ(Const::ITEM_KEY_KCOIN, "kCoin");
    EXPECT_EQ(Const::ITEM_EXPIRE_REMAIND_TIME, 604800);
}

TEST_F(ConfigurationTest, DefaultGatesAreTheLoopbackStandIn) {
    Configuration::ReloadSettings();
    EXPECT_EQ(Configuration::LOCAL_HOST_URL(), "http://127.0.0.1:6088/gate/entry");
    ASSERT_EQ(Configuration::GATE_SERVER_URLS().size(), 7u);
    for (const auto& url : Configuration::GATE_SERVER_URLS())
        EXPECT_EQ(url, "http://127.0.0.1:6088/gate/entry");
    EXPECT_EQ(Configuration::USER_AGREEMENT_URL(), "http://127.0.0.1:6088/dova_agree.html");
    EXPECT_EQ(Configuration::USER_PRIVACY_URL(), "http://127.0.0.1:6088/dova_privacy.html");
}

TEST_F(ConfigurationTest, FileThenEnvironment) {
    auto file = test::MakeTempDir("settings") / "settings.json";
    // Three hosts fill slots 0 to 2 of the seven, so slot 3 still shows the loopback default. Gate
    // hosts are bare names that get port 6088, while the document host brings its own port.
    std::ofstream(file) << R"({"gateHosts":["gate.example.com","dev.example.com","192.168.1.20"],)"
                           R"("localGateHost":"localhost","documentHost":"dl.example.com:8080"})";
    setenv("DOVA_SETTINGS", file.c_str(), 1);
    Configuration::ReloadSettings();
    EXPECT_EQ(Configuration::GATE_SERVER_URLS()[0], "http://gate.example.com:6088/gate/entry");
    EXPECT_EQ(Configuration::GATE_SERVER_URLS()[2], "http://192.168.1.20:6088/gate/entry");
    EXPECT_EQ(Configuration::GATE_SERVER_URLS()[3], "http://127.0.0.1:6088/gate/entry");
    EXPECT_EQ(Configuration::LOCAL_HOST_URL(), "http://localhost:6088/gate/entry");
    EXPECT_EQ(Configuration::USER_AGREEMENT_URL(), "http://dl.example.com:8080/dova_agree.html");

    // Entries are matched by position, and an empty one leaves the lower layer's value: slot 0
    // keeps the file's host, slot 1 is replaced.
    setenv("DOVA_GATE_HOSTS", ",other.example.com", 1);
    Configuration::ReloadSettings();
    EXPECT_EQ(Configuration::GATE_SERVER_URLS()[0], "http://gate.example.com:6088/gate/entry");
    EXPECT_EQ(Configuration::GATE_SERVER_URLS()[1], "http://other.example.com:6088/gate/entry");
}

// A host cannot smuggle in a user, a port, a path or another scheme.
TEST_F(ConfigurationTest, HostsThatAreNotHostNamesAreRefused) {
    for (const char* bad : {"evil.com/x?", "user@host", "host:80", "a b", "http://x"}) {
        setenv("DOVA_LOCAL_GATE_HOST", bad, 1);
        setenv("DOVA_GATE_HOSTS", bad, 1);
        Configuration::ReloadSettings();
        EXPECT_EQ(Configuration::LOCAL_HOST_URL(), "http://127.0.0.1:6088/gate/entry") << bad;
        EXPECT_EQ(Configuration::GATE_SERVER_URLS()[0], "http://127.0.0.1:6088/gate/entry") << bad;
    }
    // A file that does not parse counts as no settings at all, and the reload still succeeds.
    auto file = test::MakeTempDir("settings") / "settings.json";
    std::ofstream(file) << "[not an object";
    setenv("DOVA_SETTINGS", file.c_str(), 1);
    unsetenv("DOVA_LOCAL_GATE_HOST");
    unsetenv("DOVA_GATE_HOSTS");
    Configuration::ReloadSettings();
    EXPECT_EQ(Configuration::LOCAL_HOST_URL(), "http://127.0.0.1:6088/gate/entry");
}

TEST_F(ConfigurationTest, AdaptationFactor) {
    // The factor follows the width to height ratio: 1920/1080 is 1.78 and gives 0, 2340/1080 is
    // 2.17 and gives 1, and 1479/750 is 1.97, halfway between them.
    EXPECT_EQ(Configuration::AdaptationFactor(1920, 1080), 0);
    EXPECT_EQ(Configuration::AdaptationFactor(2340, 1080), 1);
    EXPECT_NEAR(Configuration::AdaptationFactor(1479, 750), 0.5, 0.01);
}

}  // namespace
}  // namespace dova
