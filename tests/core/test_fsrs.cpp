// The model against the reference: histories run once through ts-fsrs
// (tests/core/fixtures/fsrs/generate.js wrote histories.txt), replayed here.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fsrs.h"

namespace {

struct Reference {
    int line = 0;
    std::vector<int> gaps;  // days before each answer (0 for the first)
    std::vector<FsrsRating> ratings;
    std::vector<int> intervals;
    double stability = 0, difficulty = 0;
    int laterDays = 0;
    double recall = 0;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

struct Fixture {
    std::vector<double> w;
    std::vector<Reference> histories;
};

Fixture ReadFixture() {
    Fixture f;
    std::ifstream in(LEXILARK_FSRS_FIXTURE);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("# w ", 0) == 0) {
            std::istringstream values(line.substr(4));
            for (double v; values >> v;) f.w.push_back(v);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 4) {
            ADD_FAILURE() << "line " << number << " has " << fields.size() << " fields";
            continue;
        }
        Reference r;
        r.line = number;
        std::istringstream answers(fields[0]);
        for (std::string a; answers >> a;) {
            r.gaps.push_back(a.size() > 1 ? std::stoi(a.substr(0, a.size() - 1)) : 0);
            r.ratings.push_back(a.back() == 'A' ? FsrsRating::Again : FsrsRating::Good);
        }
        std::istringstream intervals(fields[1]);
        for (int i; intervals >> i;) r.intervals.push_back(i);
        std::istringstream(fields[2]) >> r.stability >> r.difficulty;
        std::istringstream(fields[3]) >> r.laterDays >> r.recall;
        f.histories.push_back(r);
    }
    return f;
}

bool Near(double got, double want) { return std::fabs(got - want) <= 1e-6 * std::max(std::fabs(want), 1e-300); }

TEST(FsrsReference, DefaultParametersAreThePublishedOnes) {
    const Fixture f = ReadFixture();
    ASSERT_EQ(f.w.size(), kFsrsDefaultParameters.size());
    for (size_t i = 0; i < f.w.size(); ++i) EXPECT_EQ(kFsrsDefaultParameters[i], f.w[i]) << "w" << i;
}

TEST(FsrsReference, HistoriesGiveTheReferenceStatesAndIntervals) {
    const Fixture f = ReadFixture();
    ASSERT_GE(f.histories.size(), 10000u);
    int failures = 0;
    for (const Reference& r : f.histories) {
        ASSERT_EQ(r.gaps.size(), r.intervals.size()) << "line " << r.line;
        FsrsState state = FsrsFirst(kFsrsDefaultParameters, r.ratings[0]);
        std::string wrong;
        for (size_t i = 0; i < r.gaps.size(); ++i) {
            if (i > 0) state = FsrsNext(kFsrsDefaultParameters, state, r.gaps[i], r.ratings[i]);
            const int interval = FsrsInterval(kFsrsDefaultParameters, state.stability);
            if (interval != r.intervals[i] && wrong.empty())
                wrong = "interval after answer " + std::to_string(i + 1) + ": " + std::to_string(interval) +
                        " instead of " + std::to_string(r.intervals[i]);
        }
        const double recall = FsrsRecall(kFsrsDefaultParameters, state.stability, r.laterDays);
        if (!Near(state.stability, r.stability) || !Near(state.difficulty, r.difficulty) || !Near(recall, r.recall)) {
            std::ostringstream text;
            text.precision(12);
            text << "S " << state.stability << " D " << state.difficulty << " R " << recall << " instead of S "
                 << r.stability << " D " << r.difficulty << " R " << r.recall;
            wrong += (wrong.empty() ? "" : "; ") + text.str();
        }
        if (!wrong.empty() && ++failures <= 10) ADD_FAILURE() << "line " << r.line << ": " << wrong;
    }
    EXPECT_EQ(failures, 0) << "histories that differ from the reference";
}

}  // namespace
