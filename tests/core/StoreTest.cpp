/*
 * Covers how stores own paths, read values, form a tree and clean up after themselves. A store
 * other than the root looks at the first key of a path: if its own document holds that key the
 * read stays there, otherwise it goes to the root, which owns all paths. Typed reads fall back to
 * the caller's default when the value is missing or of an unsuitable kind.
 */
#include "core/Store.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/SingletonStore.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

class UserController : public SingletonStore<UserController> {
    // The private constructor leaves creation to the SingletonStore base, which needs this
    // friendship to reach it.
    friend class SingletonStore<UserController>;
    UserController() = default;
};

class StoreTest : public test::MainLoopFixture {
protected:
    Store& root = Store::Root();
};

// Turns a throw into its message so that a test can compare the wording. Exceptions not derived
// from std::exception pass through.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(StoreTest, RootOwnsEveryPathAndReadsAnIndexPathAsTheDefault) {
    EXPECT_TRUE(root.IsLocalPath("anything.at.all"));
    EXPECT_TRUE(root.IsLocalPath("[0].name"));
    // The root accepts an index as the first accessor, but finds no value there and returns the
    // default 7.
    EXPECT_EQ(root.GetInt("[0]", 7), 7);
}

TEST_F(StoreTest, AnIndexPathThroughAControllerRaises) {
    Store controller;
    // A controller decides ownership by the first key, and an index gives it none to look up, so
    // it raises instead of falling back to the default.
    EXPECT_EQ(ErrorOf([&] { (void)controller.GetInt("[0]", 7); }),
              "First accessor of path must be a object key , can not be an array index.");
    EXPECT_EQ(ErrorOf([&] { controller.AddLocalPath("[1].x"); }),
              std::string(Store::PATH_ERROR_MESSAGE));
    EXPECT_THROW((void)controller.GetInt(".bad"), std::runtime_error);
    EXPECT_THROW((void)root.GetInt(""), std::runtime_error);
}

TEST_F(StoreTest, AControllerWithAnEmptyDocumentReadsTheRoot) {
    root.Set("user.social.nickname", Value("雀神"));
    auto& users = UserController::Instance();
    // The controller has claimed no key, so the read passes to the root although the value was
    // never copied into the controller.
    EXPECT_EQ(users.GetString("user.social.nickname"), "雀神");
    EXPECT_EQ(root.GetString("user.social.nickname"), "雀神");
    EXPECT_EQ(&UserController::Instance(), &users);
    EXPECT_EQ(&UserController::Instantiate(), &users);
    EXPECT_EQ(users.Parent(), &root);
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST_F(StoreTest, AClaimedKeyIsReadFromTheClaimingStore) {
    root.Set("user.social.nickname", Value("root's"));
    Store controller;
    // Only the first key is claimed: "user.items" puts "user" with a null value into the document.
    // From then on paths below "user" stop at this store, so the nickname read gives the default
    // instead of the root's value.
    controller.AddLocalPath("user.items");
    ASSERT_TRUE(controller.GetData()->Contains("user"));
    EXPECT_TRUE(controller.GetData()->Get("user").IsNull());
    EXPECT_TRUE(controller.IsLocalPath("user.anything"));
    EXPECT_FALSE(controller.IsLocalPath("board"));
    EXPECT_EQ(controller.GetString("user.social.nickname", "default"), "default");
    EXPECT_EQ(root.GetString("user.social.nickname"), "root's");

    controller.SetLocal("user.level", Value(3));
    // Claiming a key that is already present keeps its value, so level is still 3.
    controller.AddLocalPath("user");
    EXPECT_EQ(controller.GetInt("user.level"), 3);
    // The root owns all paths already, so claiming one adds no entry to its document.
    root.AddLocalPath("other");
    EXPECT_FALSE(root.GetData()->Contains("other"));
}

TEST_F(StoreTest, TypedReadsConvertNumbersButNotText) {
    root.Set("board.state", Value(std::int64_t{30}));
    root.Set("board.text", Value("30"));
    EXPECT_EQ(root.GetInt("board.state"), 30);
    EXPECT_EQ(root.GetDouble("board.state"), 30.0);
    EXPECT_TRUE(root.GetBool("board.state"));
    // Text is not parsed as a number, so "30" gives the default -1; in the other direction the
    // number 30 is not turned into text.
    EXPECT_EQ(root.GetInt("board.text", -1), -1);
    EXPECT_EQ(root.GetLong("board.missing.deeper", 5), 5);
    EXPECT_EQ(root.GetString("board.state", "x"), "x");
    EXPECT_FALSE(root.GetString("board.missing").has_value());
}

TEST_F(StoreTest, ReadsReturnTheStoredContainerItself) {
    auto user = JsonObject::Create();
    root.Set("user", Value(user));
    int told = 0;
    root.Updated(this, "user", [&](Store*, ObserverCallbackEventArgs&) { ++told; });
    // The one call so far comes from the registration itself, which is why the count must still be
    // 1 after the change in place.
    ASSERT_EQ(told, 1);
    JsonObjectPtr read = root.GetJsonObject("user");
    EXPECT_EQ(read, user);
    read->Set("coins", Value(10));
    EXPECT_EQ(root.GetInt("user.coins"), 10);
    EXPECT_EQ(told, 1);  // a change in place tells nobody
    EXPECT_EQ(root.GetObject("user"), Value(user));
    EXPECT_EQ(root.GetArray("user"), nullptr);
}

TEST_F(StoreTest, AStoreCanNotBecomeItsOwnAncestor) {
    Store parent, child;
    child.SetParent(&parent);
    EXPECT_EQ(child.Parent(), &parent);
    // The child already hangs below parent, so this link would close a loop. A rejected call
    // leaves the old link in place, here the default parent root.
    EXPECT_THROW(parent.SetParent(&child), std::runtime_error);
    EXPECT_THROW(parent.SetParent(&parent), std::runtime_error);
    EXPECT_EQ(parent.Parent(), &root);
}

TEST_F(StoreTest, CreateMakesRegisteredStoreClassesByName) {
    Store::RegisterClass("PlainStore", [] { return std::make_unique<Store>(); });
    EXPECT_NE(Store::Create("PlainStore"), nullptr);
    EXPECT_EQ(Store::Create("NoSuchStore"), nullptr);
}

TEST_F(StoreTest, DestroyingAStoreRemovesWhatItRegisteredUpTheTree) {
    int calls = 0;
    {
        Store controller;
        // The controller is the registrant but the observers live in root. Its destructor must
        // remove both kinds, or root would keep callbacks for a dead store.
        root.Register(&controller, "ping", [&](Store*, ObserverCallbackEventArgs&) { ++calls; });
        root.Updated(&controller, "watched", [&](Store*, ObserverCallbackEventArgs&) { ++calls; });
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(root.Do("ping"));
    root.Set("watched", Value(1));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace dova
