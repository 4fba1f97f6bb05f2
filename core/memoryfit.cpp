#include "core/memoryfit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "core/fsrs_math.h"

namespace {

// A number with its derivatives by every parameter (forward mode).
struct Dual {
    double v = 0;
    std::array<double, kFsrsParameterCount> d{};

    Dual() = default;
    Dual(double value) : v(value) {}  // NOLINT: constants mix freely
};

Dual operator+(const Dual& a, const Dual& b) {
    Dual r(a.v + b.v);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = a.d[i] + b.d[i];
    return r;
}
Dual operator-(const Dual& a, const Dual& b) {
    Dual r(a.v - b.v);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = a.d[i] - b.d[i];
    return r;
}
Dual operator-(const Dual& a) { return Dual(0.0) - a; }
Dual operator*(const Dual& a, const Dual& b) {
    Dual r(a.v * b.v);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
Dual operator/(const Dual& a, const Dual& b) {
    Dual r(a.v / b.v);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = (a.d[i] - r.v * b.d[i]) / b.v;
    return r;
}
Dual operator+(const Dual& a, double b) { return a + Dual(b); }
Dual operator+(double a, const Dual& b) { return Dual(a) + b; }
Dual operator-(const Dual& a, double b) { return a - Dual(b); }
Dual operator-(double a, const Dual& b) { return Dual(a) - b; }
Dual operator*(const Dual& a, double b) {
    Dual r(a.v * b);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = a.d[i] * b;
    return r;
}
Dual operator/(const Dual& a, double b) { return a * (1.0 / b); }
Dual operator/(double a, const Dual& b) { return Dual(a) / b; }
bool operator<(const Dual& a, const Dual& b) { return a.v < b.v; }
bool operator<(const Dual& a, double b) { return a.v < b; }
bool operator>(const Dual& a, double b) { return a.v > b; }

Dual Chain(const Dual& a, double value, double slope) {
    Dual r(value);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = a.d[i] * slope;
    return r;
}
Dual exp(const Dual& a) {
    const double e = std::exp(a.v);
    return Chain(a, e, e);
}
Dual log(const Dual& a) { return Chain(a, std::log(a.v), 1.0 / a.v); }
Dual pow(const Dual& a, const Dual& b) {
    const double value = std::pow(a.v, b.v);
    Dual r(value);
    const double logA = std::log(a.v);
    for (int i = 0; i < kFsrsParameterCount; ++i) r.d[i] = value * (b.d[i] * logA + b.v * a.d[i] / a.v);
    return r;
}

constexpr double kProbabilityFloor = 1e-4;

// One card's answers as the fit replays them.
struct Step {
    int gap;    // days since the answer before (0 for the first)
    int grade;  // 1 or 3
    int set;    // 0: not scored, 1: learnt from, 2: held out
};
using Card = std::vector<Step>;

struct Data {
    std::vector<Card> cards;
    int scored = 0, heldOut = 0;
};

Data Prepare(const std::vector<MemoryAnswer>& answers, int today) {
    Data data;
    struct Scored {
        int day;
        std::time_t at;
        size_t card, step;
    };
    std::vector<Scored> scored;
    for (const CardHistory& history : CardHistories(answers, today)) {
        Card card;
        int previous = 0;
        for (const MemoryAnswer* a : history.answers) {
            const int day = CountedDay(*a, today);
            const int gap = card.empty() ? 0 : day - previous;
            if (gap >= 1) scored.push_back({day, a->at, data.cards.size(), card.size()});
            card.push_back({gap, a->right ? 3 : 1, gap >= 1 ? 1 : 0});
            previous = day;
        }
        data.cards.push_back(std::move(card));
    }
    std::sort(scored.begin(), scored.end(),
              [](const Scored& a, const Scored& b) { return a.day != b.day ? a.day < b.day : a.at < b.at; });
    data.scored = static_cast<int>(scored.size());
    data.heldOut = data.scored / 5;
    for (size_t i = scored.size() - static_cast<size_t>(data.heldOut); i < scored.size(); ++i)
        data.cards[scored[i].card][scored[i].step].set = 2;
    return data;
}

template <class T>
T Predicted(const fsrs_math::Model<T>& m, int gap, const T& s) {
    T p = m.Recall(gap, s);
    if (p < kProbabilityFloor) return T(kProbabilityFloor);
    if (p > 1 - kProbabilityFloor) return T(1 - kProbabilityFloor);
    return p;
}

// Adds the log loss of `card`'s answers in `set` to `loss`; their count.
template <class T>
int CardLoss(const fsrs_math::Model<T>& m, const Card& card, int set, T& loss) {
    using std::log;
    T s = m.InitialStability(card[0].grade);
    T d = m.InitialDifficulty(card[0].grade);
    int counted = 0;
    for (size_t i = 1; i < card.size(); ++i) {
        const Step& step = card[i];
        const T r = step.gap >= 1 ? Predicted(m, step.gap, s) : T(1.0);
        if (step.set == set) {
            loss = loss - (step.grade == 3 ? log(r) : log(1.0 - r));
            ++counted;
        }
        m.Step(s, d, step.gap, step.grade, r);
    }
    return counted;
}

double MeanLoss(const Data& data, const FsrsParameters& w, int set) {
    const fsrs_math::Model<double> m(w.data());
    double loss = 0;
    int n = 0;
    for (const Card& card : data.cards) n += CardLoss(m, card, set, loss);
    return n > 0 ? loss / n : 0;
}

// The first stability after a first answer of `grade`, from the answers
// that follow such a first answer on a later day: the S whose curve best
// predicts them (a search over log S).
void SetFirstStability(const Data& data, FsrsParameters& w, int grade) {
    std::vector<std::pair<int, bool>> seen;  // gap, right
    for (const Card& card : data.cards)
        if (card.size() > 1 && card[0].grade == grade && card[1].gap >= 1 && card[1].set == 1)
            seen.emplace_back(card[1].gap, card[1].grade == 3);
    if (seen.size() < 20) return;
    const FsrsBounds bounds = kFsrsParameterBounds[static_cast<size_t>(grade - 1)];
    auto loss = [&](double logS) {
        FsrsParameters trial = w;
        const fsrs_math::Model<double> m(trial.data());
        double sum = 0;
        for (const auto& [gap, right] : seen) {
            const double r = Predicted(m, gap, std::exp(logS));
            sum -= right ? std::log(r) : std::log(1 - r);
        }
        return sum;
    };
    double lo = std::log(bounds.low), hi = std::log(bounds.high);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60; ++i) {
        const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
        if (loss(a) < loss(b))
            hi = b;
        else
            lo = a;
    }
    w[static_cast<size_t>(grade - 1)] = std::exp((lo + hi) / 2);
}

}  // namespace

