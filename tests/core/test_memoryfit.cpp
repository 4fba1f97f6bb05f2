// Fitting the model to a learner, on simulated learners whose memory has
// parameters other than the defaults.

#include <gtest/gtest.h>

#include "core/memoryfit.h"
#include "support/simulated_learner.h"

namespace {

struct Learner {
    const char* what;
    FsrsParameters truth;
};

constexpr int kToday = 20000 + 400;

TEST(MemoryFit, FittedParametersPredictTheHeldOutAnswersOfSimulatedLearnersBetter) {
    const Learner learners[] = {
        {"forgets faster, flatter curve", ParametersWith({{20, 0.45}, {8, 1.2}, {11, 1.0}, {2, 1.0}})},
        {"remembers longer", ParametersWith({{0, 1.5}, {2, 8.0}, {8, 2.4}, {10, 1.2}, {14, 1.0}})},
        {"hard words", ParametersWith({{4, 8.5}, {6, 1.5}, {9, 0.35}, {20, 0.3}})},
    };
    unsigned seed = 7;
    for (const Learner& l : learners) {
        SCOPED_TRACE(l.what);
        const std::vector<MemoryAnswer> answers = SimulatedLearner(l.truth, 350, 360, seed++);
        const MemoryFit fit = FitMemory(answers, kToday);
        ASSERT_GE(fit.scoredAnswers, kFitMinimumAnswers);
        EXPECT_EQ(fit.heldOut, fit.scoredAnswers / 5);
        ASSERT_TRUE(fit.fitted);
        EXPECT_LT(fit.fittedLoss, fit.defaultLoss);
        EXPECT_TRUE(fit.Better());
        EXPECT_EQ(fit.InUse(), fit.parameters);
        for (int i = 0; i < kFsrsParameterCount; ++i) {
            EXPECT_GE(fit.parameters[i], kFsrsParameterBounds[i].low) << "w" << i;
            EXPECT_LE(fit.parameters[i], kFsrsParameterBounds[i].high) << "w" << i;
        }
        // The truth itself predicts no better than noise allows: the fit
        // comes close to it.
        EXPECT_LT(MemoryLogLoss(answers, kToday, fit.parameters),
                  MemoryLogLoss(answers, kToday, kFsrsDefaultParameters));
    }
}

TEST(MemoryFit, TooFewAnswersKeepTheDefaults) {
    const std::vector<MemoryAnswer> answers = SimulatedLearner(ParametersWith({{20, 0.45}}), 40, 200, 1);
    const MemoryFit fit = FitMemory(answers, kToday);
    ASSERT_GT(fit.scoredAnswers, 0);
    ASSERT_LT(fit.scoredAnswers, kFitMinimumAnswers);
    EXPECT_FALSE(fit.fitted);
    EXPECT_FALSE(fit.Better());
    EXPECT_EQ(fit.InUse(), kFsrsDefaultParameters);
    EXPECT_GT(fit.defaultLoss, 0.0);  // the defaults' figure is still given
}

TEST(MemoryFit, AStoppedFitIsNotUsed) {
    const std::vector<MemoryAnswer> answers = SimulatedLearner(ParametersWith({{20, 0.45}}), 700, 360, 2);
    std::atomic<bool> stop{true};
    FitOptions options;
    options.stop = &stop;
    const MemoryFit fit = FitMemory(answers, kToday, options);
    EXPECT_FALSE(fit.fitted);
    EXPECT_EQ(fit.InUse(), kFsrsDefaultParameters);
}

TEST(MemoryFit, AnEmptyJournalGivesNoFigures) {
    const MemoryFit fit = FitMemory({}, kToday);
    EXPECT_EQ(fit.scoredAnswers, 0);
    EXPECT_FALSE(fit.fitted);
    EXPECT_EQ(fit.defaultLoss, 0.0);
}

}  // namespace
