#include "core/fsrs.h"

#include <cmath>

#include "core/fsrs_math.h"

const std::array<FsrsBounds, kFsrsParameterCount> kFsrsParameterBounds = {{
    {0.001, 100},  {0.001, 100}, {0.001, 100}, {0.001, 100}, {1, 10},    {0.001, 4},    {0.001, 4},
    {0.001, 0.75}, {0, 4.5},     {0, 0.8},     {0.001, 3.5}, {0.001, 5}, {0.001, 0.25}, {0.001, 0.9},
    {0, 4},        {0, 1},       {1, 6},       {0, 2},       {0, 2},     {0.01, 0.8},   {0.1, 0.8},
}};

namespace {

// Kept to 8 decimals, as the reference keeps its states.
double Round8(double x) { return std::round(x * 1e8) / 1e8; }

// The reference keeps the curve's factor to 8 decimals too.
fsrs_math::Model<double> ModelOf(const FsrsParameters& w) {
    fsrs_math::Model<double> m(w.data());
    m.roundLikeReference = true;
    m.factor = Round8(m.factor);
    return m;
}

int Grade(FsrsRating rating) { return static_cast<int>(rating); }

}  // namespace

FsrsState FsrsFirst(const FsrsParameters& w, FsrsRating rating) {
    const auto m = ModelOf(w);
    return {Round8(m.InitialStability(Grade(rating))), Round8(m.InitialDifficulty(Grade(rating)))};
}

FsrsState FsrsNext(const FsrsParameters& w, const FsrsState& state, int elapsedDays, FsrsRating rating) {
    const auto m = ModelOf(w);
    double s = std::clamp(state.stability, kFsrsMinStability, kFsrsMaxStability);
    double d = std::clamp(state.difficulty, 1.0, 10.0);
    const int t = std::max(0, elapsedDays);
    const double r = Round8(m.Recall(t, s));
    m.Step(s, d, t, Grade(rating), r);
    return {Round8(s), Round8(d)};
}

double FsrsRecall(const FsrsParameters& w, double stability, double elapsedDays) {
    const double s = std::clamp(stability, kFsrsMinStability, kFsrsMaxStability);
    const double t = std::isfinite(elapsedDays) ? std::max(0.0, elapsedDays) : 0.0;
    return std::clamp(Round8(ModelOf(w).Recall(t, s)), 0.0, 1.0);
}

int FsrsInterval(const FsrsParameters& w, double stability, double retention) {
    const auto m = ModelOf(w);
    const double s = std::clamp(stability, kFsrsMinStability, kFsrsMaxStability);
    // The days at which R falls to `retention`, per day of stability.
    const double perStability = Round8((std::pow(retention, 1.0 / m.Decay()) - 1.0) / m.factor);
    const double days = std::round(s * perStability);
    if (!(days >= 1)) return 1;
    return days > kFsrsMaxInterval ? kFsrsMaxInterval : static_cast<int>(days);
}
