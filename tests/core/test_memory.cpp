// Cards, due days, leeches, retention and recall per library from the
// journal's answers, including the journals real use produces: merged,
// out of order, with clocks that were wrong.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "core/journal.h"
#include "core/memory.h"
#include "support/local_time.h"
#include "support/temp_folder.h"

namespace {

const int kToday = *DayNumber("2026-12-10");

MemoryAnswer A(const std::string& word, int daysBeforeToday, bool right, std::time_t secondOfDay = 0,
               const std::string& library = "N5") {
    const int day = kToday - daysBeforeToday;
    return {word, library, day, static_cast<std::time_t>(day) * 86400 + 36000 + secondOfDay, right};
}

// What the model gives for answers `gaps`/`rights` in order.
FsrsState Chain(const std::vector<int>& gaps, const std::vector<bool>& rights) {
    auto rating = [](bool right) { return right ? FsrsRating::Good : FsrsRating::Again; };
    FsrsState s = FsrsFirst(kFsrsDefaultParameters, rating(rights[0]));
    for (size_t i = 1; i < gaps.size(); ++i) s = FsrsNext(kFsrsDefaultParameters, s, gaps[i], rating(rights[i]));
    return s;
}

void ExpectSound(const std::vector<MemoryCard>& cards, int today) {
    for (const MemoryCard& c : cards) {
        SCOPED_TRACE(c.word);
        EXPECT_TRUE(std::isfinite(c.state.stability) && c.state.stability > 0);
        EXPECT_TRUE(std::isfinite(c.state.difficulty) && c.state.difficulty >= 1 && c.state.difficulty <= 10);
        EXPECT_LE(c.lastDay, today);
        EXPECT_GT(c.dueDay, c.lastDay);
        const double r = RecallOn(c, today);
        EXPECT_TRUE(r >= 0 && r <= 1) << r;
    }
}

TEST(MemoryDays, DayTextsRoundTripAndNonsenseIsRefused) {
    EXPECT_EQ(DayNumber("1970-01-01"), 0);
    EXPECT_EQ(DayNumber("2000-03-01").value() - DayNumber("2000-02-28").value(), 2);  // a leap year
    EXPECT_EQ(DayNumber("2100-03-01").value() - DayNumber("2100-02-28").value(), 1);  // not one
    for (const char* day : {"1969-12-31", "2026-12-10", "2024-02-29", "9999-12-31"})
        EXPECT_EQ(DayText(DayNumber(day).value()), day);
    for (const char* bad : {"", "2026-02-30", "2026-13-01", "2026-1-01", "26-12-10", "2026-12-10x", "yesterday"})
        EXPECT_FALSE(DayNumber(bad)) << bad;
}

TEST(MemoryCards, AWordIsOneCardAcrossLibrariesItsAnswersInOrder) {
    const std::vector<MemoryAnswer> answers = {
        A("水", 30, true, 0, "N5"),  A("水", 30, false, 60, "N4"), A("山", 3, true),
        A("水", 10, false, 0, "N4"), A("水", 2, true, 0, "N5"),
    };
    const std::vector<MemoryCard> cards = MemoryCards(answers, kToday);
    ASSERT_EQ(cards.size(), 2u);
    const MemoryCard& water = cards[0].word == "水" ? cards[0] : cards[1];
    EXPECT_EQ(water.answers, 4);
    EXPECT_EQ(water.libraries, (std::vector<std::string>{"N4", "N5"}));
    EXPECT_EQ(water.lapses, 1);  // the wrong answer 20 days later, not the one the same day
    const FsrsState want = Chain({0, 0, 20, 8}, {true, false, false, true});
    EXPECT_DOUBLE_EQ(water.state.stability, want.stability);
    EXPECT_DOUBLE_EQ(water.state.difficulty, want.difficulty);
    EXPECT_EQ(water.lastDay, kToday - 2);
    EXPECT_EQ(water.dueDay, kToday - 2 + FsrsInterval(kFsrsDefaultParameters, want.stability));
}

// Journals as they come: each case must give the cards of the tidy history.
TEST(MemoryCards, UntidyJournalsGiveTheTidyHistorysCards) {
    const std::vector<MemoryAnswer> tidy = {A("水", 40, true), A("水", 20, false), A("水", 20, true, 5),
                                            A("水", 5, true),  A("山", 9, false),  A("山", 1, true)};
    struct Case {
        const char* what;
        std::vector<MemoryAnswer> answers;
    };
    std::vector<Case> cases;
    cases.push_back({"reversed", {tidy.rbegin(), tidy.rend()}});
    std::vector<MemoryAnswer> twice = tidy;
    twice.insert(twice.end(), tidy.begin(), tidy.end());
    cases.push_back({"every answer twice (merged from two computers)", twice});
    std::vector<MemoryAnswer> shuffled = {tidy[3], tidy[5], tidy[0], tidy[2], tidy[4], tidy[1]};
    cases.push_back({"shuffled", shuffled});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MemoryCard> want = MemoryCards(tidy, kToday);
        const std::vector<MemoryCard> got = MemoryCards(c.answers, kToday);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].word, want[i].word);
            EXPECT_EQ(got[i].answers, want[i].answers);
            EXPECT_EQ(got[i].state.stability, want[i].state.stability);
            EXPECT_EQ(got[i].state.difficulty, want[i].state.difficulty);
            EXPECT_EQ(got[i].dueDay, want[i].dueDay);
        }
    }
}

