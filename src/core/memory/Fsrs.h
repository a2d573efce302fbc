#pragma once
// The FSRS-6 memory model: how well a question is remembered (difficulty, stability), how likely
// it is recalled after some days (retrievability), and when it is next due for a desired retention.
// A right answer counts as Good, a wrong one as Again. Days are whole local days; a second answer on
// the same day moves stability by FSRS-6's short-term rule. Follows the ts-fsrs scheduler with no
// learning steps and no fuzz (tests/fixtures/fsrs holds its figures).

#include <QtGlobal>
#include <array>
#include <optional>

namespace tiku::memory {

using Weights = std::array<double, 21>;

// FSRS-6's published defaults, w0 to w20 (w20 the trainable decay).
inline constexpr Weights kDefaultWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                            0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                            1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double kDefaultRetention = 0.90;

struct MemoryState {
    double difficulty = 0; // 1 to 10
    double stability = 0;  // days until recall falls to 90 %
    qint64 lastDay = 0;    // day of the last answer (Julian day number)
    qint64 dueDay = 0;     // lastDay plus the interval
};

class Fsrs {
public:
    explicit Fsrs(double desiredRetention = kDefaultRetention, const Weights &w = kDefaultWeights);

    double desiredRetention() const { return retention_; }
    // Probability of recall `elapsedDays` after an answer that left `stability`.
    double retrievability(double elapsedDays, double stability) const;
    // Whole days until retrievability falls to the desired retention, at least 1.
    int interval(double stability) const;
    // The state after an answer on `day`; `before` is none for a question never answered.
    MemoryState review(const std::optional<MemoryState> &before, qint64 day, bool right) const;

private:
    enum Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
    double initialDifficulty(int grade) const;
    double nextDifficulty(double d, int grade) const;
    // Stability after a review `elapsedDays` after the last one, at retrievability `r`.
    double nextStability(double d, double s, qint64 elapsedDays, double r, int grade) const;

    Weights w_;
    double retention_;
    double decay_;
    double factor_;
    double daysPerStability_; // the interval for a stability of 1
    double easyDifficulty_;   // what difficulty reverts towards
};

} // namespace tiku::memory
