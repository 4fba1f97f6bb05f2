// Reading the answers the memory model needs straight from the journal's
// database: one query, no ordering asked of SQLite (the cards are grouped
// and ordered in memory), and each distinct text turned into GBK once.

#include <sqlite3.h>

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "core/gbktext.h"
#include "core/journal.h"
#include "core/memory.h"

namespace {

std::string_view ColumnText(sqlite3_stmt* s, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string_view();
}

// Texts looked up by their bytes as SQLite hands them over, without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// False when the answers cannot be read (no such table, a damaged file).
bool ReadAnswers(sqlite3* db, std::vector<MemoryAnswer>& answers) {
    // The whole table is read in one go: through the memory map rather than
    // a read call per page (a setting of the connection, not of the file).
    sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT word, library, day, at, correct FROM answers", -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    TextMap<std::string> gbk;  // UTF-8 to GBK, each text once
    auto converted = [&gbk](std::string_view utf8) -> const std::string& {
        auto it = gbk.find(utf8);
        if (it == gbk.end()) it = gbk.emplace(std::string(utf8), Gbk(utf8)).first;
        return it->second;
    };
    TextMap<std::optional<int>> days;
    int code;
    // Rows come mostly in the order they were written: a row's library and
    // day are usually the row before's, and are then taken without a lookup.
    std::string_view lastLibrary, lastDay;
    const std::string* library = nullptr;
    std::optional<int> day;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        MemoryAnswer a;
        a.word = converted(ColumnText(s, 0));
        const std::string_view libraryText = ColumnText(s, 1);
        if (!library || libraryText != lastLibrary) {
            library = &converted(libraryText);
            lastLibrary = gbk.find(libraryText)->first;
        }
        a.library = *library;
        const std::string_view dayText = ColumnText(s, 2);
        if (lastDay.empty() || dayText != lastDay) {
            auto known = days.find(dayText);
            if (known == days.end()) known = days.emplace(std::string(dayText), DayNumber(std::string(dayText))).first;
            lastDay = known->first;
            day = known->second;
        }
        a.at = static_cast<std::time_t>(sqlite3_column_int64(s, 3));
        // A row whose day cannot be read is dated by its moment.
        a.day = day ? *day : DayNumber(JournalDayOf(a.at)).value_or(0);
        a.right = sqlite3_column_int(s, 4) != 0;
        if (!a.word.empty()) answers.push_back(std::move(a));
    }
    sqlite3_finalize(s);
    return code == SQLITE_DONE;
}

}  // namespace

std::vector<MemoryAnswer> MemoryAnswersOf(const Journal& journal) {
    std::vector<MemoryAnswer> answers;
    if (!journal.Handle()) return answers;
    // A reading connection of its own, used by this thread alone: SQLite
    // then takes no lock around every column read, a third of the time.
    const std::u8string name = journal.File().u8string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(std::string(name.begin(), name.end()).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        if (ReadAnswers(db, answers)) {
            sqlite3_close(db);
            return answers;
        }
        answers.clear();
    }
    sqlite3_close(db);
    if (!ReadAnswers(journal.Handle(), answers)) answers.clear();
    return answers;
}

std::optional<std::vector<MemoryAnswer>> MemoryAnswersOfFile(const std::filesystem::path& file, std::string& gbkError) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        gbkError = Gbk("找不到学习记录文件：") + FromNativePath(file);
        return std::nullopt;
    }
    const std::u8string name = file.u8string();
    std::filesystem::path log = file;
    log += "-wal";
    // Only read: no layout brought forward, nothing set aside. A journal
    // whose log is gone (no program has it open) is read as a plain file,
    // so that no log and shared-memory file are left beside it; one with a
    // log is read with it, or the latest answers would be missed.
    std::string uri = "file:";
    for (const char8_t c : name) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned>(c));
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    if (!std::filesystem::exists(log, ec)) uri += "?immutable=1";
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::vector<MemoryAnswer> answers;
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        if (!ReadAnswers(db, answers)) code = SQLITE_ERROR;
    }
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        gbkError = Gbk("无法读取学习记录（不是学习记录或文件已损坏）：") + FromNativePath(file);
        return std::nullopt;
    }
    return answers;
}
