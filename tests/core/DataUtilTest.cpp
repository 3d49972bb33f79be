#include "core/DataUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/sdl/ImageCodec.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

TEST(DataUtilTest, IdentityCounterSkipsZeroAndWrapsToNegatives) {
    struct Case {
        std::int32_t counter;
        std::int32_t identity;
        std::int32_t next;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 2},
                                           {1, 1, 2},
                                           {41, 41, 42},
                                           {INT32_MAX, INT32_MAX, INT32_MIN},
                                           {INT32_MIN, INT32_MIN, INT32_MIN + 1},
                                           {-1, -1, 1}}) {
        SCOPED_TRACE(c.counter);
        DataUtil::IdentityStep step = DataUtil::StepIdentity(c.counter);
        EXPECT_EQ(step.identity, c.identity);
        EXPECT_EQ(step.next, c.next);
    }
}

TEST(DataUtilTest, IdentitiesAreDistinctAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<std::int32_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kEach; ++i) drawn[t].push_back(DataUtil::GenerateIdentity());
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<std::int32_t> all;
    for (const auto& list : drawn) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(std::count(all.begin(), all.end(), 0), 0);
    // Each thread sees its own identities in increasing order (no wrap in this range).
    for (const auto& list : drawn) EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

TEST(DataUtilTest, StringHashFoldsCodeUnitsLastToFirst) {
    EXPECT_EQ(DataUtil::GetStringHash(""), 5381u);
    EXPECT_EQ(DataUtil::GetStringHash("a"), 177604u);
    EXPECT_EQ(DataUtil::GetStringHash("ab"), (((5381u * 33u) ^ 'b') * 33u) ^ 'a');
    EXPECT_NE(DataUtil::GetStringHash("ab"), DataUtil::GetStringHash("ba"));
    // Non-ASCII text hashes its UTF-16 code units: U+4E2D, then a surrogate pair for U+1F600.
    EXPECT_EQ(DataUtil::GetStringHash("\u4e2d"), (5381u * 33u) ^ 0x4E2Du);
    std::uint32_t pair = ((5381u * 33u) ^ 0xDE00u) * 33u ^ 0xD83Du;
    EXPECT_EQ(DataUtil::GetStringHash("\U0001F600"), pair);
    // Wraps in 32 bits without trouble on long text.
    EXPECT_EQ(DataUtil::GetStringHash(std::string(1000, 'z')),
              DataUtil::GetStringHash(std::string(1000, 'z')));
}

enum class Kind : std::int16_t { A };
enum class Letter : char { A };
struct Plain {};

TEST(DataUtilTest, IsNumericAcceptsNumbersOnly) {
    EXPECT_TRUE(DataUtil::IsNumeric(Value(3)));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(Kind::A)));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(std::uint64_t{3})));
    EXPECT_TRUE(DataUtil::IsNumeric(Value(2.5f)));
    EXPECT_FALSE(DataUtil::IsNumeric(Value("12")));
    EXPECT_FALSE(DataUtil::IsNumeric(Value(true)));
    EXPECT_FALSE(DataUtil::IsNumeric(Value()));
    EXPECT_FALSE(DataUtil::IsNumeric(Value(JsonObject::Create())));

    static_assert(DataUtil::IsNumericType<std::int8_t>());
    static_assert(DataUtil::IsNumericType<std::uint16_t>());
    static_assert(DataUtil::IsNumericType<const std::int64_t>());
    static_assert(DataUtil::IsNumericType<double>());
    static_assert(DataUtil::IsNumericType<Kind>());
    static_assert(!DataUtil::IsNumericType<Letter>());
    static_assert(!DataUtil::IsNumericType<bool>());
    static_assert(!DataUtil::IsNumericType<char>());
    static_assert(!DataUtil::IsNumericType<char16_t>());
    static_assert(!DataUtil::IsNumericType<std::string>());
    static_assert(!DataUtil::IsNumericType<Plain>());
}