TEST(MemoryCards, WrongClocksGiveNoNegativeGapAndNoDayAhead) {
    // The clock went back: a later row dated before earlier ones; the clock
    // ran ahead: days after today; and a moment in the far future.
    std::vector<MemoryAnswer> answers = {A("水", 10, true),   A("水", 3, true),   A("水", 12, false, 99),
                                         A("水", -400, true), A("山", -2, false), A("山", -1, true),
                                         A("海", 0, true, 0)};
    answers.back().at = std::numeric_limits<std::time_t>::max();
    const std::vector<MemoryCard> cards = MemoryCards(answers, kToday);
    ExpectSound(cards, kToday);
    for (const MemoryCard& c : cards) {
        if (c.word == "山") {
            // Both days ahead count as today, in the order of their
            // moments (right a day ahead, wrong two days ahead): a same-day pair.
            EXPECT_EQ(c.lastDay, kToday);
            EXPECT_EQ(c.lapses, 0);
            const FsrsState want = Chain({0, 0}, {true, false});
            EXPECT_DOUBLE_EQ(c.state.stability, want.stability);
        }
        if (c.word == "水") {
            EXPECT_EQ(c.lastDay, kToday);
        }
    }
}

TEST(MemoryCards, AnEmptyJournalGivesNothingDue) {
    const std::vector<MemoryCard> cards = MemoryCards({}, kToday);
    EXPECT_TRUE(cards.empty());
    EXPECT_TRUE(DueList(cards, kToday).empty());
    EXPECT_EQ(DuePerDay(cards, kToday, 30), std::vector<int>(30, 0));
    EXPECT_TRUE(Leeches(cards).empty());
    EXPECT_TRUE(RetentionByWeek({}, kToday).empty());
    EXPECT_TRUE(RecallByLibrary(cards, kToday).empty());
}

TEST(MemoryDue, DueWordsLeastLikelyRecalledFirstAndCountedPerDay) {
    // 水 long overdue, 山 just due, 海 due in a few days, 空 far ahead.
    std::vector<MemoryAnswer> answers = {A("水", 200, true), A("山", 3, true),  A("海", 1, true),
                                         A("空", 60, true),  A("空", 30, true), A("空", 1, true)};
    const std::vector<MemoryCard> cards = MemoryCards(answers, kToday);
    const std::vector<DueCard> due = DueList(cards, kToday);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].card->word, "水");
    EXPECT_EQ(due[1].card->word, "山");
    EXPECT_LT(due[0].recall, due[1].recall);
    const std::vector<int> perDay = DuePerDay(cards, kToday, 30);
    EXPECT_EQ(perDay[0], 2);  // due today and overdue
    int later = 0;
    for (const MemoryCard& c : cards)
        if (c.dueDay > kToday && c.dueDay < kToday + 30) {
            ++later;
            EXPECT_EQ(perDay[static_cast<size_t>(c.dueDay - kToday)], 1) << c.word;
        }
    EXPECT_EQ(perDay[0] + later, std::accumulate(perDay.begin(), perDay.end(), 0));
}

TEST(MemoryDue, WordsNoLibraryHoldsAreNotDue) {
    const std::vector<MemoryCard> cards = MemoryCards({A("水", 200, true), A("山", 200, true)}, kToday);
    const std::vector<MemoryCard> kept = CardsIn(cards, {"山", "海"});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].word, "山");
    EXPECT_EQ(DueList(kept, kToday).size(), 1u);
}

TEST(MemoryLeeches, EightLapsesOnDifferentDaysMakeALeech) {
    std::vector<MemoryAnswer> answers = {A("水", 100, true), A("山", 100, true)};
    for (int i = 0; i < 8; ++i) {
        answers.push_back(A("水", 90 - 10 * i, false));
        answers.push_back(A("水", 90 - 10 * i, true, 60));  // relearnt the same day
        // 山: wrong eight times, but seven of them the same day.
        answers.push_back(A("山", i == 0 ? 50 : 40, false, i));
    }
    const std::vector<MemoryCard> cards = MemoryCards(answers, kToday);
    const std::vector<const MemoryCard*> leeches = Leeches(cards);
    ASSERT_EQ(leeches.size(), 1u);
    EXPECT_EQ(leeches[0]->word, "水");
    EXPECT_EQ(leeches[0]->lapses, 8);
    for (const MemoryCard& c : cards) {
        if (c.word == "山") {
            EXPECT_EQ(c.lapses, 2);
        }
    }
}

