// A question table is a view over its small rows, its texts and the session's flags: writes
// through the view land in each, and a bank in an earlier form is brought to this one on opening
// with nothing lost.
#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/BankHistory.h"
#include "store/QuestionStorage.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

namespace {

// The one-table form banks were written in first, with the indexes they carried.
const QStringList kOneTableBank = {
    "create table q(id integer primary key, tm text, A text, B text, C text, D text, E text, da text, jx text, "
    "zsd text, zh integer, th integer, tx integer, bz integer not null default 0, havesel integer not null default 0, "
    "selnum real not null default 1, rightnum real not null default 1, pic blob)",
    "create index q_sessionkey on q(havesel, tx, id, da)",
    "create index q_chapter on q(zh, tx, selnum, rightnum, bz)",
    "insert into q values(1, '题一', '甲', '乙', null, null, null, '2', '解析一', '知识点一', 1, 0, 1, 1, 1, 4, 2, "
    "null)",
    "insert into q values(5, '题五', null, null, null, null, null, '1', null, null, 2, 0, 5, 0, 0, 1, 1, x'89504e47')",
    "insert into q values(9, '题九', 'A', 'B', 'C', 'D', 'E', '135', '', '', 2, 1, 2, 0, 1, 3, 3, null)",
};

// The form after it: a view over rows and texts, the flag in the rows, with its triggers and indexes.
const QStringList kFlagInRowsBank = {
    "create table q_rows(id integer primary key, zh integer, th integer, tx integer, da text, "
    "bz integer not null default 0, havesel integer not null default 0, "
    "selnum real not null default 1, rightnum real not null default 1)",
    "create table q_texts(id integer primary key, tm text, A text, B text, C text, D text, E text, jx text, zsd text, "
    "pic blob)",
    "create view q as select r.id as id, x.tm as tm, x.A as A, x.B as B, x.C as C, x.D as D, x.E as E, r.da as da, "
    "x.jx as jx, x.zsd as zsd, r.zh as zh, r.th as th, r.tx as tx, r.bz as bz, r.havesel as havesel, "
    "r.selnum as selnum, r.rightnum as rightnum, x.pic as pic from q_rows r left join q_texts x on x.id=r.id",
    "create trigger q_insert instead of insert on q begin insert into q_rows(id, zh, th, tx, da, bz, havesel, selnum, "
    "rightnum) values(new.id, new.zh, new.th, new.tx, new.da, coalesce(new.bz, 0), coalesce(new.havesel, 0), "
    "coalesce(new.selnum, 1), coalesce(new.rightnum, 1)); insert into q_texts(id, tm, A, B, C, D, E, jx, zsd, pic) "
    "values(last_insert_rowid(), new.tm, new.A, new.B, new.C, new.D, new.E, new.jx, new.zsd, new.pic); end",
    "create trigger q_update_rows instead of update of id, zh, th, tx, da, bz, havesel, selnum, rightnum on q begin "
    "update q_rows set id=new.id, zh=new.zh, th=new.th, tx=new.tx, da=new.da, bz=new.bz, havesel=new.havesel, "
    "selnum=new.selnum, rightnum=new.rightnum where id=old.id; end",
    "create trigger q_update_texts instead of update of id, tm, A, B, C, D, E, jx, zsd, pic on q begin "
    "update q_texts set id=new.id, tm=new.tm, A=new.A, B=new.B, C=new.C, D=new.D, E=new.E, jx=new.jx, zsd=new.zsd, "
    "pic=new.pic where id=old.id; end",
    "create trigger q_delete instead of delete on q begin delete from q_texts where id=old.id; "
    "delete from q_rows where id=old.id; end",
    "create index q_sessionkey on q_rows(tx, id, da, havesel) where havesel=1",
    "create index q_chapter on q_rows(zh, tx, selnum, rightnum, bz)",
    "insert into q_rows values(1, 1, 0, 1, '2', 1, 1, 4, 2)",
    "insert into q_rows values(5, 2, 0, 5, '1', 0, 0, 1, 1)",
    "insert into q_rows values(9, 2, 1, 2, '135', 0, 1, 3, 3)",
    "insert into q_texts values(1, '题一', '甲', '乙', null, null, null, '解析一', '知识点一', null)",
    "insert into q_texts values(5, '题五', null, null, null, null, null, null, null, x'89504e47')",
    "insert into q_texts values(9, '题九', 'A', 'B', 'C', 'D', 'E', '', '', null)",
};

// The form after that: the flags in a table of their own, without their questions' keys, which
// both views read from the rows.
const QStringList kKeylessFlagsBank = {
    "create table q_rows(id integer primary key, zh integer, th integer, tx integer, da text, "
    "bz integer not null default 0, selnum real not null default 1, rightnum real not null default 1)",
    "create table q_texts(id integer primary key, tm text, A text, B text, C text, D text, E text, jx text, zsd text, "
    "pic blob)",
    "create table q_flags(id integer primary key, tx integer not null, havesel integer not null)",
    "create view q as select r.id as id, x.tm as tm, x.A as A, x.B as B, x.C as C, x.D as D, x.E as E, r.da as da, "
    "x.jx as jx, x.zsd as zsd, r.zh as zh, r.th as th, r.tx as tx, r.bz as bz, coalesce(f.havesel, 0) as havesel, "
    "r.selnum as selnum, r.rightnum as rightnum, x.pic as pic from q_rows r left join q_texts x on x.id=r.id "
    "left join q_flags f on f.id=r.id",
    "create view q_flagged as select f.id as id, x.tm as tm, x.A as A, x.B as B, x.C as C, x.D as D, x.E as E, "
    "r.da as da, x.jx as jx, x.zsd as zsd, r.zh as zh, r.th as th, f.tx as tx, r.bz as bz, f.havesel as havesel, "
    "r.selnum as selnum, r.rightnum as rightnum, x.pic as pic from q_flags f left join q_rows r on r.id=f.id "
    "left join q_texts x on x.id=f.id",
    "create trigger q_update_key instead of update of id, zh, th, tx, da on q begin update q_rows set id=new.id, "
    "zh=new.zh, th=new.th, tx=new.tx, da=new.da where id=old.id; update q_flags set id=new.id, tx=new.tx "
    "where id=old.id; end",
    "create index q_flagorder on q_flags(havesel, tx)",
    "create index q_filter on q_rows(tx, zh, selnum, rightnum, bz)",
    "create index q_chapter on q_rows(zh, tx, selnum, rightnum, bz)",
    "insert into q_rows values(1, 1, 0, 1, '2', 1, 4, 2)",
    "insert into q_rows values(5, 2, 0, 5, '1', 0, 1, 1)",
    "insert into q_rows values(9, 2, 1, 2, '135', 0, 3, 3)",
    "insert into q_texts values(1, '题一', '甲', '乙', null, null, null, '解析一', '知识点一', null)",
    "insert into q_texts values(5, '题五', null, null, null, null, null, null, null, x'89504e47')",
    "insert into q_texts values(9, '题九', 'A', 'B', 'C', 'D', 'E', '', '', null)",
    "insert into q_flags values(1, 1, 1)",
    "insert into q_flags values(9, 2, 1)",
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
    void make(const QStringList &bank)
    {
        for (const QString &sql : bank)
            db->execute(sql);
    }
    void makeCurrentBank()
    {
        for (const QString &sql : schema::createQuestionTable(QStringLiteral("q")))
            db->execute(sql);
    }

private slots:
    void init() { db = std::make_unique<DbConnection>(dir.filePath("q.dat"), DbConnection::Mode::CreateIfMissing); }
    void cleanup()
    {
        db.reset();
        QFile::remove(dir.filePath("q.dat"));
        QFile::remove(dir.filePath("old.dat"));
    }

    void anEarlierFormOpensWithEveryValueKept_data()
    {
        QTest::addColumn<QStringList>("bank");
        QTest::newRow("one table") << kOneTableBank;
        QTest::newRow("flag in the rows") << kFlagInRowsBank;
        QTest::newRow("flags without keys") << kKeylessFlagsBank;
    }
    void anEarlierFormOpensWithEveryValueKept()
    {
        QFETCH(QStringList, bank);
        make(bank);
        const QList<QVariantList> before = allRows(*db);
        const QStringList columns = db->columns(QStringLiteral("q"));
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        QVERIFY(db->isView(QStringLiteral("q")));
        QCOMPARE(db->columns(QStringLiteral("q")), columns);
        QCOMPARE(allRows(*db), before);
        QCOMPARE(db->scalar("select count(*) from sqlite_master where name in ('q_unsplit', 'q_sessionkey', "
                            "'q_flagorder', 'q_filter', 'q_chapter')")
                     .toInt(),
                 0);
        // The flag and the key of a flagged question live in the session's table, the history
        // indexes on the small rows.
        QVERIFY(!db->columns(QStringLiteral("q_rows")).contains(QStringLiteral("havesel")));
        QCOMPARE(db->query("select id, tx, havesel, da from q_flags order by id").rows,
                 (QList<QVariantList>{{1, 1, 1, QStringLiteral("2")}, {9, 2, 1, QStringLiteral("135")}}));
        QCOMPARE(db->scalar("select tbl_name from sqlite_master where name='q_chapterkey'").toString(),
                 QStringLiteral("q_rows"));
        QCOMPARE(db->query("select id, da from q_flagged where havesel=1 order by tx,id").rows,
                 (QList<QVariantList>{{1, QStringLiteral("2")}, {9, QStringLiteral("135")}}));
        EnsureQuestionStorage(*db, QStringLiteral("q")); // a second opening changes nothing
        QCOMPARE(allRows(*db), before);
        // The view writes as one of this form does.
        db->execute("update q set havesel=1, selnum=7 where id=5");
        QCOMPARE(db->query("select havesel, selnum from q where id=5").rows.first(), (QVariantList{1, 7.0}));
    }

    // The flags are kept in the session's order; the planner, told so on opening, still finds one
    // by its id alone without reading the session through, and a session in order without sorting.
    void theFlagsAreFoundByIdAndReadInOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("plan");
        QTest::newRow("a question of the session") << "select havesel from q_flagged where id=5"
                                                   << "SEARCH f";
        QTest::newRow("its flag") << "update q_flags set havesel=0 where id=5"
                                  << "SEARCH q_flags";
        QTest::newRow("the bank's question") << "select havesel from q where id=5"
                                             << "SEARCH f";
        QTest::newRow("the session") << "select id, da from q_flagged where havesel=1 order by tx,id"
                                     << "SCAN f";
    }
    void theFlagsAreFoundByIdAndReadInOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QString, plan);
        makeCurrentBank();
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        DbConnection again(dir.filePath("q.dat")); // as the program opens the bank later
        QStringList steps;
        for (const QVariantList &step : again.query(QStringLiteral("explain query plan ") + sql).rows)
            steps << step.last().toString();
        QVERIFY2(std::any_of(steps.begin(), steps.end(), [&](const QString &s) { return s.startsWith(plan); }),
                 qPrintable(steps.join(u'|')));
        QVERIFY2(!steps.join(u'|').contains(QStringLiteral("TEMP B-TREE")), qPrintable(steps.join(u'|')));
        QVERIFY2(!steps.join(u'|').contains(QStringLiteral("SCAN q_flags")), qPrintable(steps.join(u'|')));
    }

    // Flagging the marked questions reads their own index, not a chapter's or a type's entries.
    void markedQuestionsAreFlaggedFromTheirIndex_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QList<qint64>>("flagged");
        QTest::newRow("of a chapter") << 1 << QList<qint64>{1};
        QTest::newRow("of the bank") << 0 << QList<qint64>{1, 9};
    }
    void markedQuestionsAreFlaggedFromTheirIndex()
    {
        QFETCH(int, chapter);
        QFETCH(QList<qint64>, flagged);
        make(kKeylessFlagsBank); // an earlier bank gets the index on opening
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        db->execute("update q set bz=1 where id=9"); // in chapter 2
        db->execute(selectionsql::clearSessionFlags(QStringLiteral("q")));
        const QString flag = selectionsql::setFlagsOf(
            QStringLiteral("q"), selectionsql::sessionSelection({0, 1, 2, 3, 4}, selectionsql::chapterFilter(chapter),
                                                                selectionsql::historyFilter(kMarkedFilter)));
        const QString plan = db->query(QStringLiteral("explain query plan ") + flag).rows.first().last().toString();
        QVERIFY2(plan.startsWith(QStringLiteral("SEARCH q_rows USING COVERING INDEX q_marked")), qPrintable(plan));
        db->execute(flag);
        QCOMPARE(db->integers("select id from q_flags where havesel=1 order by id"), flagged);
    }

    void anUpgradeThatFailsLeavesTheBankAsItWas()
    {
        make(kFlagInRowsBank);
        // Something of another program's reads the flag in the rows: the column cannot be dropped.
        db->execute("create table other(id)");
        db->execute("create trigger other_reads after delete on other begin select havesel from q_rows; end");
        const QList<QVariantList> before = allRows(*db);
        QVERIFY_THROWS_EXCEPTION(DbError, EnsureQuestionStorage(*db, QStringLiteral("q")));
        QCOMPARE(allRows(*db), before);
        QVERIFY(db->columns(QStringLiteral("q_rows")).contains(QStringLiteral("havesel")));
        QVERIFY(!db->hasTable(QStringLiteral("q_flags")));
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

    void writesThroughTheViewLandInTheirTables()
    {
        makeCurrentBank();
        db->execute("insert into q(tm, da, zh, tx) values('新题', '1', 3, 1)"); // id and counters by default
        QCOMPARE(
            db->query("select id, tm, da, zh, tx, bz, havesel, selnum, rightnum, A is null, pic is null from q").rows,
            (QList<QVariantList>{{1, QStringLiteral("新题"), QStringLiteral("1"), 3, 1, 0, 0, 1.0, 1.0, 1, 1}}));
        db->execute("insert into q(id, tm, da, zh, tx, havesel) values(4, '第二题', '2', 1, 2, 1)");
        db->execute("update q set havesel=1, selnum=2 where id=1");
        db->execute("update q set tm='改过', A='甲' where id=1");
        QCOMPARE(db->query("select tm, A, havesel, selnum from q where id=1").rows.first(),
                 (QVariantList{QStringLiteral("改过"), QStringLiteral("甲"), 1, 2.0}));
        QCOMPARE(db->query("select id, tx, havesel, da from q_flags order by id").rows,
                 (QList<QVariantList>{{1, 1, 1, QStringLiteral("1")}, {4, 2, 1, QStringLiteral("2")}}));
        // A type changed while in the session keeps the session's order right, a key changed its answer key.
        db->execute("update q set tx=3 where id=1");
        QCOMPARE(db->integers("select id from q_flagged where havesel=1 order by tx,id"), (QList<qint64>{4, 1}));
        db->execute("update q set da='4' where id=1");
        db->execute("update q_flagged set da='13' where id=4");
        QCOMPARE(db->query("select id, da from q_flagged order by id").rows,
                 (QList<QVariantList>{{1, QStringLiteral("4")}, {4, QStringLiteral("13")}}));
        QCOMPARE(db->query("select id, da from q order by id").rows,
                 (QList<QVariantList>{{1, QStringLiteral("4")}, {4, QStringLiteral("13")}}));
        db->execute("delete from q where id=1");
        db->execute("delete from q where id=4");
        QCOMPARE(db->scalar("select (select count(*) from q_rows) + (select count(*) from q_texts) + "
                            "(select count(*) from q_flags)")
                     .toInt(),
                 0);
    }

    // Taken out of the next pass, an answered question is still shown by the session's view, and
    // the bank's view reads it as outside the session.
    void theSessionViewKeepsAQuestionAnsweredRight()
    {
        makeCurrentBank();
        for (int id : {2, 3, 8})
            db->execute("insert into q(id, tm, da, zh, tx) values(?, ?, '1', 1, 1)",
                        {id, QStringLiteral("题%1").arg(id)});
        db->execute(schema::flagQuestions(QStringLiteral("q"), QStringLiteral("id in (2, 8)")));
        db->execute("update q_flagged set havesel=0, selnum=selnum+1, rightnum=rightnum+1 where id=2");
        QCOMPARE(db->query("select id, tm, havesel, selnum from q_flagged order by id").rows,
                 (QList<QVariantList>{{2, QStringLiteral("题2"), 0, 2.0}, {8, QStringLiteral("题8"), 1, 1.0}}));
        QCOMPARE(db->integers("select id from q where havesel=1"), QList<qint64>{8});
        QCOMPARE(db->integers("select id from q_flagged where havesel=1 order by tx,id"), QList<qint64>{8});
    }

    // An answer rewrites the history and the flag: not the question's key, chapter, type or mark,
    // whose indexes would be rewritten with them, nor its texts.
    void anAnswerWritesOnlyTheHistoryAndTheFlag_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("bank") << QStringLiteral("q");
        QTest::newRow("session") << QStringLiteral("q_flagged");
    }
    void anAnswerWritesOnlyTheHistoryAndTheFlag()
    {
        QFETCH(QString, view);
        makeCurrentBank();
        db->execute("insert into q(id, tm, da, zh, tx, havesel) values(1, '题一', '1', 1, 1, 1)");
        db->execute("create table written(what text)");
        db->execute("create trigger rows_other after update of id, zh, th, tx, da, bz on q_rows begin "
                    "insert into written values('rows'); end");
        db->execute("create trigger texts_any after update on q_texts begin insert into written values('texts'); end");
        db->execute(QStringLiteral("update %1 set havesel=0, rightnum=2, selnum=2 where id=1").arg(view));
        QCOMPARE(db->query("select selnum, rightnum, havesel from q").rows.first(), (QVariantList{2.0, 2.0, 0}));
        QCOMPARE(db->scalar("select count(*) from written").toInt(), 0);
        db->execute(QStringLiteral("update %1 set bz=1 where id=1").arg(view)); // a mark is written, the texts are not
        QCOMPARE(db->integers("select rowid from written"), QList<qint64>{1});
        QCOMPARE(db->scalar("select what from written").toString(), QStringLiteral("rows"));
    }

    void historyIsCarriedFromABankOfEitherForm()
    {
        {
            DbConnection old(dir.filePath("old.dat"), DbConnection::Mode::CreateIfMissing);
            for (const QString &sql : kOneTableBank)
                old.execute(sql);
        }
        make(kOneTableBank);
        db->execute("update q set selnum=1, rightnum=1, bz=0");
        EnsureQuestionStorage(*db, QStringLiteral("q"));
        CarryAnswerHistory(*db, dir.filePath("old.dat"));
        QCOMPARE(db->query("select id, selnum, rightnum, bz from q order by id").rows,
                 (QList<QVariantList>{{1, 4.0, 2.0, 1}, {5, 1.0, 1.0, 0}, {9, 3.0, 3.0, 0}}));
    }
};

QTEST_GUILESS_MAIN(QuestionStorageTest)
#include "tst_questionstorage.moc"
