// Byte-for-byte comparison of our package and message codec with the reference codec of the
// npm package "pomelo-protocol".
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "json/JsonLite.h"
#include "net/protocol/PomeloMessage.h"
#include "net/protocol/PomeloPackage.h"
#include "tests/interop/ChildProcess.h"
#include "tests/interop/InteropPeers.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

// Encodes a table of messages and packages with our codec, passes the cases and our bytes to a
// node script as JSON, and compares the script's bytes and decoded fields with ours. Results are
// matched by position, messages first and packages after them, so all lists must keep that order.
// Bytes travel as hex, two lower-case digits each with the high half first (0x2f gives "2f"),
// because JSON text cannot carry raw bytes.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// A case with `Code` leaves `Route` empty; the test then makes up a route name and registers it
// under that code.
struct MessageCase {
    MessageType Type;
    std::uint32_t Id;
    std::string Route;
    std::optional<std::uint16_t> Code;  // compressed route
    std::string Body;
};

// An absent `Body` is encoded as an empty one, but goes to the script as a default Value rather
// than as text.
struct PackageCase {
    PackageType Type;
    std::optional<std::string> Body;
};

std::vector<MessageCase> MessageTable() {
    // Several cases sit on edges of the wire format: a route of 255 bytes, the most a one-byte
    // length can state; codes 255 and 256, on either side of a byte boundary, and 65535, the
    // largest 16-bit code; and a body of 70002 bytes, whose length no longer fits in two bytes.
    std::vector<MessageCase> table = {
        {MessageType::Request, 1, "connector.entryHandler.entry", {}, R"({"name":"dova"})"},
        {MessageType::Request, 2, "", {}, "{}"},
        {MessageType::Request, 3, std::string(255, 'r'), {}, "{}"},
        {MessageType::Request, 4, "房间.进入", {}, R"({"t":"麻将 🀄"})"},
        {MessageType::Request, 5, "a.b", {}, ""},
        {MessageType::Request, 6, "", 1, "{}"},
        {MessageType::Request, 7, "", 255, "{}"},
        {MessageType::Request, 8, "", 256, "{}"},
        {MessageType::Request, 9, "", 65535, R"({"identity":-2147483648})"},
        {MessageType::Notify, 0, "connector.entryHandler.note", {}, "{}"},
        {MessageType::Notify, 0, "", 0x0203, R"({"a":[1,2.5,"x",null,true]})"},
        {MessageType::Response, 1, "", {}, R"({"code":200})"},
        {MessageType::Response, 300, "", {}, R"({"code":500,"msg":"\"quoted\"\n"})"},
        {MessageType::Push, 0, "onCommands", {}, R"({"cmds":[]})"},
        {MessageType::Push, 0, "", 7, R"({"ip":"127.0.0.1","port":3010,"tag":"t"})"},
        {MessageType::Push, 0, "onGameRoomAction", {}, std::string(70000, ' ') + "{}"},
    };
    // Message ids around every base-128 group boundary, up to the largest id the reference
    // decoder reads back.
    for (std::uint32_t id :
         {127u, 128u, 16383u, 16384u, 2097151u, 2097152u, 268435455u, 268435456u, 2147483647u}) {
        // Each base-128 group holds 7 bits, so 127 takes one byte and 128 takes two, while
        // 268435456 is the first id to need five.
        table.push_back({MessageType::Request, id, "lobby.handler.getServerDateTime", {}, "{}"});
        table.push_back({MessageType::Response, id, "", {}, "{}"});
    }
    return table;
}

// The Data body is 0x10203 (66051) bytes long, so its three length bytes are 1, 2 and 3, and any
// mix-up in their order shows.
std::vector<PackageCase> PackageTable() {
    return {
        {PackageType::Handshake, R"({"sys":{"type":"dova-cpp","version":"0.1.0"},"user":{}})"},
        {PackageType::HandshakeAck, std::nullopt},
        {PackageType::Heartbeat, std::nullopt},
        {PackageType::Kick, R"({"reason":"维护"})"},
        {PackageType::Data, std::string(0x10203, 'd')},
    };
}

class PomeloCodecCrossCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto missing = test::InteropPeers::MissingReason("pomelo-protocol");
        if (!missing.empty()) GTEST_SKIP() << missing;
    }
};