TEST(MemoryRetention, OnlyAnswersADayAfterTheOneBeforeCountByWeekAndMonth) {
    // 2026-11-30 is a Monday; 2026-12-07 the next.
    const int nov30 = *DayNumber("2026-11-30");
    auto at = [](const std::string& word, int day, bool right, int second = 0) {
        return MemoryAnswer{word, "N5", day, static_cast<std::time_t>(day) * 86400 + second, right};
    };
    const std::vector<MemoryAnswer> answers = {
        at("水", nov30 - 3, true),  // first answers never count
        at("水", nov30, false),     // week of 11-30, November
        at("水", nov30, true, 60),  // same day: not counted
        at("水", nov30 + 2, true),  // week of 11-30, December
        at("山", nov30 + 1, true),  // first
        at("山", nov30 + 8, true),  // week of 12-07
    };
    const std::vector<RetentionPeriod> weeks = RetentionByWeek(answers, kToday);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].label, "2026-11-30");
    EXPECT_EQ(weeks[0].answers, 2);
    EXPECT_EQ(weeks[0].right, 1);
    EXPECT_EQ(weeks[1].label, "2026-12-07");
    EXPECT_EQ(weeks[1].answers, 1);
    const std::vector<RetentionPeriod> months = RetentionByMonth(answers, kToday);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].label, "2026-11");
    EXPECT_EQ(months[0].answers, 1);
    EXPECT_EQ(months[0].right, 0);
    EXPECT_EQ(months[1].label, "2026-12");
    EXPECT_EQ(months[1].answers, 2);
    EXPECT_EQ(months[1].right, 2);
}

TEST(MemoryRecall, LibrariesSumTheRecallOfTheirLearnedWords) {
    const std::vector<MemoryCard> cards =
        MemoryCards({A("水", 20, true, 0, "N5"), A("水", 10, true, 0, "N4"), A("山", 5, false, 0, "N5")}, kToday);
    const auto libraries = RecallByLibrary(cards, kToday);
    ASSERT_EQ(libraries.size(), 2u);
    double n5 = 0;
    for (const MemoryCard& c : cards) n5 += RecallOn(c, kToday);
    EXPECT_EQ(libraries.at("N5").words, 2);
    EXPECT_NEAR(libraries.at("N5").expected, n5, 1e-12);
    EXPECT_EQ(libraries.at("N4").words, 1);
    EXPECT_GT(libraries.at("N4").expected, 0.0);
    EXPECT_LT(libraries.at("N4").expected, 1.0);
}

class MemoryJournal : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path File() const { return folder / "journal.sqlite"; }
};

TEST_F(MemoryJournal, AnswersAreReadInGbkWithTheirDaysAndNothingIsWritten) {
    {
        Journal journal;
        journal.Open(File(), std::string(32, 'a'));
        journal.RecordAnswer({LocalTime(2026, 12, 1, 9), "\xC8\xD5\xD3\xEFN5", "\xCB\xAE", true, "", 0, 2});
        journal.RecordAnswer({LocalTime(2026, 12, 3, 23, 59), "\xC8\xD5\xD3\xEFN5", "\xCB\xAE", false, "x", 0, 2});
    }
    const std::string before = TempFolder::ReadBytes(File());
    Journal journal;
    journal.Open(File(), std::string(32, 'a'));
    const int changesBefore = sqlite3_total_changes(journal.Handle());
    const std::vector<MemoryAnswer> answers = MemoryAnswersOf(journal);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].word, "\xCB\xAE");  // 水 in GBK
    EXPECT_EQ(answers[0].library, "\xC8\xD5\xD3\xEFN5");
    EXPECT_EQ(DayText(answers[0].day) + DayText(answers[1].day), "2026-12-012026-12-03");
    EXPECT_TRUE(answers[0].right);
    EXPECT_FALSE(answers[1].right);
    EXPECT_EQ(sqlite3_total_changes(journal.Handle()), changesBefore);
    journal.Close();
    EXPECT_EQ(TempFolder::ReadBytes(File()), before);
}

TEST_F(MemoryJournal, AClosedJournalHasNoAnswers) {
    Journal journal;
    EXPECT_TRUE(MemoryAnswersOf(journal).empty());
}

}  // namespace
