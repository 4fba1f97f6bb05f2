// Reading the answers the memory model needs straight from the journal's
// database: one query, no ordering asked of SQLite (the cards are grouped
// and ordered in memory), and each distinct text turned into GBK once.

#include <sqlite3.h>

#include <cstdio>
#include <unordered_map>

#include "core/gbktext.h"
#include "core/journal.h"
#include "core/memory.h"

namespace {

std::string ColumnText(sqlite3_stmt* s, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

}  // namespace

namespace {

// False when the answers cannot be read (no such table, a damaged file).
bool ReadAnswers(sqlite3* db, std::vector<MemoryAnswer>& answers) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT word, library, day, at, correct FROM answers", -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    std::unordered_map<std::string, std::string> gbk;  // UTF-8 to GBK, each text once
    auto converted = [&gbk](std::string utf8) -> const std::string& {
        auto it = gbk.find(utf8);
        if (it == gbk.end()) it = gbk.emplace(utf8, Gbk(utf8)).first;
        return it->second;
    };
    std::unordered_map<std::string, std::optional<int>> days;
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        MemoryAnswer a;
        a.word = converted(ColumnText(s, 0));
        a.library = converted(ColumnText(s, 1));
        const std::string dayText = ColumnText(s, 2);
        auto day = days.find(dayText);
        if (day == days.end()) day = days.emplace(dayText, DayNumber(dayText)).first;
        a.at = static_cast<std::time_t>(sqlite3_column_int64(s, 3));
        // A row whose day cannot be read is dated by its moment.
        a.day = day->second ? *day->second : DayNumber(JournalDayOf(a.at)).value_or(0);
        a.right = sqlite3_column_int(s, 4) != 0;
        if (!a.word.empty()) answers.push_back(std::move(a));
    }
    sqlite3_finalize(s);
    return code == SQLITE_DONE;
}

}  // namespace

std::vector<MemoryAnswer> MemoryAnswersOf(const Journal& journal) {
    std::vector<MemoryAnswer> answers;
    if (journal.Handle() && !ReadAnswers(journal.Handle(), answers)) answers.clear();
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
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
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
