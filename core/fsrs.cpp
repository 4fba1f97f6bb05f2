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

int Grade(FsrsRating rating) { return static_cast<int>(rating); }

}  // namespace

FsrsModel::FsrsModel(const FsrsParameters& w) : w_(w) {
    const fsrs_math::Model<double> m(w_.data(), true);
    factor_ = m.factor;
    easyDifficulty_ = m.easyDifficulty;
    recallGrowth_ = m.recallGrowth;
    forgetCeiling_ = m.forgetCeiling;
}

struct FsrsModelView {
    static fsrs_math::Model<double> Of(const FsrsModel& m) {
        return {m.w_.data(), true, m.factor_, m.easyDifficulty_, m.recallGrowth_, m.forgetCeiling_};
    }
};

FsrsState FsrsModel::First(FsrsRating rating) const {
    const auto m = FsrsModelView::Of(*this);
    return {Round8(m.InitialStability(Grade(rating))), Round8(m.InitialDifficulty(Grade(rating)))};
}

FsrsState FsrsModel::Next(const FsrsState& state, int elapsedDays, FsrsRating rating) const {
    const auto m = FsrsModelView::Of(*this);
    double s = std::clamp(state.stability, kFsrsMinStability, kFsrsMaxStability);
    double d = std::clamp(state.difficulty, 1.0, 10.0);
    const int t = std::max(0, elapsedDays);
    const double r = t > 0 ? Round8(m.Recall(t, s)) : 1.0;
    m.Step(s, d, t, Grade(rating), r);
    return {Round8(s), Round8(d)};
}

double FsrsModel::Recall(double stability, double elapsedDays) const {
    const double s = std::clamp(stability, kFsrsMinStability, kFsrsMaxStability);
    const double t = std::isfinite(elapsedDays) ? std::max(0.0, elapsedDays) : 0.0;
    return std::clamp(Round8(FsrsModelView::Of(*this).Recall(t, s)), 0.0, 1.0);
}

int FsrsModel::Interval(double stability, double retention) const {
    const auto m = FsrsModelView::Of(*this);
    const double s = std::clamp(stability, kFsrsMinStability, kFsrsMaxStability);
    // The days at which R falls to `retention`, per day of stability.
    const double perStability = Round8((std::pow(retention, 1.0 / m.Decay()) - 1.0) / m.factor);
    const double days = std::round(s * perStability);
    if (!(days >= 1)) return 1;
    return days > kFsrsMaxInterval ? kFsrsMaxInterval : static_cast<int>(days);
}

FsrsState FsrsFirst(const FsrsParameters& w, FsrsRating rating) { return FsrsModel(w).First(rating); }

FsrsState FsrsNext(const FsrsParameters& w, const FsrsState& state, int elapsedDays, FsrsRating rating) {
    return FsrsModel(w).Next(state, elapsedDays, rating);
}

double FsrsRecall(const FsrsParameters& w, double stability, double elapsedDays) {
    return FsrsModel(w).Recall(stability, elapsedDays);
}

int FsrsInterval(const FsrsParameters& w, double stability, double retention) {
    return FsrsModel(w).Interval(stability, retention);
}
