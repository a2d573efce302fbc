#pragma once
// Turning what a candidate wrote into questions the bank can store, or saying what is wrong.

#include "import/ImportRecord.h"
#include "store/PlainQuestion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <variant>

namespace tiku {

struct ImportProblem {
    int line = 0; // row or line of the question in the file
    QString message;
    bool operator==(const ImportProblem &) const = default;
};

// Checks the questions of one file in order. A question's chapter is its number among the
// chapters met so far (a new name becomes the next chapter). Memory grows by a few bytes a
// question: the ids and a digest of each stem and its options, to find repeats.
class ImportChecker {
public:
    // `folder`: where pictures named by the file are; `numbered`: whether the file has an id
    // column (else questions are numbered in order); `defaultChapter`: the chapter of questions
    // that name none.
    ImportChecker(const QString &folder, bool numbered, const QString &defaultChapter);

    std::variant<PlainQuestion, ImportProblem> check(const ImportRecord &r);
    const QStringList &chapters() const { return chapters_; }
    // Whether questions keep their ids from the file: they are then known again by id across
    // imports, else by the digest of their stem and options.
    bool numbered() const { return numbered_; }
    static qint64 contentDigest(const PlainQuestion &q);

private:
    int chapterOf(const QString &cell);

    QString folder_;
    bool numbered_;
    QString defaultChapter_;
    QStringList chapters_;
    QHash<QString, int> chapterIndex_;
    QHash<int, int> idLines_;
    QHash<qint64, int> contentLines_;
    int nextId_ = 1;
};

} // namespace tiku
