#include "core/memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int z, int& y, int& m, int& d) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

bool Before(const MemoryAnswer* a, const MemoryAnswer* b, int today) {
    const int da = CountedDay(*a, today), db = CountedDay(*b, today);
    if (da != db) return da < db;
    if (a->at != b->at) return a->at < b->at;
    return a->right < b->right;
}

bool SameAnswer(const MemoryAnswer* a, const MemoryAnswer* b) { return a->at == b->at && a->right == b->right; }

FsrsRating RatingOf(const MemoryAnswer& a) { return a.right ? FsrsRating::Good : FsrsRating::Again; }

}  // namespace

std::optional<int> DayNumber(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const int number = DaysFromCivil(y, m, d);
    // 2026-02-31 is not a day.
    if (DayText(number) != text) return std::nullopt;
    return number;
}

std::string DayText(int dayNumber) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(dayNumber, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

std::vector<CardHistory> CardHistories(const std::vector<MemoryAnswer>& answers, int today) {
    std::unordered_map<std::string, size_t> index;
    index.reserve(answers.size() / 8 + 16);
    std::vector<CardHistory> cards;
    for (const MemoryAnswer& a : answers) {
        const auto [it, added] = index.try_emplace(a.word, cards.size());
        if (added) cards.push_back({a.word, {}, {}});
        CardHistory& card = cards[it->second];
        card.answers.push_back(&a);
        if (std::find(card.libraries.begin(), card.libraries.end(), a.library) == card.libraries.end())
            card.libraries.push_back(a.library);
    }
    for (CardHistory& card : cards) {
        std::vector<const MemoryAnswer*>& list = card.answers;
        std::sort(list.begin(), list.end(),
                  [today](const MemoryAnswer* a, const MemoryAnswer* b) { return Before(a, b, today); });
        list.erase(std::unique(list.begin(), list.end(), SameAnswer), list.end());
        std::sort(card.libraries.begin(), card.libraries.end());
    }
    std::sort(cards.begin(), cards.end(), [](const CardHistory& a, const CardHistory& b) { return a.word < b.word; });
    return cards;
}

std::vector<MemoryCard> MemoryCards(const std::vector<MemoryAnswer>& answers, int today, const FsrsParameters& w) {
    const FsrsModel model(w);
    std::vector<MemoryCard> cards;
    for (CardHistory& history : CardHistories(answers, today)) {
        MemoryCard card;
        card.word = std::move(history.word);
        card.libraries = std::move(history.libraries);
        int previous = 0;
        for (const MemoryAnswer* a : history.answers) {
            const int day = CountedDay(*a, today);
            if (card.answers == 0) {
                card.state = model.First(RatingOf(*a));
            } else {
                const int elapsed = day - previous;
                if (elapsed >= 1 && !a->right) ++card.lapses;
                card.state = model.Next(card.state, elapsed, RatingOf(*a));
            }
            ++card.answers;
            previous = day;
        }
        card.lastDay = previous;
        card.dueDay = previous + model.Interval(card.state.stability);
        cards.push_back(std::move(card));
    }
    return cards;
}

double RecallOn(const MemoryCard& card, int day, const FsrsParameters& w) {
    return FsrsRecall(w, card.state.stability, day - card.lastDay);
}

std::vector<MemoryCard> CardsIn(const std::vector<MemoryCard>& cards, const std::set<std::string>& words) {
    std::vector<MemoryCard> kept;
    for (const MemoryCard& card : cards)
        if (words.count(card.word)) kept.push_back(card);
    return kept;
}

std::vector<DueCard> DueList(const std::vector<MemoryCard>& cards, int today, const FsrsParameters& w) {
    const FsrsModel model(w);
    std::vector<DueCard> due;
    for (const MemoryCard& card : cards)
        if (card.dueDay <= today) due.push_back({&card, model.Recall(card.state.stability, today - card.lastDay)});
    std::stable_sort(due.begin(), due.end(), [](const DueCard& a, const DueCard& b) { return a.recall < b.recall; });
    return due;
}

std::vector<int> DuePerDay(const std::vector<MemoryCard>& cards, int today, int days) {
    std::vector<int> counts(static_cast<size_t>(std::max(0, days)), 0);
    for (const MemoryCard& card : cards) {
        const int offset = std::max(0, card.dueDay - today);
        if (offset < days) ++counts[static_cast<size_t>(offset)];
    }
    return counts;
}

std::vector<const MemoryCard*> Leeches(const std::vector<MemoryCard>& cards) {
    std::vector<const MemoryCard*> leeches;
    for (const MemoryCard& card : cards)
        if (card.Leech()) leeches.push_back(&card);
    std::stable_sort(leeches.begin(), leeches.end(),
                     [](const MemoryCard* a, const MemoryCard* b) { return a->lapses > b->lapses; });
    return leeches;
}

namespace {

template <class PeriodOf>
std::vector<RetentionPeriod> Retention(const std::vector<MemoryAnswer>& answers, int today, PeriodOf periodOf) {
    std::map<std::string, RetentionPeriod> periods;
    for (const CardHistory& card : CardHistories(answers, today)) {
        for (size_t i = 1; i < card.answers.size(); ++i) {
            const int day = CountedDay(*card.answers[i], today);
            if (day - CountedDay(*card.answers[i - 1], today) < 1) continue;
            RetentionPeriod& p = periods[periodOf(day)];
            ++p.answers;
            p.right += card.answers[i]->right ? 1 : 0;
        }
    }
    std::vector<RetentionPeriod> list;
    for (auto& [label, p] : periods) {
        p.label = label;
        list.push_back(p);
    }
    return list;
}

}  // namespace

std::vector<RetentionPeriod> RetentionByWeek(const std::vector<MemoryAnswer>& answers, int today) {
    // Day 0 (1970-01-01) was a Thursday; weeks start on Monday.
    return Retention(answers, today, [](int day) {
        const int sinceMonday = ((day + 3) % 7 + 7) % 7;
        return DayText(day - sinceMonday);
    });
}

std::vector<RetentionPeriod> RetentionByMonth(const std::vector<MemoryAnswer>& answers, int today) {
    return Retention(answers, today, [](int day) { return DayText(day).substr(0, 7); });
}

std::map<std::string, LibraryRecall> RecallByLibrary(const std::vector<MemoryCard>& cards, int day,
                                                     const FsrsParameters& w) {
    const FsrsModel model(w);
    std::map<std::string, LibraryRecall> libraries;
    for (const MemoryCard& card : cards) {
        const double recall = model.Recall(card.state.stability, day - card.lastDay);
        for (const std::string& library : card.libraries) {
            LibraryRecall& l = libraries[library];
            ++l.words;
            l.expected += recall;
        }
    }
    return libraries;
}
