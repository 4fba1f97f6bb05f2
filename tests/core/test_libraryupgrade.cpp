// A learner's copy of a shipped library brought up to a newer release.

#include <gtest/gtest.h>

#include "core/libraryformat.h"
#include "core/libraryupgrade.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/wordlib_fixture.h"

namespace fs = std::filesystem;

namespace {

void WriteLibrary(const fs::path& path, const std::string& header, const std::vector<std::string>& wordLines) {
    std::string plain = header + "\n";
    for (size_t i = 0; i < wordLines.size(); ++i) plain += (i ? "\n" : "") + wordLines[i];
    ASSERT_TRUE(WriteScrambledFile(path, plain));
}

std::vector<WordList> WordsOf(const fs::path& path, LibraryFileValues* values = nullptr) {
    LibraryFileValues read;
    std::vector<WordList> words;
    ParseLibraryLines(SplitLibraryLines(PlainTextOf(path)), read, words);
    if (values) *values = read;
    return words;
}

// The release: w0 with a corrected meaning, w1 as it was, w2 gone, two new
// words.
struct UpgradeFixture {
    TempFolder folder;
    fs::path shipped = folder / "shipped.lx";
    fs::path copy = folder / "copy.lx";

    UpgradeFixture() {
        WriteLibrary(shipped, HeaderLine(),
                     {WordLine("w0", "0", "m0 corrected", "0"), WordLine("w1", "0", "m1", "0"),
                      WordLine("new1", "0", "n1", "0"), WordLine("new2", "0", "n2", "0")});
    }
};

}  // namespace

TEST(LibraryUpgrade, CopyGainsNewWordsAndCorrectionsAndKeepsItsProgress) {
    UpgradeFixture f;
    // The learner's own order, grades, counts, groups and cycle.
    WriteLibrary(f.copy, HeaderLine(/*lw*/ 1, /*groupcount*/ 2, /*groupindex*/ 1, /*lt*/ 3, /*basegrade*/ 2),
                 {WordLine("w2", "4", "m2", "5"), WordLine("w1", "7", "m1", "3"), WordLine("w0", "9", "m0", "1")});

    const LibraryUpgrade up = UpgradeLibraryCopy(f.shipped, f.copy, 1);
    EXPECT_EQ(up.outcome, LibraryUpgrade::Outcome::Upgraded);
    EXPECT_EQ(up.added, 2);
    EXPECT_EQ(up.corrected, 1);
    EXPECT_EQ(GbkToUtf8(up.library), "copy");

    LibraryFileValues values;
    const std::vector<WordList> words = WordsOf(f.copy, &values);
    ASSERT_EQ(words.size(), 5u);
    // The word the release dropped keeps its place and progress.
    EXPECT_EQ(words[0], (WordList{"w2", "m2", 4, "", 5}));
    EXPECT_EQ(words[1], (WordList{"w1", "m1", 7, "", 3}));
    EXPECT_EQ(words[2], (WordList{"w0", "m0 corrected", 9, "", 1}));
    std::vector<std::string> gained = {words[3].Word, words[4].Word};
    std::sort(gained.begin(), gained.end());
    EXPECT_EQ(gained, (std::vector<std::string>{"new1", "new2"}));
    EXPECT_EQ(words[3].Grade + words[4].Grade + words[3].StudyTimes + words[4].StudyTimes, 0);
    EXPECT_EQ(values.LastWord, 1);
    EXPECT_EQ(values.GroupCount, 2);
    EXPECT_EQ(values.GroupIndex, 1);
    EXPECT_EQ(values.LoopTimes, 3);
    EXPECT_EQ(values.ThisLoopTime, 7);
    EXPECT_EQ(values.TotalTime, 99);
    EXPECT_EQ(values.BaseGrade, 2);

    // The next login finds nothing to do and writes nothing.
    const std::string after = TempFolder::ReadBytes(f.copy);
    EXPECT_EQ(UpgradeLibraryCopy(f.shipped, f.copy, 2).outcome, LibraryUpgrade::Outcome::UpToDate);
    EXPECT_EQ(TempFolder::ReadBytes(f.copy), after);
}

