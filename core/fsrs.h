#pragma once
// The memory model: FSRS-6, plain arithmetic. A word's memory is its
// stability S (days until recall falls to 90%) and difficulty D (1..10);
// each answer moves them, and the chance of recall after t days is
// R = (1 + f·t/S)^(−w20), f = 0.9^(−1/w20) − 1.
//
// The arithmetic follows the published reference implementation (ts-fsrs
// 5.x) closely enough to give the same states to 8 decimals and the same
// intervals: like it, the states and R are kept to 8 decimals after each
// step, so a long history ends where the reference ends.

#include <array>

inline constexpr int kFsrsParameterCount = 21;
using FsrsParameters = std::array<double, kFsrsParameterCount>;

// The published defaults of FSRS-6.
inline constexpr FsrsParameters kFsrsDefaultParameters = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                          0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                          1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The range each parameter is kept in (a fit never leaves it).
struct FsrsBounds {
    double low, high;
};
extern const std::array<FsrsBounds, kFsrsParameterCount> kFsrsParameterBounds;

// The two ratings an answer gives: a wrong answer is Again, a right one Good.
enum class FsrsRating { Again = 1, Good = 3 };

inline constexpr double kFsrsMinStability = 0.001;
inline constexpr double kFsrsMaxStability = 36500;
inline constexpr int kFsrsMaxInterval = 36500;
inline constexpr double kFsrsDesiredRetention = 0.9;

struct FsrsState {
    double stability = 0;
    double difficulty = 0;
};

// The model with one set of parameters, its constants worked out once: what
// the functions below do, for many answers.
class FsrsModel {
public:
    explicit FsrsModel(const FsrsParameters& w);
    const FsrsParameters& Parameters() const { return w_; }
    FsrsState First(FsrsRating rating) const;
    FsrsState Next(const FsrsState& state, int elapsedDays, FsrsRating rating) const;
    double Recall(double stability, double elapsedDays) const;
    int Interval(double stability, double retention = kFsrsDesiredRetention) const;

private:
    friend struct FsrsModelView;
    FsrsParameters w_;
    double factor_, easyDifficulty_, recallGrowth_, forgetCeiling_;
};

// The state after a word's first answer.
FsrsState FsrsFirst(const FsrsParameters& w, FsrsRating rating);
// The state after a further answer `elapsedDays` whole days after the one
// before (0: the same day, the short-term formula). A negative count is
// taken as 0.
FsrsState FsrsNext(const FsrsParameters& w, const FsrsState& state, int elapsedDays, FsrsRating rating);
// R after `elapsedDays` (negative: 0), in [0, 1].
double FsrsRecall(const FsrsParameters& w, double stability, double elapsedDays);
// The whole days until recall falls to `retention`, rounded, at least 1
// and at most kFsrsMaxInterval.
int FsrsInterval(const FsrsParameters& w, double stability, double retention = kFsrsDesiredRetention);
