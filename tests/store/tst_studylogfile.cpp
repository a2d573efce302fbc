#include "bank/BankDatabase.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "store/StudyLogFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

namespace {
memory::Fsrs defaultModel(const QString &)
{
    return memory::Fsrs{};
}
} // namespace

// Two computers with the same bank: progress made on each is carried to the other through a file.
class StudyLogFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    const QString table = QStringLiteral("zkcg14zhjcb");
    const QDateTime monday{QDate(2024, 5, 6), QTime(9, 30)};

    QString bankOf(const QString &computer) const { return root->filePath(computer + "/test.dat"); }

    // Answers question `id` on `computer` as the boards do: counters and log in one transaction.
    void answer(const QString &computer, qint64 id, bool right, const QDateTime &at)
    {
        DbConnection bank(bankOf(computer));
        answerlog::Record(
            bank, table, memory::Fsrs{},
            {{id, at, right, right ? QStringLiteral("2") : QStringLiteral("1"), 12, AnswerMode::Practice}}, [&] {
                bank.execute(QStringLiteral("update %1 set selnum=selnum+1, rightnum=rightnum+? where id=?").arg(table),
                             {right ? 1 : 0, id});
            });
    }
    // Everything the two computers must agree on: counters, marks, the log and the memory states.
    QString progress(const QString &computer) const
    {
        DbConnection bank(bankOf(computer));
        QStringList parts;
        for (const QString &sql :
             {QStringLiteral("select group_concat(id || ':' || selnum || '/' || rightnum || '/' || bz, ' ') from "
                             "(select * from %1 order by id)"),
              QStringLiteral("select group_concat(event_id || id || at || right, ' ') from "
                             "(select * from %1_log order by event_id)"),
              QStringLiteral("select group_concat(id || ':' || round(stability, 9) || '/' || due_day, ' ') from "
                             "(select * from %1_memory order by id)")})
            parts << bank.scalar(sql.arg(table)).toString();
        return parts.join(QStringLiteral(" | "));
    }
    QString exported(const QString &computer)
    {
        const QString path = root->filePath(computer + ".tikulog");
        const auto written = ExportStudyLog(bankOf(computer), path);
        if (!std::holds_alternative<qint64>(written))
            qFatal("export failed: %s", qPrintable(std::get<Failure>(written).detail));
        return path;
    }
    StudyLogMerge imported(const QString &computer, const QString &path)
    {
        const auto merged = ImportStudyLog(bankOf(computer), path, monday.addDays(30), defaultModel);
        if (!std::holds_alternative<StudyLogMerge>(merged))
            qFatal("import failed: %s", qPrintable(std::get<Failure>(merged).detail));
        return std::get<StudyLogMerge>(merged);
    }

private slots:
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        for (const QString &computer : {QStringLiteral("home"), QStringLiteral("office")}) {
            bank::BuildDatabases(bank::ReadSource(QStringLiteral(TIKU_FIXTURE_BANK)), root->filePath(computer), false);
            DbConnection bank(bankOf(computer));
            answerlog::Ensure(bank, table, monday);
        }
    }

    void eachComputerGetsTheOthersProgressInEitherOrder()
    {
        answer("home", 1, true, monday);
        answer("home", 2, false, monday.addDays(1));
        answer("office", 2, true, monday.addDays(2));
        answer("office", 3, false, monday.addDays(2));
        answer("office", 3, true, monday.addDays(5));
        const QString fromHome = exported("home");
        const QString fromOffice = exported("office");

        const StudyLogMerge atHome = imported("home", fromOffice);
        QCOMPARE(atHome.answers, 3);
        QCOMPARE(atHome.questions, 2);
        QCOMPARE(imported("office", fromHome).answers, 2);
        QCOMPARE(progress("home"), progress("office"));
        QVERIFY(progress("home").startsWith(QStringLiteral("1:2.0/2.0/0 2:3.0/2.0/0 3:3.0/2.0/0")));

        // Importing again, or the computer's own file, changes nothing.
        const QString before = progress("home");
        QCOMPARE(imported("home", fromOffice).answers, 0);
        QCOMPARE(imported("home", fromHome).answers, 0);
        QCOMPARE(progress("home"), before);
    }

    // The merged states are scheduled by the bank's own plan, not the default retention.
    void theMergedStatesFollowTheBanksPlan()
    {
        answer("office", 1, true, monday);
        const QString fromOffice = exported("office");
        const memory::Fsrs planned(0.75);
        QStringList asked;
        const auto merged = ImportStudyLog(bankOf("home"), fromOffice, monday, [&](const QString &code) {
            asked << code;
            return planned;
        });
        QVERIFY(std::holds_alternative<StudyLogMerge>(merged));
        QVERIFY(asked.contains(QStringLiteral("zkcg14")));
        const qint64 day = monday.date().toJulianDay();
        const qint64 due =
            DbConnection(bankOf("home")).scalar("select due_day from zkcg14zhjcb_memory where id=1").toLongLong();
        QCOMPARE(due, planned.review(std::nullopt, day, true).dueDay);
        QVERIFY(due != memory::Fsrs{}.review(std::nullopt, day, true).dueDay);
    }

    void aFileThatIsNoStudyLogIsRefusedAndChangesNothing()
    {
        answer("home", 1, true, monday);
        const QString before = progress("home");
        const QString text = root->filePath("notes.tikulog");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("这不是数据库");
        f.close();
        for (const QString &path : {text, bankOf("office"), root->filePath("absent.tikulog")}) {
            const auto merged = ImportStudyLog(bankOf("home"), path, monday, defaultModel);
            QVERIFY2(std::holds_alternative<Failure>(merged), qPrintable(path));
        }
        QCOMPARE(std::get<Failure>(ImportStudyLog(bankOf("home"), text, monday, defaultModel)).kind,
                 FailureKind::Refused);
        QCOMPARE(progress("home"), before);
    }
};

QTEST_MAIN(StudyLogFileTest)
#include "tst_studylogfile.moc"