TEST(LibraryUpgrade, WordsTheLearnerAddedByHandAreNotAddedTwice) {
    UpgradeFixture f;
    WriteLibrary(
        f.copy, HeaderLine(),
        {WordLine("w0", "0", "m0 corrected", "0"), WordLine("w1", "0", "m1", "2"), WordLine("new2", "3", "n2", "4")});
    const LibraryUpgrade up = UpgradeLibraryCopy(f.shipped, f.copy, 1);
    EXPECT_EQ(up.added, 1);
    EXPECT_EQ(up.corrected, 0);
    const std::vector<WordList> words = WordsOf(f.copy);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[2], (WordList{"new2", "n2", 3, "", 4}));
    EXPECT_EQ(words[3].Word, "new1");
}

TEST(LibraryUpgrade, NoCopyYetIsLeftToTheFirstOpening) {
    UpgradeFixture f;
    EXPECT_EQ(UpgradeLibraryCopy(f.shipped, f.copy, 1).outcome, LibraryUpgrade::Outcome::UpToDate);
    EXPECT_FALSE(fs::exists(f.copy));
}

// A copy that cannot take the release is left byte for byte as it was, and
// the learner is told why.
TEST(LibraryUpgrade, CopiesThatCannotTakeTheReleaseStayAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(UpgradeFixture&)> prepare;
        const char* reason;  // part of what the learner reads
    };
    const std::vector<Case> cases = {
        {"damaged", [](UpgradeFixture& f) { WriteLibrary(f.copy, HeaderLine(), {WordLine("w0", "0", "m0", "x")}); },
         "已损坏"},
        {"read-only",
         [](UpgradeFixture& f) {
             WriteLibrary(f.copy, HeaderLine(), {WordLine("w0", "0", "m0", "1")});
             fs::permissions(f.copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "copy.lx"},
        {"unreadable", [](UpgradeFixture& f) { fs::create_directory(f.copy); }, "无法读取"},
        {"full",
         [](UpgradeFixture& f) {
             std::vector<std::string> lines;
             for (int i = 0; i < kMaxLibraryWords - 1; ++i)
                 lines.push_back(WordLine("x" + std::to_string(i), "0", "y", "0"));
             WriteLibrary(f.copy, HeaderLine(), lines);
         },
         "上限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        MessageRecorder messages;
        c.prepare(f);
        const std::string before = fs::is_regular_file(f.copy) ? TempFolder::ReadBytes(f.copy) : "";
        const LibraryUpgrade up = UpgradeLibraryCopy(f.shipped, f.copy, 1);
        EXPECT_EQ(up.outcome, LibraryUpgrade::Outcome::Refused);
        EXPECT_NE(GbkToUtf8(up.reason).find(c.reason), std::string::npos) << GbkToUtf8(up.reason);
        if (fs::is_regular_file(f.copy)) {
            EXPECT_EQ(TempFolder::ReadBytes(f.copy), before);
        }
        const std::string report = GbkToUtf8(LibraryUpgradeReport({up}));
        EXPECT_NE(report.find("原样保留"), std::string::npos) << report;
        fs::permissions(f.copy, fs::perms::owner_all);
    }
}

TEST(LibraryUpgrade, OnlyCopiesOfShippedLibrariesAreUpgraded) {
    TempFolder folder;
    const fs::path libraries = folder / "wordlib";
    const fs::path user = folder / "user0";
    fs::create_directories(libraries);
    fs::create_directories(user);
    const std::string n5 = "日语N5词汇.lx", favourites = "收藏库.lx", own = "我的词库.lx";
    for (const std::string& name : {n5, favourites, own}) {
        WriteLibrary(libraries / name, HeaderLine(), {WordLine("a", "0", "A", "0"), WordLine("b", "0", "B", "0")});
        WriteLibrary(user / name, HeaderLine(), {WordLine("a", "2", "A", "3")});
    }
    const std::string ownBefore = TempFolder::ReadBytes(user / own);
    const std::string favouritesBefore = TempFolder::ReadBytes(user / favourites);

    const std::vector<LibraryUpgrade> ups = UpgradeShippedCopies(libraries, user, 1);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ups[0].library), "日语N5词汇");
    EXPECT_EQ(WordsOf(user / n5).size(), 2u);
    EXPECT_EQ(TempFolder::ReadBytes(user / own), ownBefore);
    EXPECT_EQ(TempFolder::ReadBytes(user / favourites), favouritesBefore);
    EXPECT_EQ(GbkToUtf8(LibraryUpgradeReport(ups)),
              "词库“日语N5词汇”已更新到新版本：新增1个单词；原有单词的等级和进度都保留。");
    EXPECT_TRUE(UpgradeShippedCopies(libraries, user, 1).empty());
    EXPECT_EQ(LibraryUpgradeReport({}), "");
}
