/*
 * Checks that typed settings survive reopening, that damaged content is handled, and that a failed
 * or killed write does not spoil the stored state. Tests often open a second object on the same
 * file while the first still exists, which works because each change is on disk when its call
 * returns.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    // file_ is built from dir_, so dir_ must be declared first. The sub folder does not exist yet;
    // the first write has to create it.
    fs::path dir_ = test::MakeTempDir("prefs");
    fs::path file_ = dir_ / "sub" / "preferences.json";
};

TEST_F(PreferencesTest, TypedValuesSurviveAReload) {
    {
        Preferences prefs(file_);
        prefs.SetString("name", "雀神 \"quoted\"");
        prefs.SetInt("GateServerIndex", -1);
        prefs.SetFloat("MusicLevel", 0.25f);
        // A whole number stored as a float must stay a float, although its text may look like an
        // integer.
        prefs.SetFloat("Whole", 1.0f);
    }
    Preferences again(file_);
    EXPECT_EQ(again.GetString("name"), "雀神 \"quoted\"");
    EXPECT_EQ(again.GetInt("GateServerIndex"), -1);
    EXPECT_EQ(again.GetFloat("MusicLevel"), 0.25f);
    EXPECT_EQ(again.GetFloat("Whole"), 1.0f);
    // A value is only read back as the type it was stored as.
    EXPECT_FALSE(again.GetInt("Whole"));
    EXPECT_FALSE(again.GetString("GateServerIndex"));
    EXPECT_FALSE(again.GetInt("missing"));
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences prefs(file_);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    // Deleting an unknown key does nothing.
    prefs.DeleteKey("never");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(Preferences(file_).Keys(), std::vector<std::string>{"b"});
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_TRUE(Preferences(file_).Keys().empty());
}

TEST_F(PreferencesTest, UnreadableFileStartsEmptyAndIsRemoved) {
    fs::create_directories(file_.parent_path());
    // Broken JSON, JSON that is not an object, and an empty file are all treated alike: the file
    // is removed and the object remains usable.
    for (std::string text : {"{not json", "[1,2]", ""}) {
        std::ofstream(file_) << text;
        Preferences prefs(file_);
        EXPECT_TRUE(prefs.Keys().empty()) << text;
        EXPECT_FALSE(fs::exists(file_)) << text;
        prefs.SetInt("x", 3);
        EXPECT_EQ(Preferences(file_).GetInt("x"), 3);
    }
}

TEST_F(PreferencesTest, EntriesOfUnknownFormAreDropped) {
    fs::create_directories(file_.parent_path());
    // Of six entries, good and f remain. The others are a string as int, a bare number, a value
    // too large for a 32-bit int, and an unknown type. The float written as 2 is accepted.
    std::ofstream(file_)
        << R"({"good":{"int":4},"bad":{"int":"x"},"odd":5,"big":{"int":99999999999},)"
           R"("kind":{"date":1},"f":{"float":2}})";
    Preferences prefs(file_);
    EXPECT_EQ(prefs.GetInt("good"), 4);
    EXPECT_EQ(prefs.GetFloat("f"), 2.0f);
    EXPECT_EQ(prefs.Keys().size(), 2u);
}

TEST_F(PreferencesTest, FailedWriteKeepsTheOldState) {
    Preferences prefs(file_);
    prefs.SetInt("kept", 1);
    // A folder in place of the file makes the rename fail.
    fs::path blocked = dir_ / "blocked" / "preferences.json";
    fs::create_directories(blocked);
    // Opening does not fail on a folder in place of the file; the first write does.
    Preferences broken(blocked);
    EXPECT_THROW(broken.SetInt("x", 1), std::system_error);
    // The value is taken back when the write fails, so memory does not claim what the disk lacks.
    EXPECT_FALSE(broken.HasKey("x"));
}

// A writer killed at any moment leaves a file that reads as one of the states it wrote.
TEST_F(PreferencesTest, FileSurvivesAWriterKilledInTheMiddleOfAWrite) {
    {
        Preferences prefs(file_);
        // The large value makes each write take long enough for a kill to land inside it.
        prefs.SetString("big", std::string(200000, 'a'));
        prefs.SetInt("round", 0);
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child writes without end and leaves only by being killed, so it never returns into
        // the test framework.
        if (child == 0) {
            ::close(ready[0]);
            Preferences prefs(file_);
            for (int i = 1;; ++i) {
                prefs.SetString("big", std::string(200000, static_cast<char>('a' + i % 26)));
                prefs.SetInt("round", i);
                // After three full rounds the parent is told, so the kill hits a writer that is
                // already at work.
                if (i == 3) (void)!::write(ready[1], "x", 1);
            }
        }
        ::close(ready[1]);
        char c;
        // The parent has closed its write end, so a child that dies early gives end of file here
        // instead of an endless wait.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(1000 * (attempt + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms that the child was ended by the signal and did not stop by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto text = AtomicFile::Read(file_);
        ASSERT_TRUE(text);
        Preferences after(file_);
        auto big = after.GetString("big");
        ASSERT_TRUE(big) << "attempt " << attempt;
        EXPECT_EQ(big->size(), 200000u);
        // Each round fills the string with one letter, so a second letter would reveal a mix of
        // two writes. The two keys are written separately, so round may lag behind big and is not
        // compared with it.
        EXPECT_EQ(big->find_first_not_of(big->front()), std::string::npos);
        ASSERT_TRUE(after.GetInt("round"));
    }
    // The dead writers' temporary files were cleaned up by the next opening.
    int leftovers = 0;
    // Opening the preferences after each kill should have left the file itself as the folder's
    // single entry.
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
        if (entry.path() != file_) ++leftovers;
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
}  // namespace dova
