/*
 * Implements the FSRS-6 formulas. The constructor derives the decay from w20, and a factor chosen
 * so that retrievability is exactly 0.9 once the elapsed days equal the stability. It also derives
 * the interval per unit of stability for the desired retention, and the Easy first difficulty.
 * review either seeds a first state from the weights or updates difficulty and stability from the
 * previous state, then rounds stability into a whole-day interval. review grades only Good or
 * Again; Hard is computed just to bound the Good interval.
 */
#include "memory/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace tiku::memory {

namespace {
// Stability stays between 0.001 and 36,500 days, and an interval never exceeds 36,500 days.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr int kMaxInterval = 36500;
} // namespace

Fsrs::Fsrs(double desiredRetention, const Weights &w)
    : w_(w),
      retention_(desiredRetention),
      decay_(-w[20]),
      factor_(std::pow(0.9, 1.0 / decay_) - 1),
      daysPerStability_((std::pow(retention_, 1.0 / decay_) - 1) / factor_),
      easyDifficulty_(initialDifficulty(Easy))
{
}

double Fsrs::retrievability(double elapsedDays, double stability) const
{
    return std::pow(1 + factor_ * elapsedDays / stability, decay_);
}

int Fsrs::interval(double stability) const
{
    const double days = stability * daysPerStability_;
    // Rounded half up, then kept between 1 and 36,500. For example, stability 0.212 gives 0,
    // raised to 1.
    return std::clamp(static_cast<int>(std::floor(days + 0.5)), 1, kMaxInterval);
}

double Fsrs::initialDifficulty(int grade) const
{
    // With the default weights: Again gives 6.41, Good gives 6.41 − e^1.667 + 1 ≈ 2.12, and Easy
    // gives about −4.77, left unclamped here.
    return w_[4] - std::exp((grade - 1) * w_[5]) + 1;
}

double Fsrs::nextDifficulty(double d, int grade) const
{
    // Good gives no change and Again adds 2·w6. The (10 − d)/9 factor shrinks steps near 10. For
    // example, d = 5 after Again becomes 5 + 6.04·5/9 ≈ 8.36 before reversion.
    const double delta = -w_[6] * (grade - 3);
    const double damped = d + delta * (10 - d) / 9;
    // Mean reversion towards the (unclamped) first difficulty of an Easy answer.
    return std::clamp(w_[7] * easyDifficulty_ + (1 - w_[7]) * damped, 1.0, 10.0);
}

double Fsrs::nextStability(double d, double s, qint64 elapsedDays, double r, int grade) const
{
    // A same-day answer uses the short-term rule. A passing grade may raise stability but never
    // lower it.
    if (elapsedDays == 0) {
        double factor = std::pow(s, -w_[19]) * std::exp(w_[17] * (grade - 3 + w_[18]));
        if (grade >= Hard)
            factor = std::max(factor, 1.0);
        return std::clamp(s * factor, kMinStability, kMaxStability);
    }
    if (grade == Again) {
        const double forgotten =
            w_[11] * std::pow(d, -w_[12]) * (std::pow(s + 1, w_[13]) - 1) * std::exp((1 - r) * w_[14]);
        const double floor = s / std::exp(w_[17] * w_[18]);
        // The result is the lower of the lapse formula and s / e^(w17·w18). With the defaults that
        // is at most s / 1.05, so a lapse always lowers stability.
        return std::min(std::max(floor, kMinStability), std::clamp(forgotten, kMinStability, kMaxStability));
    }
    const double hardPenalty = grade == Hard ? w_[15] : 1;
    // Growth is larger for easier questions, for smaller stability, and the lower recall had
    // fallen.
    const double growth = std::exp(w_[8]) * (11 - d) * std::pow(s, -w_[9]) * (std::exp((1 - r) * w_[10]) - 1);
    return std::clamp(s * (1 + growth * hardPenalty), kMinStability, kMaxStability);
}

MemoryState Fsrs::review(const std::optional<MemoryState> &before, qint64 day, bool right) const
{
    const int grade = right ? Good : Again;
    MemoryState next;
    next.lastDay = day;
    if (!before) {
        next.difficulty = std::clamp(initialDifficulty(grade), 1.0, 10.0);
        // The first stability is w0 for Again and w2 for Good. With the defaults, Good gives 2.31,
        // so the question is due 2 days later.
        next.stability = std::max(w_[grade - 1], 0.1);
        next.dueDay = day + interval(next.stability);
        return next;
    }
    // An answer dated before the last one counts as a same-day answer.
    const qint64 elapsed = std::max<qint64>(0, day - before->lastDay);
    const double r = retrievability(static_cast<double>(elapsed), before->stability);
    next.difficulty = nextDifficulty(before->difficulty, grade);
    next.stability = nextStability(before->difficulty, before->stability, elapsed, r, grade);
    int days = interval(next.stability);
    if (right) {
        // The scheduler keeps a Good interval at least a day longer than a Hard one.
        const int hard =
            std::min(interval(nextStability(before->difficulty, before->stability, elapsed, r, Hard)), days);
        // For example, if Good and Hard both round to 5 days, Good becomes 6.
        days = std::max(days, hard + 1);
    }
    next.dueDay = day + days;
    return next;
}

} // namespace tiku::memory
