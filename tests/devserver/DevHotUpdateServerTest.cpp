#include "devserver/DevHotUpdateServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "core/Md5.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"

namespace dova {
namespace {

class DevHotUpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        server.SetVersion(5);
        server.AddFile("window/a", "aaa");
        server.AddFile("b", "bb");
    }
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Get(path);
    }
    DevHotUpdateServer server;
};

TEST_F(DevHotUpdateServerTest, ServesTheListWithByteOrderMarkAndTheFiles) {
    // The query does not take part in finding the list, and the request is still counted under
    // version.txt.
    auto list = Get("/Android/version.txt?t=638000000000000000");
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->body.starts_with("\xEF\xBB\xBF"));
    // The byte order mark is three bytes long and must be cut off before parsing.
    auto parsed = JsonLite::DeserializeObject(std::string_view(list->body).substr(3)).AsObject();
    EXPECT_EQ(JsonUtil::GetInt(parsed, "version"), 5);
    EXPECT_EQ(JsonUtil::GetInt(parsed, "fileCount"), 2);
    EXPECT_EQ(JsonUtil::GetString(parsed, "files." + Md5::Hex("aaa") + ".path"), "window/a");
    EXPECT_EQ(JsonUtil::GetInt(parsed, "files." + Md5::Hex("aaa") + ".size"), 3);
    EXPECT_EQ(Get("/Android/window/a")->body, "aaa");
    EXPECT_EQ(Get("/Android/none")->status, 404);
    // The file b exists, but only under the Android folder.
    EXPECT_EQ(Get("/iOS/b")->status, 404);
    EXPECT_EQ(server.RequestCount("window/a"), 1);
    EXPECT_EQ(server.RequestCount("version.txt"), 1);

    server.SetListWithoutByteOrderMark();
    EXPECT_EQ(Get("/Android/version.txt")->body.front(), '{');
}

TEST_F(DevHotUpdateServerTest, Faults) {
    server.SetWrongDigest("window/a");
    // The announced digest and the served bytes must disagree, whichever of the two the fault
    // alters.
    EXPECT_NE(Md5::Hex(Get("/Android/window/a")->body), server.DigestOf("window/a"));
    server.FailTimes("b", 2);
    // Exactly two requests fail and the third succeeds, which is what a retrying client needs to
    // see.
    EXPECT_EQ(Get("/Android/b")->status, 500);
    EXPECT_EQ(Get("/Android/b")->status, 500);
    EXPECT_EQ(Get("/Android/b")->body, "bb");
    server.SetMissing("b");
    EXPECT_EQ(Get("/Android/b")->status, 404);
    // The list goes on naming the missing file, so a client learns of the gap only when it
    // downloads.
    EXPECT_NE(Get("/Android/version.txt")->body.find("\"path\":\"b\""), std::string::npos);
    server.SetListText("not json");
    // A replaced list text still gets the byte order mark in front.
    EXPECT_EQ(Get("/Android/version.txt")->body, "\xEF\xBB\xBFnot json");
}

}  // namespace
}  // namespace dova
