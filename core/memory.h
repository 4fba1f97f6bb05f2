#pragma once
// What the memory model makes of the journal's answers: one card per word
// (its written form), whatever library it was answered in, with its state,
// lapses, due day and chance of recall; the due list, the leeches, the
// true retention and the recall summed per library.
//
// The answers are taken as they are stored and never written back. A
// journal of two computers merged, a clock that went back or ran ahead,
// answers out of order: a card's answers are put in order of their local
// day, then of their time; the same answer twice (same word, second and
// result) counts once; a day after `today` counts as today. So every gap is
// whole days, never negative, and every figure is a number.

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fsrs.h"

class Journal;

// Days are counted as whole days since 1970-01-01 (local calendar days).
std::optional<int> DayNumber(const std::string& yyyyMmDd);
std::string DayText(int dayNumber);

// One judged answer, as the model needs it.
struct MemoryAnswer {
    std::string word;     // GBK
    std::string library;  // GBK, without ".lx"
    int day = 0;          // local day number
    std::time_t at = 0;
    bool right = false;
};

// Every answer in `journal` (read only). Nothing when it is not open.
std::vector<MemoryAnswer> MemoryAnswersOf(const Journal& journal);
// Every answer in the journal `file`, opened only for reading; nothing and
// the reason (GBK) when it is missing or not a journal that can be read.
std::optional<std::vector<MemoryAnswer>> MemoryAnswersOfFile(const std::filesystem::path& file, std::string& gbkError);

inline constexpr int kLeechLapses = 8;

struct MemoryCard {
    std::string word;                    // GBK
    std::vector<std::string> libraries;  // where it was answered, sorted
    int answers = 0;
    int lapses = 0;  // wrong answers at least a day after the one before
    FsrsState state;
    int lastDay = 0;
    int dueDay = 0;  // last answer's day + interval
    bool Leech() const { return lapses >= kLeechLapses; }
};

// The answers of every card, each card's in order (see above); `today`
// caps days that lie ahead.
struct CardHistory {
    std::string word;
    std::vector<std::string> libraries;
    std::vector<const MemoryAnswer*> answers;
};
std::vector<CardHistory> CardHistories(const std::vector<MemoryAnswer>& answers, int today);
// The day an answer counts on.
inline int CountedDay(const MemoryAnswer& a, int today) { return a.day > today ? today : a.day; }

// The cards of `answers`, sorted by word.
std::vector<MemoryCard> MemoryCards(const std::vector<MemoryAnswer>& answers, int today,
                                    const FsrsParameters& w = kFsrsDefaultParameters);

// Chance of recalling `card` on `day`.
double RecallOn(const MemoryCard& card, int day, const FsrsParameters& w = kFsrsDefaultParameters);

// The cards of words still in a library (`words`, GBK): a word no library
// holds any more cannot be studied and is left out of what is due.
std::vector<MemoryCard> CardsIn(const std::vector<MemoryCard>& cards, const std::set<std::string>& words);

struct DueCard {
    const MemoryCard* card;
    double recall;  // today
};
// The cards due on or before `today`, least likely recalled first.
std::vector<DueCard> DueList(const std::vector<MemoryCard>& cards, int today,
                             const FsrsParameters& w = kFsrsDefaultParameters);
// How many cards fall due on each of the `days` days from `today`; the
// first day also counts those overdue.
std::vector<int> DuePerDay(const std::vector<MemoryCard>& cards, int today, int days);

// The leeches, most lapses first.
std::vector<const MemoryCard*> Leeches(const std::vector<MemoryCard>& cards);

// True retention: of the answers at least a day after the one before,
// the share that were right, by period.
struct RetentionPeriod {
    std::string label;  // "2026-12" for a month, the Monday "2026-12-07" for a week
    int answers = 0;
    int right = 0;
};
std::vector<RetentionPeriod> RetentionByWeek(const std::vector<MemoryAnswer>& answers, int today);
std::vector<RetentionPeriod> RetentionByMonth(const std::vector<MemoryAnswer>& answers, int today);

// Per library (GBK name): its learned words (answered there at least once)
// and how many of them the learner likely still knows on `day` (sum of R).
struct LibraryRecall {
    int words = 0;
    double expected = 0;
};
std::map<std::string, LibraryRecall> RecallByLibrary(const std::vector<MemoryCard>& cards, int day,
                                                     const FsrsParameters& w = kFsrsDefaultParameters);
