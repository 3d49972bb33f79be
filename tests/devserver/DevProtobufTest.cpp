/*
 * Checks the protobuf encoder in two ways: its bytes are compared with stored reference files, and
 * schemas inferred from sample records are inspected field by field. The second test then feeds an
 * inferred schema back into the encoder, so inference and encoding are shown to fit together.
 */
#include "devserver/DevProtobuf.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

std::string Fixture(const std::string& name) {
    return test::ReadFile(std::string(DOVA_REPLAY_FIXTURES) + "/" + name);
}

// The stand-in writes byte for byte what npm pomelo-protobuf 0.4.0 writes from the same message.
TEST(DevProtobufTest, WritesWhatTheReferenceEncoderWrites) {
    auto schema = JsonLite::DeserializeObject(Fixture("replay-schema.json")).AsObject();
    for (const char* name : {"full", "minimal"}) {
        auto message = JsonLite::DeserializeObject(Fixture(std::string("replay-") + name + ".json")).AsObject();
        const Bytes bytes = DevProtobuf::Encode(schema, "recordData", message);
        // The whole output is compared, so a change in field order or number encoding fails even
        // if the message would still decode to the same values.
        EXPECT_EQ(std::string(AsText(bytes)), Fixture(std::string("replay-") + name + ".bin")) << name;
    }
    // An unknown root message name must throw; empty bytes would look like a valid empty message.
    EXPECT_THROW(DevProtobuf::Encode(schema, "nothing", JsonObject::Create()), std::invalid_argument);
}

TEST(DevProtobufTest, InferredSchemasCoverWhatOneKindOfValueCanHold) {
    // The two records differ on purpose. Inference has to merge them: cards occurs only in the
    // first, score only in the second, and both must end up in the schema of players.
    auto a = JsonLite::DeserializeObject(R"({"state": 20, "ok": true, "rate": 1, "name": "东",
        "players": [{"uid": 1, "cards": [11, 12]}], "grid": [[1]], "mixed": 1, "none": null,
        "empty": [], "commons": {"dice": [3, 4]}})").AsObject();
    auto b = JsonLite::DeserializeObject(R"({"state": 30, "rate": 0.5, "mixed": "x",
        "players": [{"uid": 2, "score": -4}]})").AsObject();
    auto schema = DevProtobuf::InferSchema("recordData", "records", {a, b});
    // Nested message types sit under __messages and are named m_ plus the field name, so the
    // element type of records is m_records.
    const Value record(JsonUtil::GetJsonObject(Value(schema), "recordData.__messages.m_records"));
    EXPECT_EQ(JsonUtil::GetString(record, "state.type"), "sInt32");
    EXPECT_EQ(JsonUtil::GetString(record, "ok.type"), "uInt32");
    // rate is 1 in one record and 0.5 in the other, so the type must widen to double; an integer
    // type would lose the half.
    EXPECT_EQ(JsonUtil::GetString(record, "rate.type"), "double");
    EXPECT_EQ(JsonUtil::GetString(record, "name.type"), "string");
    EXPECT_EQ(JsonUtil::GetString(record, "players.option"), "repeated");
    EXPECT_EQ(JsonUtil::GetString(record, "__messages.m_players.cards.type"), "sInt32");
    EXPECT_EQ(JsonUtil::GetString(record, "__messages.m_players.score.type"), "sInt32");
    EXPECT_EQ(JsonUtil::GetString(record, "__messages.m_commons.dice.option"), "repeated");
    // No single type fits these: grid nests an array in an array, mixed is a number and then a
    // string, none is only ever null, and empty has no element to judge by. They are left out of
    // the schema.
    for (const char* left : {"grid", "mixed", "none", "empty"})
        EXPECT_FALSE(JsonUtil::Exists(record, left)) << left;
    // __tags maps a tag number back to its field name; state is the first field seen and takes tag
    // 1.
    EXPECT_EQ(JsonUtil::GetString(record, "__tags.1"), "state");

    auto replay = JsonObject::Create();
    // The records still carry the fields the schema left out, so encoding must cope with them
    // instead of failing.
    replay->Set("records", JsonArray::Create({Value(a), Value(b)}));
    EXPECT_FALSE(DevProtobuf::Encode(schema, "recordData", replay).empty());
}

}  // namespace
}  // namespace dova
