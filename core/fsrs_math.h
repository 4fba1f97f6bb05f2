#pragma once
// The model's formulas over any number type, so that the fit can run them
// on numbers that carry their derivatives. Only core/fsrs*.cpp and
// core/memoryfit.cpp include this.

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/fsrs.h"

namespace fsrs_math {

using std::exp;
using std::log;
using std::pow;

template <class T>
T Clamp(const T& x, double low, double high) {
    if (x < low) return T(low);
    if (x > high) return T(high);
    return x;
}

// Parameters of type T (plain numbers, or numbers with derivatives).
template <class T>
struct Model {
    const T* w;
    // Keep the in-between figures to 8 decimals where the reference does,
    // so that long histories end on the same states (plain numbers only).
    bool roundLikeReference;
    T factor;          // f of the forgetting curve, for R = 0.9 at t = S
    T easyDifficulty;  // D0(Easy), unclamped: the mean reversion's target
    T recallGrowth;    // e^w8
    T forgetCeiling;   // e^(w17·w18): stability falls at least this much on a lapse

    explicit Model(const T* parameters, bool roundLikeReference = false)
        : w(parameters),
          roundLikeReference(roundLikeReference),
          factor(Kept(pow(T(0.9), 1.0 / Decay()) - 1.0)),
          easyDifficulty(InitialDifficultyRaw(4)),
          recallGrowth(exp(w[8])),
          forgetCeiling(exp(w[17] * w[18])) {}
    // With the constants worked out before (FsrsModel keeps them).
    Model(const T* parameters, bool roundLikeReference, T factor, T easyDifficulty, T recallGrowth, T forgetCeiling)
        : w(parameters),
          roundLikeReference(roundLikeReference),
          factor(factor),
          easyDifficulty(easyDifficulty),
          recallGrowth(recallGrowth),
          forgetCeiling(forgetCeiling) {}

    T Decay() const { return -w[20]; }

    T Kept(const T& x) const {
        if constexpr (std::is_same_v<T, double>) {
            if (roundLikeReference) return std::round(x * 1e8) / 1e8;
        }
        return x;
    }

    T Recall(double t, const T& s) const { return pow(1.0 + factor * t / s, Decay()); }

    T InitialStability(int g) const { return Clamp(w[g - 1], kFsrsMinStability, kFsrsMaxStability); }
    T InitialDifficultyRaw(int g) const { return Kept(w[4] - exp(w[5] * double(g - 1)) + 1.0); }
    T InitialDifficulty(int g) const { return Clamp(InitialDifficultyRaw(g), 1, 10); }

    T NextDifficulty(const T& d, int g) const {
        const T delta = -w[6] * double(g - 3);
        const T damped = d + Kept(delta * (10.0 - d) / 9.0);
        return Clamp(w[7] * easyDifficulty + (1.0 - w[7]) * damped, 1, 10);
    }

    T RecallStability(const T& d, const T& s, const T& r) const {
        return s * (1.0 + recallGrowth * (11.0 - d) * pow(s, -w[9]) * (exp(w[10] * (1.0 - r)) - 1.0));
    }

    T ForgetStability(const T& d, const T& s, const T& r) const {
        const T forgotten = w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp(w[14] * (1.0 - r));
        const T shortTermFloor = s / forgetCeiling;
        return forgotten < shortTermFloor ? forgotten : shortTermFloor;
    }

    T ShortTermStability(const T& s, int g) const {
        T increase = exp(w[17] * (double(g - 3) + w[18])) * pow(s, -w[19]);
        if (g >= 3 && increase < 1.0) increase = T(1.0);
        return s * increase;
    }

    // The next stability and difficulty; `r` is the recall at the answer
    // (ignored the same day).
    void Step(T& s, T& d, int elapsedDays, int g, const T& r) const {
        T next;
        if (elapsedDays <= 0)
            next = ShortTermStability(s, g);
        else if (g == 1)
            next = ForgetStability(d, s, r);
        else
            next = RecallStability(d, s, r);
        d = NextDifficulty(d, g);
        s = Clamp(next, kFsrsMinStability, kFsrsMaxStability);
    }
};

}  // namespace fsrs_math
