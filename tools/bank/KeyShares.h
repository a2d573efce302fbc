#pragma once
// How many letters the keys of multiple-choice questions hold, chapter by chapter, and how many
// choice questions carry a fifth option: what `tiku-bank check` reports beside its verdict.

#include "bank/SourceReader.h"

#include <array>

namespace tiku::bank {

struct ChoiceCounts {
    std::array<int, 6> keysOfLength{}; // multiple-choice questions by the number of letters in the key
    int withOptionE = 0;               // single- and multiple-choice questions with an option E
    int multipleChoice() const;
    // The share of multiple-choice keys of `letters` letters, 0 when there are none.
    double share(int letters) const;
    ChoiceCounts &operator+=(const ChoiceCounts &other);
};

struct BankChoiceCounts {
    QString title;
    QStringList chapters;
    std::vector<ChoiceCounts> byChapter; // index 0 = chapter 1
    ChoiceCounts total() const;
};

// Counts the choice questions of every bank of a source as the reader hands them on.
class KeyShares : public SourceVisitor {
public:
    void bank(const SourceBank &b) override;
    void question(PlainQuestion &&q, const QString &file, int line) override;
    const QList<BankChoiceCounts> &banks() const { return banks_; }
    // One line per chapter that has choice questions, then one for the whole bank.
    QStringList reportLines() const;

private:
    QList<BankChoiceCounts> banks_;
};

} // namespace tiku::bank