double MemoryLogLoss(const std::vector<MemoryAnswer>& answers, int today, const FsrsParameters& w) {
    Data data = Prepare(answers, today);
    for (Card& card : data.cards)
        for (Step& step : card)
            if (step.set == 2) step.set = 1;
    return MeanLoss(data, w, 1);
}

MemoryFit FitMemory(const std::vector<MemoryAnswer>& answers, int today, const FitOptions& options) {
    MemoryFit fit;
    const Data data = Prepare(answers, today);
    fit.scoredAnswers = data.scored;
    fit.heldOut = data.heldOut;
    fit.defaultLoss = MeanLoss(data, kFsrsDefaultParameters, 2);
    fit.fittedLoss = fit.defaultLoss;
    if (data.scored < options.minimumAnswers || data.heldOut == 0) return fit;

    FsrsParameters w = kFsrsDefaultParameters;
    SetFirstStability(data, w, 1);
    SetFirstStability(data, w, 3);

    // Adam over batches of cards, the step size falling along a cosine.
    std::vector<size_t> order(data.cards.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::mt19937 shuffle(20261210);
    constexpr size_t kBatchCards = 512;
    const size_t batches = (order.size() + kBatchCards - 1) / kBatchCards;
    const int steps = std::max(options.steps, static_cast<int>(5 * batches));
    constexpr double kRate = 0.04, kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-8;
    std::array<double, kFsrsParameterCount> mean{}, square{};
    size_t batch = batches;
    for (int step = 1; step <= steps; ++step) {
        if (options.stop && options.stop->load()) return fit;
        if (batch == batches) {
            std::shuffle(order.begin(), order.end(), shuffle);
            batch = 0;
        }
        std::array<Dual, kFsrsParameterCount> dw;
        for (int i = 0; i < kFsrsParameterCount; ++i) {
            dw[i] = Dual(w[i]);
            dw[i].d[i] = 1;
        }
        const fsrs_math::Model<Dual> m(dw.data());
        Dual loss(0.0);
        int n = 0;
        const size_t end = std::min(order.size(), (batch + 1) * kBatchCards);
        for (size_t k = batch * kBatchCards; k < end; ++k) n += CardLoss(m, data.cards[order[k]], 1, loss);
        ++batch;
        if (n == 0) continue;
        const double rate = kRate * 0.5 * (1 + std::cos(M_PI * (step - 1) / steps));
        for (int i = 0; i < kFsrsParameterCount; ++i) {
            const double g = loss.d[i] / n;
            if (!std::isfinite(g)) continue;
            mean[i] = kBeta1 * mean[i] + (1 - kBeta1) * g;
            square[i] = kBeta2 * square[i] + (1 - kBeta2) * g * g;
            const double m1 = mean[i] / (1 - std::pow(kBeta1, step));
            const double m2 = square[i] / (1 - std::pow(kBeta2, step));
            w[i] = std::clamp(w[i] - rate * m1 / (std::sqrt(m2) + kEpsilon), kFsrsParameterBounds[i].low,
                              kFsrsParameterBounds[i].high);
        }
    }
    fit.parameters = w;
    fit.fittedLoss = MeanLoss(data, w, 2);
    fit.fitted = std::isfinite(fit.fittedLoss);
    return fit;
}
