#pragma once
// Fitting the model to one learner: the parameters that best predict their
// own right and wrong answers (least log loss of R against the outcome of
// every answer at least a day after the one before), found by gradient
// descent (Adam, exact derivatives) within the parameters' ranges, after
// the first stabilities are set from the answers that follow a first one.
//
// The most recent fifth of those answers is held out: the fit learns from
// the rest, and its parameters are used only where they predict the held
// out answers better than the defaults do. Both figures are kept.

#include <atomic>
#include <vector>

#include "core/fsrs.h"
#include "core/memory.h"

// Answers at least a day after the one before that a learner needs first.
inline constexpr int kFitMinimumAnswers = 1000;

struct MemoryFit {
    int scoredAnswers = 0;                               // answers at least a day after the one before
    int heldOut = 0;                                     // of them, the most recent fifth
    bool fitted = false;                                 // enough answers, and the fit ran to its end
    double defaultLoss = 0;                              // log loss of the held-out answers, defaults
    double fittedLoss = 0;                               // the same with the fitted parameters
    FsrsParameters parameters = kFsrsDefaultParameters;  // fitted (or the defaults)

    // The fitted parameters predict the held-out answers better.
    bool Better() const { return fitted && fittedLoss < defaultLoss; }
    // The parameters to use: fitted where better, else the defaults.
    const FsrsParameters& InUse() const { return Better() ? parameters : kFsrsDefaultParameters; }
};

struct FitOptions {
    int minimumAnswers = kFitMinimumAnswers;
    int steps = 250;  // gradient steps, at least 5 passes over the answers
    // Set from another thread to give up early (the fit is then not used).
    const std::atomic<bool>* stop = nullptr;
};

MemoryFit FitMemory(const std::vector<MemoryAnswer>& answers, int today, const FitOptions& options = {});

// The mean log loss of the answers at least a day after the one before,
// with parameters `w` (for tests and the benchmark's report).
double MemoryLogLoss(const std::vector<MemoryAnswer>& answers, int today, const FsrsParameters& w);
