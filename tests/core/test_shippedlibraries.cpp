// The shipped libraries and their levels: which file is which level, and
// the levels a library folder holds with the words of each, counted from
// the files as the line parse reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/libraryformat.h"
#include "core/scrambledfile.h"
#include "core/shippedlibraries.h"
#include "support/wordlib_fixture.h"

namespace {

// The count agrees with the words the line parse reads, whatever the line
// ends, blank lines, a header without words or a mark that is the second
// half of a double-byte character.
TEST(LibraryHeader, CountsTheWordLinesTheParseReads) {
    const std::vector<std::string> texts = {
        HeaderLine() + "\n" + WordLines({0, 1, 2}),
        HeaderLine() + "\r\n" + WordLines({0, 0}) + "\r\n",
        HeaderLine() + "\r" + WordLines({0}) + "\r\r\n\n" + WordLines({3, 4}),
        HeaderLine() + "\n",
        "",
        WordLines({0, 5}),
        HeaderLine() + "\n\x81<e>x</e><t>0</t><c>y</c><g>0</g>\n" + WordLines({1}),
        HeaderLine() + "\n" + Gbk("<e>食べる</e><t>2</t><c>吃</c><g>1</g>"),
    };
    for (const std::string& text : texts) {
        LibraryFileValues values;
        std::vector<WordList> words;
        ParseLibraryLines(SplitLibraryLines(text), values, words);
        EXPECT_EQ(CountWordLines(text), static_cast<int>(words.size())) << text;
    }
}

TEST(LibraryHeader, ReadsTheCountWithTheHeaderTexts) {
    TempFolder folder;
    ASSERT_TRUE(WriteScrambledFile(folder / "lib.lx", HeaderLine() + "\n" + WordLines({0, 1, 2, 0})));
    const std::optional<WordLibHeader> header = ReadLibraryHeader(GbkPath(folder / "lib.lx"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Editor, "ed");
    EXPECT_EQ(header->Version, "1.0");
    EXPECT_EQ(header->WordCount, 4);
    EXPECT_FALSE(ReadLibraryHeader(GbkPath(folder / "none.lx")));
}

// The levels stand in the order of the build's list, easiest first, which
// is not the order of their names.
TEST(ShippedLevels, StandEasiestFirst) {
    EXPECT_EQ(ShippedLevelIndex(Gbk("日语N5词汇.lx")), 0);
    EXPECT_EQ(ShippedLevelIndex(Gbk("日语N4词汇.lx")), 1);
    EXPECT_EQ(ShippedLevelIndex(Gbk("日语N3词汇.lx")), 2);
    for (const char* other : {"收藏库.lx", "自己的词库.lx", "日语N5词汇", "日语N5词汇.lx.lx", ""})
        EXPECT_EQ(ShippedLevelIndex(Gbk(other)), -1) << other;
    EXPECT_TRUE(IsShippedLibrary(Gbk("日语N5词汇.lx")));
    EXPECT_FALSE(IsShippedLibrary(Gbk("自己的词库.lx")));
}

TEST(ShippedLevels, AreThoseTheFolderHoldsWithTheirWords) {
    TempFolder folder;
    const std::string gbkFolder = GbkPath(folder.path()) + "/";
    auto write = [&](const char* name, const std::vector<int>& grades) {
        ASSERT_TRUE(
            WriteScrambledFile(folder.path() / std::filesystem::u8path(name), HeaderLine() + "\n" + WordLines(grades)));
    };
    EXPECT_TRUE(ReadShippedLevels(gbkFolder).empty());

    write("日语N3词汇.lx", {0, 0, 0, 0, 0});
    write("日语N5词汇.lx", {0, 1, 2});
    write("自己的词库.lx", {0});
    write("收藏库.lx", {0, 0});
    // A level that cannot be read is left out rather than shown empty.
    std::filesystem::create_directory(folder.path() / std::filesystem::u8path("日语N4词汇.lx"));

    const std::vector<ShippedLevel> levels = ReadShippedLevels(gbkFolder);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(Utf8(levels[0].Name), "日语N5词汇");
    EXPECT_EQ(levels[0].WordCount, 3);
    EXPECT_EQ(Utf8(levels[1].Name), "日语N3词汇");
    EXPECT_EQ(levels[1].WordCount, 5);
}

}  // namespace