TEST(DataUtilTest, IsUrlAcceptsAbsoluteHttpAddressesOnly) {
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{"https://example.com/a?b=1#c", true},
                                           {"http://example.com", true},
                                           {"HTTP://Example.com:8080/x", true},
                                           {"http://user:pw@host/x", true},
                                           {"http://[::1]:80/", true},
                                           {"http://127.0.0.1:3010", true},
                                           {"ftp://example.com/file", false},
                                           {"/relative/path", false},
                                           {"example.com", false},
                                           {"lobby.command.link", false},
                                           {"", false},
                                           {"http://", false},
                                           {"http:///path", false},
                                           {"http://:80/", false},
                                           {"http://host:port/", false},
                                           {"http://host:65536/", false},
                                           {"http://exa mple.com", false},
                                           {"http://[::1/", false},
                                           {"https:example.com", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataUtil::IsUrl(c.text), c.expected);
    }
}

namespace fs = std::filesystem;

// Runs a test in the time zone of China (UTC+8, no daylight saving).
class ShanghaiTime {
public:
    ShanghaiTime() {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
    ~ShanghaiTime() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(DataUtilTest, FormatNumberOneArgument) {
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-9999, "-9999"},
        {10000, "1万"},
        {10001, "1万"},
        {12345, "1.2万"},
        {99999, "9.9万"},
        {999999, "99.9万"},
        {1000000, "100万"},
        {12345678, "1234万"},
        {99999999, "9999万"},
        {100000000, "1亿"},
        {123456789, "1.234亿"},
        {-12345, "-1.2万"},
        {-123456789, "-1.234亿"},
        {5000000000, "50亿"},
        {INT64_MAX, "92233720368.547亿"},
        {INT64_MIN, "-92233720368.547亿"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataUtil::FormatNumber(c.value), c.text) << c.value;
}

TEST(DataUtilTest, FormatNumberWithDecimals) {
    struct Case {
        std::int64_t value;
        int decimals;
        const char* text;
    } cases[] = {
        {12345, 2, "1.23万"}, {123456789, 2, "1.23亿"},       {99999, 2, "9.99万"},
        {10000, 2, "1万"},    {10500, 2, "1.05万"},           {-12399, 2, "-1.23万"},
        {12345, 0, "1万"},    {12345, 4, "1.2345万"},         {12345, 6, "1.2345万"},
        {9999, 2, "9999"},    {123456789, 8, "1.23456789亿"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::FormatNumber(c.value, c.decimals), c.text)
            << c.value << "/" << c.decimals;
    EXPECT_THROW(DataUtil::FormatNumber(12345, -1), std::out_of_range);
    EXPECT_THROW(DataUtil::FormatNumber(12345, 9), std::out_of_range);
    EXPECT_EQ(DataUtil::FormatNumber(INT64_MAX, 8), "92233720368.54775807亿");
    EXPECT_EQ(DataUtil::FormatNumber(99999999, 8), "9999.9999万");
}

TEST(DataUtilTest, SetOmissionString) {
    struct Case {
        const char* text;
        int max;
        const char* result;
    } cases[] = {
        {"abcdef", 12, "abcdef"},
        {"abcdefg", 12, "abcdef.."},
        {"a", 1, ".."},
        {"", 1, ""},
        {"雀神无敌大玩家", 12, "雀神无敌大玩.."},
        {"雀神无敌大玩", 12, "雀神无敌大玩"},
        {"ab😀cd", 6, "ab😀.."},
        {"abc", -4, ".."},
        {"abcdefghijklmnopqrstu", 18, "abcdefghi.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::SetOmissionString(c.text, c.max, 10), c.result) << c.text;
    EXPECT_EQ(DataUtil::SetOmissionString("abcdefg", 12), "abcdef..");
}

JsonObjectPtr Place(const char* province, const char* city, const char* district) {
    auto o = JsonObject::Create();
    if (province) o->Set("province", province);
    if (city) o->Set("city", city);
    if (district) o->Set("district", district);
    return o;
}

TEST(DataUtilTest, FormatLocation) {
    struct Case {
        const char *province, *city, *district, *text;
    } cases[] = {
        {"广东省", "广州市", "天河区", "广东广州"},
        {"黑龙江省", "哈尔滨市", nullptr, "黑哈尔滨"},
        {"广西壮族自治区", "南宁市", nullptr, "广西南宁"},
        {"内蒙古自治区", "呼和浩特市", nullptr, "内呼和浩特"},
        {nullptr, "成都市", "武侯区", "成都武侯区"},
        {"北京市", "北京市", "朝阳区", "北京市北京"},
        {"北京", "北京市", "朝阳区", "北京朝阳区"},
        {"四川省", nullptr, "武侯区", "四川武侯区"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::FormatLocation(Place(c.province, c.city, c.district)), c.text)
            << (c.province ? c.province : "-") << "/" << (c.city ? c.city : "-");
    EXPECT_EQ(DataUtil::FormatLocation(nullptr), "");
    auto numeric = JsonObject::Create();
    numeric->Set("province", 5);
    numeric->Set("city", "深圳市");
    EXPECT_EQ(DataUtil::FormatLocation(numeric), "深圳");
}

TEST(DataUtilTest, VersionsProgressAndDistance) {
    EXPECT_EQ(DataUtil::ToVersionString(10506), "1.5.6");
    EXPECT_EQ(DataUtil::ToVersionString(10606), "1.6.6");
    EXPECT_EQ(DataUtil::ToVersionString(99), "0.0.99");
    EXPECT_EQ(DataUtil::ToVersionString(10506) + "." + std::to_string(37), "1.5.6.37");
    EXPECT_FLOAT_EQ(DataUtil::CalculateProgress(4, 1, 0.5f), 0.375f);
    EXPECT_NEAR(DataUtil::Distance(0, 0, 0, 1), 111195, 1);
    EXPECT_DOUBLE_EQ(DataUtil::Distance(30, 120, 30, 120), 0);
}

TEST(DataUtilTest, MeldKinds) {
    struct Case {
        int code;
        MahjongActionType kind;
    } cases[] = {
        {201, MahjongActionType::Peng},
        {202, MahjongActionType::QiangGang},
        {250, MahjongActionType::Chi},
        {301, MahjongActionType::AnGang},
        {302, MahjongActionType::Gang},
        {303, MahjongActionType::BuGang},
        {304, MahjongActionType::Chi},
        {305, MahjongActionType::Chi},
        {306, MahjongActionType::BuGangDisable},
        {307, MahjongActionType::Gang},
        {399, MahjongActionType::Chi},
        {405, MahjongActionType::Hu},
        {0, MahjongActionType::Chi},
        {-201, MahjongActionType::Chi},
    };
    for (const auto& c : cases) EXPECT_EQ(DataUtil::GetType(c.code), c.kind) << c.code;
}

enum class RoomKind { Friend = 1, Match = 2, Gold = 5 };

}  // namespace

template <>
struct EnumMembers<RoomKind> {
    static constexpr std::array<std::pair<RoomKind, std::string_view>, 3> Values{
        {{RoomKind::Friend, "Friend"}, {RoomKind::Match, "Match"}, {RoomKind::Gold, "Gold"}}};
};

namespace {

TEST(DataUtilTest, ParseEnumNeverGivesAnUndefinedMember) {
    EXPECT_EQ(DataUtil::ParseEnum<RoomKind>(2), RoomKind::Match);
    EXPECT_EQ(DataUtil::ParseEnum<RoomKind>(5), RoomKind::Gold);
    EXPECT_EQ(DataUtil::ParseEnum<RoomKind>(0), RoomKind::Friend);
    EXPECT_EQ(DataUtil::ParseEnum<RoomKind>(3), RoomKind::Friend);
    EXPECT_EQ(DataUtil::ParseEnum<MahjongActionType>(8), MahjongActionType::ZiMo);
    EXPECT_EQ(DataUtil::ParseEnum<MahjongActionType>(9), MahjongActionType::Chi);
    EXPECT_EQ(EnumName(RoomKind::Gold), "Gold");
    EXPECT_EQ(EnumFromName<RoomKind>("Match"), RoomKind::Match);
    EXPECT_FALSE(EnumFromName<RoomKind>("match"));
}

TEST(DataUtilTest, TimestampsToDates) {
    ShanghaiTime zone;
    EXPECT_EQ(DataUtil::ToDateTime(0, true, false),
              DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DataUtil::ToDateTime(0, true, false)->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DataUtil::ToDateTime(0), DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(DataUtil::ToDateTime(0)->Kind(), DateTimeKind::Local);
    EXPECT_EQ(DataUtil::ToDateTime(std::int64_t{1700000000}, false, false),
              DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DataUtil::ToDateTime(1700000000123.9, true, false),
              DateTime(2023, 11, 14, 22, 13, 20, 123));
    EXPECT_EQ(DataUtil::ToDateTime("1700000000123", true, false),
              DateTime(2023, 11, 14, 22, 13, 20, 123));
    // Before the year 1, past 9999, overflowing, or not a whole number: empty.
    EXPECT_FALSE(DataUtil::ToDateTime(std::int64_t{-62135596800001}, true, false));
    EXPECT_TRUE(DataUtil::ToDateTime(std::int64_t{-62135596800000}, true, false));
    EXPECT_FALSE(DataUtil::ToDateTime(std::int64_t{253402300800000}, true, false));
    EXPECT_FALSE(DataUtil::ToDateTime(INT64_MAX, false));
    EXPECT_FALSE(DataUtil::ToDateTime(1e300));
    EXPECT_FALSE(DataUtil::ToDateTime(std::nan("")));
    for (const char* bad : {"", "abc", "12.5", "1e3", "99999999999999999999"})
        EXPECT_FALSE(DataUtil::ToDateTime(std::string_view(bad))) << bad;
}

TEST(DataUtilTest, ParseDateTimeAndBack) {
    ShanghaiTime zone;
    EXPECT_EQ(DataUtil::ParseDateTime(1700000000123.0), DateTime(2023, 11, 15, 6, 13, 20, 123));
    EXPECT_EQ(DataUtil::ParseDateTime("1700000000123"), DateTime(2023, 11, 15, 6, 13, 20, 123));
    EXPECT_EQ(DataUtil::ParseDateTime("1.5e3"), DateTime(1970, 1, 1, 8, 0, 1, 500));
    EXPECT_FALSE(DataUtil::ParseDateTime("soon"));
    EXPECT_FALSE(DataUtil::ParseDateTime(""));
    EXPECT_FALSE(DataUtil::ParseDateTime("1e30"));
    EXPECT_THROW(DataUtil::ParseDateTime(1e30), std::out_of_range);

    DateTime local(2023, 11, 15, 6, 13, 20, 123, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(DataUtil::ToTimestamp(local), 1700000000123.0);
    EXPECT_EQ(DataUtil::ToTimestamp(local, true), 1700000000123);
    EXPECT_EQ(DataUtil::ToTimestamp(local, false), 1700000000);
    EXPECT_EQ(DataUtil::ToTimestampString(local), "1700000000123");
    EXPECT_EQ(DataUtil::ToTimestampString(local.Add(TimeSpan(6000))), "1700000000124");
    // Before the epoch the integer form cuts toward zero.
    DateTime before(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    EXPECT_EQ(DataUtil::ToTimestamp(before, false), 0);
    EXPECT_EQ(DataUtil::ToTimestamp(before, true), -500);
}

TEST(DataUtilTest, ServerTimeAddsTheOffset) {
    std::int64_t now = DateTime(2030, 1, 1, 0, 0, 0).Ticks();
    DateTime::SetClock([&] { return now; });
    DataUtil::DateTimeOffset = TimeSpan(0);
    EXPECT_EQ(DataUtil::ServerTime(), DateTime::Now());
    DataUtil::DateTimeOffset = std::chrono::seconds(90);
    EXPECT_EQ(DataUtil::ServerTime() - DateTime::Now(), std::chrono::seconds(90));
    DataUtil::DateTimeOffset = TimeSpan(0);
    DateTime::SetClock(nullptr);
}

TEST(DataUtilTest, GetStringToObj) {
    auto data = JsonObject::Create();
    data->Set("obj", R"({"a":1})");
    data->Set("arr", "[1,2]");
    data->Set("bad", "{oops");
    auto nested = JsonObject::Create();
    nested->Set("inner", R"({"b":2})");
    data->Set("n", Value(nested));
    EXPECT_EQ(DataUtil::GetStringToObj<JsonObjectPtr>(data, "obj")->Get("a"),
              Value(std::int64_t{1}));
    EXPECT_EQ(DataUtil::GetStringToObj<JsonArrayPtr>(data, "arr")->Count(), 2u);
    EXPECT_TRUE(DataUtil::GetStringToObj<JsonObjectPtr>(data, "n.inner"));
    EXPECT_FALSE(DataUtil::GetStringToObj<JsonObjectPtr>(data, "bad"));
    EXPECT_FALSE(DataUtil::GetStringToObj<JsonObjectPtr>(data, "missing"));
    EXPECT_THROW(DataUtil::GetStringToObj<JsonObjectPtr>(data, "arr"), std::runtime_error);
    EXPECT_TRUE(DataUtil::GetStringToObj<Value>(data, "arr").IsArray());
}

TEST(DataUtilTest, Folders) {
    auto dir = test::MakeTempDir("folders");
    DataUtil::ValidateDirectory((dir / "a" / "b" / "file.txt").string());
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "file.txt"));
    std::ofstream(dir / "top.txt") << "x";
    std::ofstream(dir / "a" / "b" / "deep.txt") << "x";
    DataUtil::ClearDirectory(dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_THROW(DataUtil::ClearDirectory((dir / "missing").string()), fs::filesystem_error);
}

TEST(DataUtilTest, DeviceIdStaysTheSame) {
    std::string id = DataUtil::GetDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(DataUtil::GetDeviceId(), id);
    Preferences::Default().Reload();
    EXPECT_EQ(DataUtil::GetDeviceId(), id);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenCapture::Install(std::make_unique<BlankScreenCapture>(64, 32)); }
    void TearDown() override { ScreenCapture::Install(nullptr); }
    FrameLoop loop_{std::make_shared<ManualClock>()};
    TaskHost host_{&loop_};
};

TEST_F(ScreenshotTest, WholeScreenAfterTheFrame) {
    std::string path;
    host_.Start(DataUtil::ScreenshotPath([&](const std::string& p) { path = p; }));
    EXPECT_EQ(path, "");  // waits for the end of the frame
    loop_.Tick();
    EXPECT_EQ(path, DataUtil::ScreenshotDirectory() + "/Result.jpg");
    auto bytes = AtomicFile::Read(path);
    ASSERT_TRUE(bytes);
    auto image = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 32);

    ImagePtr shot;
    host_.Start(DataUtil::ToScreenshot([&](const ImagePtr& p) { shot = p; }));
    loop_.Tick();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 64);
}

TEST_F(ScreenshotTest, RectangleToShareFile) {
    std::string path;
    host_.Start(
        DataUtil::CaptureByRect({2.9f, 1, 10.5f, 8}, [&](const std::string& p) { path = p; }));
    loop_.Tick();
    EXPECT_EQ(path, DataUtil::ScreenshotDirectory() + "/share.jpg");
    auto image = ImageCodec::Decode(*AtomicFile::Read(path));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 10);
    EXPECT_EQ(image->Height(), 8);
    // Without a receiver the file is written all the same.
    fs::remove(path);
    host_.Start(DataUtil::CaptureByRect({0, 0, 4, 4}, nullptr));
    loop_.Tick();
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace dova
