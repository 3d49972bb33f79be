/*
 * Checks how a command link is parsed and what running one does. The parse tests turn the parsed
 * command back into JSON and compare text, so key order and the absence of empty lists count as
 * well. The run test watches both ends a link can reach: a call on the fake native layer or a
 * toast action in the store.
 */
#include <gtest/gtest.h>

#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

std::string Parsed(const std::string& url) {
    return JsonLite::SerializeObject(Value(CommandController::ParseCommand(url)));
}

TEST(CommandLinkTest, ParsesKindsNamesAndTypedValues) {
    struct Case {
        const char* link;
        const char* parsed;
    };
    // In the first link "/" separates keys and "&" separates values. Values of a repeated key
    // merge by type: a gets 1 and 3 as ints, 2.5 as a double and b as a string, while %41+B
    // decodes to "A B". 2147483648 is one above the 32-bit int maximum, so it becomes a double.
    const Case cases[] = {
        {"x://a=1&2.5&b/a=3/c=%41+B",
         R"({"type":"x","intData":[{"key":"a","values":[1,3]}],"doubleData":[{"key":"a","values":[2.5]}],"strData":[{"key":"a","values":["b"]},{"key":"c","values":["A B"]}]})"},
        {"x://", R"({"type":"x"})"},
        {"x", R"({"type":"x"})"},
        {"://a=1", R"({"type":"a=1"})"},
        {"x://u=a://b/c", R"({"type":"x","strData":[{"key":"u","values":["a"]}]})"},
        {"x://a=1=2", R"({"type":"x","intData":[{"key":"a","values":[1]}]})"},
        {"x://a=", R"({"type":"x","strData":[{"key":"a","values":[""]}]})"},
        {"x://a=1&&2",
         R"({"type":"x","intData":[{"key":"a","values":[1,2]}],"strData":[{"key":"a","values":[""]}]})"},
        {"x://n=2147483648", R"({"type":"x","doubleData":[{"key":"n","values":[2147483648]}]})"},
        {"x://n=-7", R"({"type":"x","intData":[{"key":"n","values":[-7]}]})"},
        {"x://n=+7", R"({"type":"x","intData":[{"key":"n","values":[7]}]})"},
        {"x://n=%207%20", R"({"type":"x","intData":[{"key":"n","values":[7]}]})"},
        {"x://n=1e3", R"({"type":"x","doubleData":[{"key":"n","values":[1000]}]})"},
        {"x://n=inf&nan&0x10",
         R"({"type":"x","strData":[{"key":"n","values":["inf","nan","0x10"]}]})"},
        {"x://p=%2F%26%3D&%zz&%4",
         R"({"type":"x","strData":[{"key":"p","values":["/&=","%zz","%4"]}]})"},
        {"x://s=%E4%BD%A0", R"({"type":"x","strData":[{"key":"s","values":["你"]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(Parsed(c.link), c.parsed);
    }
    // Null means there was nothing to parse, which differs from the exception for a malformed
    // segment.
    EXPECT_EQ(CommandController::ParseCommand(""), nullptr);
    EXPECT_EQ(CommandController::ParseCommand("://"), nullptr);
}

TEST(CommandLinkTest, SegmentsWithoutEqualsMakeTheLinkInvalid) {
    // A trailing or doubled slash leaves an empty segment, which has no "=" either.
    for (const char* link : {"x://a", "x://a=1/", "x://a=1//b=2", "HTTP://page"}) {
        SCOPED_TRACE(link);
        EXPECT_THROW(CommandController::ParseCommand(link), std::invalid_argument);
    }
}

class CommandLinkRunTest : public test::MainLoopFixture {};

TEST_F(CommandLinkRunTest, WebAddressesOpenAndOtherLinksRun) {
    auto& native = test::InstallFakeNative();
    test::ActionLog toasts(this, "toast.pop");
    auto& commands = CommandController::Instance();
    commands.ProcessCommand(std::string());
    commands.ProcessCommand(std::string("https://example.com/x"));
    commands.ProcessCommand(std::string("toast://content=hi"));
    // Uppercase HTTP is not opened as a web address; the call count below stays at one.
    EXPECT_NO_THROW(commands.ProcessCommand(std::string("HTTP://page")));  // invalid: skipped
    ASSERT_EQ(native.calls.size(), 1u);
    EXPECT_EQ(native.calls[0].Method, "openUrl");
    EXPECT_EQ(native.calls[0].Args.at(0), "https://example.com/x");
    EXPECT_EQ(toasts.Count(), 1u);
}

}  // namespace
}  // namespace dova
