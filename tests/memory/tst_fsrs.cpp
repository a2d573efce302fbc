// The memory model against the reference implementation's figures (tests/fixtures/fsrs, written by
// tools/fsrs/make-vectors.mjs), answer by answer.
#include "memory/Fsrs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tiku::memory;

// Lets QJsonObject be a QTest data column.
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Reads the vector file relative to TIKU_FIXTURE_BANK. Any read or parse failure stops the whole
// run through qFatal instead of failing a single row.
QJsonObject vectors()
{
    QFile file(QDir(QStringLiteral(TIKU_FIXTURE_BANK)).filePath(QStringLiteral("../fsrs/vectors.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        qFatal("%s is not a JSON object", qPrintable(file.fileName()));
    return doc.object();
}

// Within 1e-6, relative to the figure once it exceeds 1 (stabilities run to hundreds of days).
bool near(double ours, double theirs)
{
    // For example, a stability of 300 may differ by up to 3e-4, a difficulty of 5 by 5e-6, and any
    // figure below 1 by 1e-6.
    return std::abs(ours - theirs) <= 1e-6 * std::max(1.0, std::abs(theirs));
}

} // namespace

class FsrsTest : public QObject {
    Q_OBJECT

private slots:
    void weightsAreTheReferenceDefaults()
    {
        const QJsonArray w = vectors().value(QStringLiteral("w")).toArray();
        // The model must hold 21 weights, and each must equal the file's value exactly, not just
        // within near().
        QCOMPARE(w.size(), 21);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(kDefaultWeights[i], w.at(i).toDouble());
    }

    void followsTheReference_data()
    {
        QTest::addColumn<QJsonObject>("sequence");
        for (const QJsonValue &s : vectors().value(QStringLiteral("sequences")).toArray())
            QTest::newRow(qPrintable(s[QStringLiteral("name")].toString())) << s.toObject();
    }

    void followsTheReference()
    {
        QFETCH(QJsonObject, sequence);
        // Each sequence carries its own desired retention.
        const Fsrs model(sequence.value(QStringLiteral("retention")).toDouble());
        std::optional<MemoryState> state;
        // The running day starts from a fixed number, and each step adds its gap to it.
        qint64 day = 2460000;
        int step = 0;
        for (const QJsonValue &v : sequence.value(QStringLiteral("steps")).toArray()) {
            const QJsonObject e = v.toObject();
            ++step;
            day += e.value(QStringLiteral("gap")).toInt();
            const QString at = QStringLiteral("answer %1").arg(step);
            // Retrievability is checked only from the second answer on, because the first answer
            // has no earlier state. It is taken before review replaces the state.
            if (state) {
                const double r = model.retrievability(static_cast<double>(day - state->lastDay), state->stability);
                QVERIFY2(near(r, e.value(QStringLiteral("r")).toDouble()),
                         qPrintable(at + QStringLiteral(": R %1").arg(r)));
            }
            state = model.review(state, day, e.value(QStringLiteral("right")).toBool());
            QVERIFY2(near(state->difficulty, e.value(QStringLiteral("d")).toDouble()),
                     qPrintable(at + QStringLiteral(": D %1").arg(state->difficulty, 0, 'f', 8)));
            QVERIFY2(near(state->stability, e.value(QStringLiteral("s")).toDouble()),
                     qPrintable(at + QStringLiteral(": S %1").arg(state->stability, 0, 'f', 8)));
            QCOMPARE(state->lastDay, day);
            // The interval is compared as a whole number of days counted from the review day.
            QCOMPARE(state->dueDay - day, e.value(QStringLiteral("interval")).toInteger());
        }
    }

    // Stability is by definition the time to 90 % recall; the interval is where the desired retention is reached.
    void stabilityAndIntervalMeanWhatTheySay()
    {
        const Fsrs model(0.9);
        // When the elapsed days equal the stability, recall is 0.9.
        QVERIFY(near(model.retrievability(12.5, 12.5), 0.9));
        QCOMPARE(model.retrievability(0, 3), 1.0);
        QCOMPARE(model.interval(30), 30);
        // Intervals are at least one day and are capped at 36500 days.
        QCOMPARE(model.interval(0.01), 1);
        QCOMPARE(model.interval(1e9), 36500);
        const Fsrs strict(0.95);
        // With retention 0.95, recall is above 0.95 a day before the interval and below it a day
        // after.
        const int days = strict.interval(100);
        QVERIFY(strict.retrievability(days - 1, 100) > 0.95);
        QVERIFY(strict.retrievability(days + 1, 100) < 0.95);
    }
};

QTEST_GUILESS_MAIN(FsrsTest)
#include "tst_fsrs.moc"
