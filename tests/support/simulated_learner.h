#pragma once
// A simulated learner for the memory model's fit: answers drawn from a
// known FSRS-6 memory. `words` words are met over the first half of `days`
// days from `firstDay`; each is reviewed around the day the default model
// gives (a learner is early or late), a wrong answer again the same day
// until right; every outcome is drawn from the true memory's R.

#include <random>
#include <string>
#include <vector>

#include "core/fsrs.h"
#include "core/memory.h"

inline FsrsParameters ParametersWith(std::initializer_list<std::pair<int, double>> changes) {
    FsrsParameters w = kFsrsDefaultParameters;
    for (const auto& [i, v] : changes) w[static_cast<size_t>(i)] = v;
    return w;
}

inline std::vector<MemoryAnswer> SimulatedLearner(const FsrsParameters& truth, int words, int days, unsigned seed,
                                                  int firstDay = 20000, const std::string& library = "lib") {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<MemoryAnswer> answers;
    for (int n = 0; n < words; ++n) {
        const std::string word = "w" + std::to_string(n);
        int day = firstDay + static_cast<int>(unit(random) * days / 2);
        std::time_t second = 0;
        auto answer = [&](bool right) {
            answers.push_back({word, library, day, static_cast<std::time_t>(day) * 86400 + 36000 + second++, right});
        };
        auto rating = [](bool right) { return right ? FsrsRating::Good : FsrsRating::Again; };
        bool right = unit(random) < 0.6;
        answer(right);
        FsrsState state = FsrsFirst(truth, rating(right));
        for (;;) {
            if (!right) {
                right = unit(random) < 0.8;
                answer(right);
                state = FsrsNext(truth, state, 0, rating(right));
                continue;
            }
            const int interval = FsrsInterval(kFsrsDefaultParameters, state.stability);
            const int gap = std::max(1, static_cast<int>(interval * (0.4 + 2.0 * unit(random))));
            if (day + gap >= firstDay + days) break;
            day += gap;
            right = unit(random) < FsrsRecall(truth, state.stability, gap);
            answer(right);
            state = FsrsNext(truth, state, gap, rating(right));
        }
    }
    return answers;
}
