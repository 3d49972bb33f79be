/*
 * Pins down how updates change store documents and which observers hear about them. An update
 * document is applied whole first; then the changed paths are matched against the observed keys
 * and each matching key is told once with its current value. A key matches when it begins with the
 * text of a changed path or is that path's direct parent. Tests register through Watch, perform an
 * update and compare the told list, so the order of calls counts as much as their content. The
 * exact document checks need a root that starts empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Store.h"
#include "json/JsonLite.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class StoreUpdateTest : public test::MainLoopFixture {
protected:
    Store& root = Store::Root();
    /// "key=value" for every call after the first, in call order.
    std::vector<std::string> told;

    // Registers an observer that logs to told. Updated calls it at once with the current value, so
    // the first call is swallowed; the flag is captured by copy, which gives each registration its
    // own. A null store means root.
    void Watch(const std::string& path, Store* through = nullptr, std::int32_t priority = 0) {
        bool first = true;
        (through ? *through : root)
            .Updated(
                this, path,
                [this, path, first](Store*, ObserverCallbackEventArgs& e) mutable {
                    if (first) {
                        first = false;
                        return;
                    }
                    told.push_back(path + "=" + JsonLite::SerializeObject(e.Context));
                },
                priority);
    }

    static JsonObjectPtr Json(const char* text) {
        return JsonLite::DeserializeObject(text).AsObject();
    }
    static JsonArrayPtr JsonList(const char* text) {
        return JsonLite::DeserializeObject(text).AsArray();
    }
    std::string Document() const { return JsonLite::SerializeObject(Value(root.GetData())); }
};

TEST_F(StoreUpdateTest, SetCreatesContainersReportsTheHighestAndTellsKeysBelowIt) {
    for (const char* path : {"user", "user.social.nickname", "user.social", "username", "board"}) {
        Watch(path);
    }
    // The write creates "user" and "social" on the way, so the changed path is the highest new
    // one, "user". All keys beginning with that text are told, including "username", whose value
    // is null; "board" is not.
    root.Set("user.social.nickname", Value("a"));
    EXPECT_EQ(Document(), R"({"user":{"social":{"nickname":"a"}}})");
    EXPECT_EQ(told, (std::vector<std::string>{
                        R"(user={"social":{"nickname":"a"}})", R"(user.social.nickname="a")",
                        R"(user.social={"nickname":"a"})", R"(username=null)"}));
}

TEST_F(StoreUpdateTest, EqualValuesChangeNothingButAnotherNumberKindDoes) {
    root.Set("name", Value("x"));
    root.Set("count", Value(std::int64_t{5}));
    Watch("name");
    Watch("count");
    root.Set("name", Value("x"));
    root.Set("count", Value(std::int64_t{5}));
    EXPECT_TRUE(told.empty());
    // The number is still 5 but its kind goes from Int64 to Int32, and that counts as a change
    // although both print the same.
    root.Set("count", Value(std::int32_t{5}));
    EXPECT_EQ(told, (std::vector<std::string>{"count=5"}));
    EXPECT_EQ(root.GetObject("count").Kind(), ValueKind::Int32);
}

TEST_F(StoreUpdateTest, NullOnAMissingPathDoesNothingOnAPresentOneStoresNull) {
    Watch("a");
    // Storing null at a missing path must not create the container "a" either.
    root.Set("a.b", Value());
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(root.GetData()->Contains("a"));
    root.Set("a", Value(1));
    told.clear();
    // On an existing key null is a real value: it replaces 1, is reported, and leaves the key in
    // the document.
    root.Set("a", Value());
    EXPECT_EQ(told, (std::vector<std::string>{"a=null"}));
    EXPECT_TRUE(root.GetData()->Contains("a"));
}

TEST_F(StoreUpdateTest, WritingBackTheSameObjectTellsNobody) {
    root.Set("user", Value(Json(R"({"coins":1})")));
    Watch("user");
    auto user = root.GetJsonObject("user");
    user->Set("coins", Value(2));
    // The stored object and the one written back are the same, so no difference is found and the
    // earlier change to coins goes unreported. Code that edits a container in place cannot
    // announce it this way.
    root.Set("user", Value(user));
    EXPECT_TRUE(told.empty());
}

TEST_F(StoreUpdateTest, IncrementsByZeroOrNullChangeNothing) {
    Watch("score");
    root.Inc("score", Value(0));
    root.Inc("score", Value());
    EXPECT_TRUE(told.empty());
    // A missing number counts as zero, so the first increment gives 3 and the second 5. The two
    // integer kinds may be mixed.
    root.Inc("score", Value(3));
    root.Inc("score", Value(std::int64_t{2}));
    EXPECT_EQ(told, (std::vector<std::string>{"score=3", "score=5"}));
    // Text and objects cannot be added. The error is raised before the stored value is touched, so
    // score remains 5.
    EXPECT_THROW(root.Inc("score", Value("lots")), std::runtime_error);
    EXPECT_THROW(root.Inc("score", Value(JsonObject::Create())), std::runtime_error);
    EXPECT_EQ(root.GetInt("score"), 5);
}

TEST_F(StoreUpdateTest, UnsetOfAnItemReportsEveryPositionFromItOn) {
    root.Set("board.players", Value(JsonList(R"(["p0","p1","p2","p3"])")));
    for (const char* path :
         {"board.players", "board.players[0]", "board.players[1]", "board.players[3]", "board"}) {
        Watch(path);
    }
    // Removing index 1 moves the later items down, so positions 1 to 3 all change: [1] now holds
    // "p2" and [3] is gone. Position 0 did not change, and "board" is a grandparent, so neither is
    // told.
    root.Unset("board.players[1]");
    EXPECT_EQ(root.GetArray("board.players")->Count(), 3u);
    EXPECT_EQ(told,
              (std::vector<std::string>{R"(board.players=["p0","p2","p3"])",
                                        R"(board.players[1]="p2")", R"(board.players[3]=null)"}));
}

TEST_F(StoreUpdateTest, OneDocumentRemovingTwoItemsNamesThemAsTheyWere) {
    root.Set("list", Value(JsonList(R"([0,1,2,3,4])")));
    Watch("list[0]");
    Watch("list[4]");
    // Both indexes refer to the list before the update. Removing items 1 and 3 of [0,1,2,3,4]
    // leaves [0,2,4]; taking them one after the other with shifted positions would remove 4
    // instead of 3.
    root.Unset(Json(R"({"list[1]":null,"list[3]":null})"));
    EXPECT_EQ(JsonLite::SerializeObject(root.GetObject("list")), "[0,2,4]");
    EXPECT_EQ(told, (std::vector<std::string>{"list[4]=null"}));
}

TEST_F(StoreUpdateTest, UnsetOfNothingReportsNothing) {
    root.Set("list", Value(JsonList("[1,2]")));
    root.Set("obj", Value(Json(R"({"a":1})")));
    Watch("list");
    Watch("obj");
    // An index past the end, an index into an object, a missing key and a missing container are
    // all accepted silently, without creating or reporting anything.
    root.Unset("list[5]");
    root.Unset("obj[0]");
    root.Unset("obj.missing");
    root.Unset("missing[0]");
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Document(), R"({"list":[1,2],"obj":{"a":1}})");
    // A real removal is reported to the direct parent, which now reads as an empty object.
    root.Unset("obj.a");
    EXPECT_EQ(told, (std::vector<std::string>{"obj={}"}));
}

TEST_F(StoreUpdateTest, RemovingAnItemWithoutParentRaises) {
    // A bare index names no list to remove from, so this raises rather than being ignored like the
    // misses inside a document.
    EXPECT_THROW(root.Unset("[0]"), std::runtime_error);
}

TEST_F(StoreUpdateTest, MergeSetsLeavesOnly) {
    root.Set("user.a.keep", Value(std::int64_t{1}));
    Watch("user.a.b");
    Watch("user.a.keep");
    // Merge walks down to the leaves and sets each one, so existing siblings survive. The value
    // for "keep" equals the stored Int64 1 and is therefore not told, while "b" is new and is.
    root.Merge(Json(R"({"a":{"b":1,"c":2,"keep":1}})"), "user");
    EXPECT_EQ(Document(), R"({"user":{"a":{"keep":1,"b":1,"c":2}}})");
    EXPECT_EQ(told, (std::vector<std::string>{"user.a.b=1"}));
    told.clear();
    // Empty objects have no leaves, so there is nothing to set and "a" is not replaced by {}.
    root.Merge(JsonObject::Create(), "user");
    root.Merge(Json(R"({"a":{}})"), "user");
    EXPECT_TRUE(told.empty());
    root.Set("user.list", Value(JsonList("[1,2,3]")));
    // Arrays are merged by position: the one item overwrites index 0 and the rest of the list
    // stays.
    root.Merge(Json(R"({"list":[9]})"), "user");
    EXPECT_EQ(JsonLite::SerializeObject(root.GetObject("user.list")), "[9,2,3]");
}

TEST_F(StoreUpdateTest, ArrayContextsNeedAPrefix) {
    // Items of an array context take their path from the prefix plus their index, such as
    // "board.players[0]". With an empty prefix there would be no key to start from, hence the
    // error below.
    root.Set(JsonList(R"(["x","y"])"), "board.players");
    EXPECT_EQ(Document(), R"({"board":{"players":["x","y"]}})");
    try {
        root.Set(JsonList(R"(["x"])"), "");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Prefix path can not be empty when update context is JsonArray.");
    }
}

TEST_F(StoreUpdateTest, DocumentErrorsCarryTheirMessages) {
    struct Case {
        const char* document;
        const char* message;
    };
    for (auto [document, message] : {
             Case{R"({"$set":5})", "Context type must be JsonObject or JsonArray!!!"},
             Case{R"({"$push":{"a":1}})", "Do not support the type \"$push\"."},
         }) {
        try {
            root.Update(Json(document));
            // ADD_FAILURE records the problem and goes on, so the remaining cases still run.
            ADD_FAILURE() << document;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST_F(StoreUpdateTest, AFailingUpdateKeepsWhatItAppliedAndTellsNobody) {
    Watch("a");
    // The $set part is applied before $inc fails on the text "x". Nothing is rolled back, so "a"
    // stays 1, but observers are told only after a complete update and therefore hear nothing.
    // Callers that catch the error must expect a partly changed document.
    EXPECT_THROW(root.Update(Json(R"({"$set":{"a":1},"$inc":{"b":"x"}})")), std::runtime_error);
    EXPECT_EQ(root.GetInt("a"), 1);
    EXPECT_TRUE(told.empty());
}

TEST_F(StoreUpdateTest, TextPrefixTellsLookalikesButNotGrandparents) {
    root.Set("board.players", Value(JsonList(R"([{},{},{}])")));
    Watch("user.nameColor");
    Watch("board.players");
    Watch("board.players[2]");
    Watch("board.players[10]");
    // Matching compares text, not path segments, so "user.nameColor" is told because it begins
    // with "user.name".
    root.Set("user.name", Value("x"));
    EXPECT_EQ(told, (std::vector<std::string>{R"(user.nameColor=null)"}));
    told.clear();
    // The closing bracket is part of the compared text, so "board.players[1]" does not match
    // "board.players[10]". The list is told as the direct parent.
    root.Set("board.players[1]", Value(1));
    EXPECT_EQ(told, (std::vector<std::string>{R"(board.players=[{},1,{}])"}));
    told.clear();
    // The direct parent of the changed path is the item, not the list, so "board.players" stays
    // silent.
    root.Set("board.players[2].sex", Value(1));
    EXPECT_EQ(told, (std::vector<std::string>{R"(board.players[2]={"sex":1})"}));
}

TEST_F(StoreUpdateTest, EachObservedKeyIsToldOncePerUpdate) {
    Watch("user");
    Watch("user.a");
    Watch("user.b");
    // Three paths change below "user", yet it is told once and already shows all three values.
    root.Set(Json(R"({"a":1,"b":2,"c":3})"), "user");
    EXPECT_EQ(told,
              (std::vector<std::string>{R"(user={"a":1,"b":2,"c":3})", "user.a=1", "user.b=2"}));
    told.clear();
    root.Set(Json(R"({"a":5,"b":6})"), "user");
    // Both changed paths match "user" as their parent; it is still told once.
    EXPECT_EQ(told,
              (std::vector<std::string>{R"(user={"a":5,"b":6,"c":3})", "user.a=5", "user.b=6"}));
}

TEST_F(StoreUpdateTest, AMixedDocumentIsAppliedWholeThenEachPathIsToldOnce) {
    root.Set("user", Value(Json(R"({"coins":1,"name":"a","bag":[1,2,3]})")));
    for (const char* path : {"user", "user.coins", "user.name", "user.bag", "user.bag[2]",
                             "user.level", "user.extra.x"}) {
        Watch(path);
    }
    std::vector<std::string> seenDuring;
    root.Updated(this, "user.coins", [&](Store*, ObserverCallbackEventArgs&) {
        seenDuring.push_back(JsonLite::SerializeObject(root.GetObject("user")));
    });
    // Drops the entry made when the observer was registered, leaving just calls caused by the
    // update below.
    seenDuring.clear();
    // Four operators in one document: coins becomes 1+4=5, name goes away, bag loses its first
    // item and becomes [2,3], level is set to 2, and the merge creates extra.x. The prefix "user"
    // applies to the paths inside each operator.
    root.Update(Json(R"({"$inc":{"coins":4},"$unset":{"name":null,"bag[0]":null},)"
                     R"("$set":{"level":2},"$merge":{"extra":{"x":1}}})"),
                "user");
    EXPECT_EQ(JsonLite::SerializeObject(root.GetObject("user")),
              R"({"coins":5,"bag":[2,3],"level":2,"extra":{"x":1}})");
    // Every observer saw the whole document applied, and each key was told once.
    EXPECT_EQ(seenDuring,
              (std::vector<std::string>{R"({"coins":5,"bag":[2,3],"level":2,"extra":{"x":1}})"}));
    std::map<std::string, int> counts;
    // Cuts each line at the first '=' to count calls by key, because this test checks how often
    // keys are told and not their order.
    for (const auto& line : told) ++counts[line.substr(0, line.find('='))];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"user", 1},
                                                  {"user.bag", 1},
                                                  {"user.bag[2]", 1},
                                                  {"user.coins", 1},
                                                  {"user.extra.x", 1},
                                                  {"user.level", 1},
                                                  {"user.name", 1}}));
}

TEST_F(StoreUpdateTest, AnObserverIsCalledAtOnceWithTheCurrentValue) {
    std::vector<std::string> seen;
    // Registering on a missing path is allowed; the immediate call then carries a null context.
    root.Updated(this, "missing", [&](Store* sender, ObserverCallbackEventArgs& e) {
        EXPECT_EQ(sender, &root);
        EXPECT_EQ(e.Key, "missing");
        seen.push_back(JsonLite::SerializeObject(e.Context));
    });
    root.Set("present", Value("here"));
    root.Updated(this, "present", [&](Store*, ObserverCallbackEventArgs& e) {
        seen.push_back(JsonLite::SerializeObject(e.Context));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"null", R"("here")"}));
}

TEST_F(StoreUpdateTest, ANestedWriteNotifiesBeforeTheOuterUpdateGoesOn) {
    std::vector<std::string> order;
    bool armed = false;
    root.Updated(
        this, "a",
        [&](Store*, ObserverCallbackEventArgs&) {
            // The flag ignores the immediate calls made during registration, so nothing is logged
            // or written until the real update.
            if (!armed) return;
            order.push_back("a first");
            root.Set("b", Value(1));
        },
        1);
    root.Updated(this, "a", [&](Store*, ObserverCallbackEventArgs&) {
        if (armed) order.push_back("a second sees b=" + std::to_string(root.GetInt("b")));
    });
    root.Updated(this, "b", [&](Store*, ObserverCallbackEventArgs&) {
        if (armed) order.push_back("b");
    });
    armed = true;
    // The nested Set of "b" runs its own notification to the end inside the first observer. That
    // is why "b" is logged before the second observer of "a", which already reads the new value 1.
    root.Set("a", Value(1));
    EXPECT_EQ(order, (std::vector<std::string>{"a first", "b", "a second sees b=1"}));
}

TEST_F(StoreUpdateTest, ChangedPathsAreToldShortestFirstKeysInRegistrationOrder) {
    Watch("z.deep.er");
    Watch("a");
    Watch("z");
    root.Set(Json(R"({"z.deep.er":1,"a":2})"));
    // "z" (the created container) and "a" have one length and keep document order; under "z"
    // the keys go in registration order.
    EXPECT_EQ(told, (std::vector<std::string>{"z.deep.er=1", R"(z={"deep":{"er":1}})", "a=2"}));
}

TEST_F(StoreUpdateTest, AStepWisePathObserverDelaysTheNextObserverOfItsKey) {
    std::vector<std::string> order;
    bool armed = false;
    root.UpdatedCoroutineCallback(
        this, "a",
        [&](Store*, ObserverCallbackEventArgs&) -> Task {
            // Ending at once while unarmed keeps the registration call from waiting for frames.
            if (!armed) co_return;
            order.push_back("step-wise begins");
            co_await WaitForFrames(2);
            order.push_back("step-wise ends");
        },
        1);
    root.Updated(this, "a", [&](Store*, ObserverCallbackEventArgs&) {
        if (armed) order.push_back("plain");
    });
    armed = true;
    // Set returns while the first observer is suspended. The lower priority observer of the same
    // key is held until the coroutine ends, two frames later, so callers cannot count on all
    // observers having run when Set returns.
    root.Set("a", Value(1));
    EXPECT_EQ(order, (std::vector<std::string>{"step-wise begins"}));
    RunFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"step-wise begins", "step-wise ends", "plain"}));
}

TEST_F(StoreUpdateTest, PathsAreAppliedAndObservedAtTheirOwner) {
    Store controller;
    // SetLocal writes to the controller's own document and so claims the key "local", which root
    // never sees.
    controller.SetLocal("local.x", Value(1));
    EXPECT_FALSE(root.GetData()->Contains("local"));
    EXPECT_EQ(controller.GetInt("local.x"), 1);
    Watch("local.x", &controller);
    Watch("shared");
    // One document is split by owner: "local.x" is applied in the controller, while the unclaimed
    // "shared" goes up to root. Both observers are told, each at the store owning its path.
    controller.Set(Json(R"({"local.x":2,"shared":3})"));
    EXPECT_EQ(JsonLite::SerializeObject(Value(controller.GetData())), R"({"local":{"x":2}})");
    EXPECT_EQ(root.GetInt("shared"), 3);
    EXPECT_EQ(told, (std::vector<std::string>{"local.x=2", "shared=3"}));
}

TEST_F(StoreUpdateTest, ToAddPrefixPathLeavesTheCallersDocumentAlone) {
    auto document = Json(R"({"$set":{"a":1},"$unset":{"b":null}})");
    // The prefix goes onto the paths inside each operator, not onto the operator names, and into a
    // new document. Update with a prefix must keep the same promise, so a caller can reuse one
    // document with several prefixes.
    auto rewritten = Store::ToAddPrefixPath(document, "p");
    EXPECT_EQ(JsonLite::SerializeObject(Value(rewritten)),
              R"({"$set":{"p.a":1},"$unset":{"p.b":null}})");
    EXPECT_EQ(JsonLite::SerializeObject(Value(document)),
              R"({"$set":{"a":1},"$unset":{"b":null}})");
    root.Update(document, "p");
    EXPECT_EQ(JsonLite::SerializeObject(Value(document)),
              R"({"$set":{"a":1},"$unset":{"b":null}})");
}

}  // namespace
}  // namespace dova