TEST_F(PomeloCodecCrossCheckTest, ReferenceCodecAgreesByteForByte) {
    const auto messages = MessageTable();
    const auto packages = PackageTable();
    auto table = JsonArray::Create();
    std::vector<std::string> ours;
    for (const auto& c : messages) {
        // A new dictionary for each case keeps a route registered by one from compressing the
        // route of another.
        RouteDictionary dict;
        PomeloMessage m;
        m.Type = c.Type;
        m.Id = c.Id;
        m.Route = c.Route;
        m.Body = c.Body;
        if (c.Code) {
            // Code 256 gives the route "compressed.256". The name serves only as the key to the
            // code, so the script is told the code and not the name.
            m.Route = "compressed." + std::to_string(*c.Code);
            ASSERT_TRUE(dict.Add(m.Route, *c.Code));
        }
        auto encoded = PomeloMessage::Encode(m, &dict);
        ASSERT_TRUE(encoded) << encoded.Error();
        // Messages are wrapped in a Data package, so the comparison covers the package header as
        // well.
        auto wire = PomeloPackage::Encode(PackageType::Data, encoded.Value());
        ASSERT_TRUE(wire);
        ours.push_back(wire.Value());
        auto entry = JsonObject::Create();
        entry->Set("type", static_cast<std::int64_t>(c.Type));
        entry->Set("id", static_cast<std::int64_t>(c.Id));
        if (c.Code) {
            entry->Set("code", static_cast<std::int64_t>(*c.Code));
        } else {
            entry->Set("route", c.Route);
        }
        entry->Set("body", c.Body);
        entry->Set("ours", Hex(wire.Value()));
        table->Add(entry);
    }
    for (const auto& c : packages) {
        auto wire = PomeloPackage::Encode(c.Type, c.Body.value_or(""));
        ASSERT_TRUE(wire);
        ours.push_back(wire.Value());
        auto entry = JsonObject::Create();
        entry->Set("package", static_cast<std::int64_t>(c.Type));
        entry->Set("body", c.Body ? Value(*c.Body) : Value());
        entry->Set("ours", Hex(wire.Value()));
        table->Add(entry);
    }

    const auto dir = test::MakeTempDir("codec-check");
    { std::ofstream(dir / "table.json", std::ios::binary) << JsonLite::SerializeObject(table); }
    // The script resolves "pomelo-protocol" through NODE_PATH.
    const std::string nodePath = (test::InteropPeers::NpmDir() / "node_modules").string();
    // The child inherits this process's environment, so the variable has to be set before Run.
    setenv("NODE_PATH", nodePath.c_str(), 1);
    std::string output;
    const int code =
        test::ChildProcess::Run({test::InteropPeers::Node().string(),
                                 (test::InteropPeers::SourceDir() / "codec-check.js").string(),
                                 (dir / "table.json").string()},
                                dir, output);
    // Run keeps stderr in a file of its own, so `output` holds nothing but the script's stdout and
    // can be parsed as JSON.
    ASSERT_EQ(code, 0) << test::ReadFile(dir / "run-errors.txt");
    Value parsed;
    ASSERT_TRUE(JsonLite::TryDeserializeObject(output, parsed)) << output.substr(0, 400);
    auto results = parsed.AsArray();
    ASSERT_TRUE(results);
    // Checked before any indexing: 16 listed messages, 18 from the id loop and 5 packages make 39
    // results.
    ASSERT_EQ(results->Count(), messages.size() + packages.size());

    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto& c = messages[i];
        const auto* r = (*results)[i].ObjectPtr();
        SCOPED_TRACE("message case " + std::to_string(i));
        EXPECT_EQ(r->Get("wire"), Value(Hex(ours[i])));
        const auto* d = r->Get("decoded").ObjectPtr();
        // 4 is the Data package type that wraps each message.
        EXPECT_EQ(d->Get("packageType"), Value(std::int64_t{4}));
        EXPECT_EQ(d->Get("type"), Value(static_cast<std::int64_t>(c.Type)));
        EXPECT_EQ(d->Get("body"), Value(c.Body));
        // Ids and routes are compared only for the message types that carry them on the wire.
        if (PomeloMessage::HasId(c.Type)) {
            EXPECT_EQ(d->Get("id"), Value(static_cast<std::int64_t>(c.Id)));
        }
        if (PomeloMessage::HasRoute(c.Type)) {
            // The reference decoder gives the flag as a number, and `route` as the numeric code
            // when compressed or as text when not.
            EXPECT_EQ(d->Get("compressRoute"), Value(std::int64_t{c.Code ? 1 : 0}));
            EXPECT_EQ(d->Get("route"),
                      c.Code ? Value(static_cast<std::int64_t>(*c.Code)) : Value(c.Route));
        }
    }
    for (std::size_t k = 0; k < packages.size(); ++k) {
        // Package results follow the messages: with 34 messages, package 0 is result 34.
        const std::size_t i = messages.size() + k;
        const auto* r = (*results)[i].ObjectPtr();
        SCOPED_TRACE("package case " + std::to_string(k));
        EXPECT_EQ(r->Get("wire"), Value(Hex(ours[i])));
        const auto* d = r->Get("decoded").ObjectPtr();
        EXPECT_EQ(d->Get("type"), Value(static_cast<std::int64_t>(packages[k].Type)));
        // A package without a body has to come back with empty text, not null.
        EXPECT_EQ(d->Get("body"), Value(packages[k].Body.value_or("")));
    }
}

}  // namespace
}  // namespace dova
