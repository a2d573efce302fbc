// A question table is a view over its small rows and its texts: writes through the view land in
// both, and a bank that still holds the table in one piece is split on opening with nothing lost.
#include "platform/Database.h"
#include "store/BankHistory.h"
#include "store/QuestionStorage.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

namespace {

// The one-table form banks were written in before the split, with the indexes they carried.
const char *const kOneTableBank[] = {
    "create table q(id integer primary key, tm text, A text, B text, C text, D text, E text, da text, jx text, "
    "zsd text, zh integer, th integer, tx integer, bz integer not null default 0, havesel integer not null default 0, "
    "selnum real not null default 1, rightnum real not null default 1, pic blob)",
    "create index q_sessionkey on q(havesel, tx, id, da)",
    "create index q_chapter on q(zh, tx, selnum, rightnum, bz)",
    "insert into q values(1, '题一', '甲', '乙', null, null, null, '2', '解析一', '知识点一', 1, 0, 1, 1, 1, 4, 2, null)",
    "insert into q values(5, '题五', null, null, null, null, null, '1', null, null, 2, 0, 5, 0, 0, 1, 1, x'89504e47')",
    "insert into q values(9, '题九', 'A', 'B', 'C', 'D', 'E', '135', '', '', 2, 1, 2, 0, 1, 3, 3, null)",
};

} // namespace

class QuestionStorageTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;

    static QList<QVariantList> allRows(DbConnection &bank, const QString &table = QStringLiteral("q"))
    {
        return bank.query(QStringLiteral("select * from %1 order by id").arg(table)).rows;
    }
    void makeOneTableBank()
    {
        for (const char *sql : kOneTableBank)
            db->execute(QString::fromUtf8(sql));
    }

private slots:
    void init() { db = std::make_unique<DbConnection>(dir.filePath("q.dat"), DbConnection::Mode::CreateIfMissing); }
    void cleanup()
    {
        db.reset();
        QFile::remove(dir.filePath("q.dat"));
        QFile::remove(dir.filePath("old.dat"));
    }

    void aOneTableBankIsSplitWithEveryValueKept()
    {
        makeOneTableBank();
        const QList<QVariantList> before = allRows(*db);
        const QStringList columns = db->columns(QStringLiteral("q"));
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        QVERIFY(db->isView(QStringLiteral("q")));
        QCOMPARE(db->columns(QStringLiteral("q")), columns);
        QCOMPARE(allRows(*db), before);
        QCOMPARE(db->scalar("select count(*) from sqlite_master where name='q_unsplit'").toInt(), 0);
        // The indexes now stand on the small rows, the session index on the flagged ones only.
        QCOMPARE(db->scalar("select tbl_name from sqlite_master where name='q_sessionkey'").toString(), QStringLiteral("q_rows"));
        QCOMPARE(db->integers("select id from q where havesel=1 order by tx,id"), (QList<qint64>{1, 9}));
        EnsureQuestionStorage(*db, QStringLiteral("q")); // a second opening changes nothing
        QCOMPARE(allRows(*db), before);
    }

    void aSplitThatFailsLeavesTheBankAsItWas()
    {
        db->execute("create table q(id integer primary key, tm text, selnum real, rightnum real)"); // no havesel
        db->execute("insert into q values(1, '题一', 3, 2)");
        QVERIFY_THROWS_EXCEPTION(DbError, EnsureQuestionStorage(*db, QStringLiteral("q")));
        QVERIFY(!db->isView(QStringLiteral("q")));
        QCOMPARE(allRows(*db), (QList<QVariantList>{{1, QStringLiteral("题一"), 3.0, 2.0}}));
        QCOMPARE(db->scalar("select count(*) from sqlite_master where name<>'q'").toInt(), 0);
    }

    void writesThroughTheViewLandInBothTables()
    {
        for (const QString &sql : schema::createQuestionTable(QStringLiteral("q")))
            db->execute(sql);
        db->execute("insert into q(tm, da, zh, tx) values('新题', '1', 3, 1)"); // id and counters by default
        QCOMPARE(db->query("select id, tm, da, zh, tx, bz, havesel, selnum, rightnum, A is null, pic is null from q").rows,
                 (QList<QVariantList>{{1, QStringLiteral("新题"), QStringLiteral("1"), 3, 1, 0, 0, 1.0, 1.0, 1, 1}}));
        db->execute("update q set havesel=1, selnum=2 where id=1");
        db->execute("update q set tm='改过', A='甲' where id=1");
        QCOMPARE(db->query("select tm, A, havesel, selnum from q").rows.first(),
                 (QVariantList{QStringLiteral("改过"), QStringLiteral("甲"), 1, 2.0}));
        db->execute("delete from q where id=1");
        QCOMPARE(db->scalar("select count(*) from q_rows").toInt() + db->scalar("select count(*) from q_texts").toInt(), 0);
    }

    void historyIsCarriedFromABankOfEitherForm()
    {
        {
            DbConnection old(dir.filePath("old.dat"), DbConnection::Mode::CreateIfMissing);
            for (const char *sql : kOneTableBank)
                old.execute(QString::fromUtf8(sql));
        }
        makeOneTableBank();
        db->execute("update q set selnum=1, rightnum=1, bz=0");
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        CarryAnswerHistory(*db, dir.filePath("old.dat"));
        QCOMPARE(db->query("select id, selnum, rightnum, bz from q order by id").rows,
                 (QList<QVariantList>{{1, 4.0, 2.0, 1}, {5, 1.0, 1.0, 0}, {9, 3.0, 3.0, 0}}));
    }
};

QTEST_GUILESS_MAIN(QuestionStorageTest)
#include "tst_questionstorage.moc"
