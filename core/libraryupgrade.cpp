#include "core/libraryupgrade.h"

#include <algorithm>
#include <random>
#include <system_error>
#include <unordered_map>

#include "core/codec.h"
#include "core/favourites.h"
#include "core/gbktext.h"
#include "core/libraryformat.h"
#include "core/scrambledfile.h"
#include "core/shippedlibraries.h"

namespace fs = std::filesystem;

namespace {

struct ParsedLibrary {
    LibraryFileValues values;
    std::vector<WordList> words;
};

// The library at `path`, or why it cannot be had (GBK). A missing file is
// neither: `missing` is set.
std::optional<ParsedLibrary> ReadLibrary(const fs::path& path, bool& missing, std::string& reason) {
    missing = false;
    ScrambledText read = ReadScrambled(path);
    if (read.status == ReadStatus::Missing) {
        missing = true;
        return std::nullopt;
    }
    if (read.status != ReadStatus::Read) {
        reason = read.status == ReadStatus::TooLarge ? Gbk("文件过大，无法读取。") : Gbk("文件无法读取。");
        return std::nullopt;
    }
    ParsedLibrary lib;
    // As a fresh library object holds them before a file is read.
    lib.values.GradeWordLastWord.fill("0");
    try {
        ParseLibraryLines(SplitLibraryLines(read.text), lib.values, lib.words);
    } catch (const ConvertError& e) {
        reason = Gbk("文件已损坏（") + e.Message() + Gbk("）。");
        return std::nullopt;
    }
    return lib;
}

std::string LibraryNameOf(const fs::path& file) { return FromNativePath(file.stem()); }

}  // namespace

LibraryUpgrade UpgradeLibraryCopy(const fs::path& shipped, const fs::path& copy, unsigned seed) {
    LibraryUpgrade result;
    result.library = LibraryNameOf(copy);

    bool missing = false;
    std::string reason;
    std::optional<ParsedLibrary> release = ReadLibrary(shipped, missing, reason);
    // Without the release's library there is nothing to bring the copy to;
    // the program says so where it opens the shipped file.
    if (!release) return result;
    std::optional<ParsedLibrary> mine = ReadLibrary(copy, missing, reason);
    if (missing) return result;  // the first opening copies the new release whole
    if (!mine) {
        result.outcome = LibraryUpgrade::Outcome::Refused;
        result.reason = reason;
        return result;
    }

    std::unordered_map<std::string, size_t> indexOf;
    indexOf.reserve(mine->words.size() + release->words.size());
    for (size_t i = 0; i < mine->words.size(); ++i) indexOf.emplace(mine->words[i].Word, i);
    const size_t ownWords = mine->words.size();
    for (const WordList& word : release->words) {
        auto [it, fresh] = indexOf.emplace(word.Word, mine->words.size());
        if (fresh) {
            WordList added;
            added.Word = word.Word;
            added.Meaning = word.Meaning;
            mine->words.push_back(std::move(added));
            ++result.added;
        } else if (mine->words[it->second].Meaning != word.Meaning) {
            mine->words[it->second].Meaning = word.Meaning;
            ++result.corrected;
        }
    }
    if (result.added == 0 && result.corrected == 0) return result;

    result.outcome = LibraryUpgrade::Outcome::Refused;
    if (mine->words.size() > static_cast<size_t>(kMaxLibraryWords)) {
        result.reason = Gbk("更新后将超过一个词库最多") + std::to_string(kMaxLibraryWords) + Gbk("个单词的上限。");
        return result;
    }
    // The copy has a word order of its own; the words it gains get one too.
    std::mt19937 random(seed);
    for (size_t i = ownWords; i < mine->words.size(); ++i) {
        const size_t j = i + random() % (mine->words.size() - i);
        std::swap(mine->words[i], mine->words[j]);
    }
    const std::string plain = SavedLibraryText(mine->values, mine->words.data(), mine->words.size());
    const std::vector<WordList> gained(mine->words.begin() + static_cast<std::ptrdiff_t>(ownWords), mine->words.end());
    if (plain.size() + LibraryGrowthReserve(gained) > kLargestReadableFile) {
        result.reason = Gbk("更新后的词库文件将超过599998字节的上限。");
        return result;
    }
    const SaveResult saved = WriteScrambledFile(copy, plain);
    if (!saved) {
        result.reason = saved.Message();
        return result;
    }
    result.outcome = LibraryUpgrade::Outcome::Upgraded;
    return result;
}

std::vector<LibraryUpgrade> UpgradeShippedCopies(const fs::path& libraryFolder, const fs::path& userFolder,
                                                 unsigned seed) {
    std::vector<fs::path> shipped;
    std::error_code error;
    const std::string favourites = std::string(Gbk(kFavouritesName)) + ".lx";
    for (fs::directory_iterator it(libraryFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = FromNativePath(it->path().filename());
        if (name != favourites && IsShippedLibrary(name)) shipped.push_back(it->path());
    }
    std::sort(shipped.begin(), shipped.end());

    std::vector<LibraryUpgrade> upgrades;
    for (const fs::path& library : shipped) {
        LibraryUpgrade upgrade = UpgradeLibraryCopy(library, userFolder / library.filename(), seed);
        if (upgrade.outcome != LibraryUpgrade::Outcome::UpToDate) upgrades.push_back(std::move(upgrade));
    }
    return upgrades;
}

std::string LibraryUpgradeReport(const std::vector<LibraryUpgrade>& upgrades) {
    std::string report;
    for (const LibraryUpgrade& u : upgrades) {
        if (!report.empty()) report += "\r\n";
        const std::string quoted = Gbk("词库“") + u.library + Gbk("”");
        if (u.outcome == LibraryUpgrade::Outcome::Refused) {
            report += quoted + Gbk("有新版本，您的这份没有更新，原样保留：") + u.reason;
            continue;
        }
        std::string changes;
        if (u.added > 0) changes += Gbk("新增") + std::to_string(u.added) + Gbk("个单词");
        if (u.corrected > 0) {
            if (!changes.empty()) changes += Gbk("，");
            changes += Gbk("更正") + std::to_string(u.corrected) + Gbk("条释义");
        }
        report += quoted + Gbk("已更新到新版本：") + changes + Gbk("；原有单词的等级和进度都保留。");
    }
    return report;
}
