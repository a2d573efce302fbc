// The fixed SQL texts keep their meaning on our engine: real division, true/false,
// column names in any case, Chinese column names.
#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

class JetSqlTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;

    int count(const QString &condition)
    {
        return db->scalar(schema::kCountPrefix + "q where 1=1 " + condition).toInt();
    }

private slots:
    void init()
    {
        db = std::make_unique<DbConnection>(dir.filePath("t.dat"), DbConnection::Mode::CreateIfMissing);
        for (const QString &sql : schema::createQuestionTable("q"))
            db->execute(sql);
    }
    void cleanup()
    {
        db.reset();
        QFile::remove(dir.filePath("t.dat"));
    }

    void historyClasses_data()
    {
        QTest::addColumn<int>("selnum");
        QTest::addColumn<int>("rightnum");
        QTest::addColumn<bool>("mastered");
        QTest::addColumn<bool>("answered");
        QTest::newRow("never answered") << 1 << 1 << false << false;
        QTest::newRow("one right of one: 50 is not more than 50") << 2 << 2 << false << true;
        QTest::newRow("one right of two") << 3 << 2 << false << true;
        QTest::newRow("two right of two") << 3 << 3 << true << true;
    }
    void historyClasses()
    {
        QFETCH(int, selnum);
        QFETCH(int, rightnum);
        QFETCH(bool, mastered);
        QFETCH(bool, answered);
        db->execute("insert into q(id, selnum, rightnum) values(1, ?, ?)", {selnum, rightnum});
        QCOMPARE(count(" and (rightnum-1)/selnum*100>50"), mastered ? 1 : 0);
        QCOMPARE(count(selectionsql::historyFilter(kNotMasteredFilter)), mastered ? 0 : 1);
        QCOMPARE(count(selectionsql::historyFilter(1)), answered ? 1 : 0);
        QCOMPARE(count(selectionsql::historyFilter(2)), answered ? 0 : 1);
    }

    void freshRowsAreNeverAnsweredAndCountersReadAsNumbers()
    {
        db->execute("insert into q(id) values(1)");
        db->execute("insert into q(id) values(2)");
        QCOMPARE(count(" and selnum=1 and rightnum=1"), 2);
        QCOMPARE(count(" and selnum-rightnum>0 "), 0);
        QCOMPARE(db->scalar("select selnum from q where id=1").toInt(), 1);
    }

    void yesNoComparesWithTrueAndFalse()
    {
        db->execute("insert into q(id, bz) values(1, 1)");
        db->execute("insert into q(id) values(2)");
        QCOMPARE(count(" and bz=true"), 1);
        QCOMPARE(count(" and bz=false"), 1);
        db->execute("update q set bz=false");
        QCOMPARE(count(" and bz=true"), 0);
    }

    void columnNamesIgnoreCase()
    {
        db->execute("insert into q(ID, SelNum) values(7, 4)");
        QCOMPARE(db->scalar("select SELNUM from Q where Id=7").toInt(), 4);
        db->execute(schema::createSettingsTable());
        db->execute("insert into regid(DCcolor) values(255)");
        QCOMPARE(db->scalar("select Dccolor from regid").toInt(), 255);
        db->execute("update regid set dfdaixt=1.5");
        QCOMPARE(db->scalar("select DFdaixt from regid").toDouble(), 1.5);
    }

    void chineseColumnsAndHistoryOrder()
    {
        db->execute(schema::kCreateScoreTable);
        db->execute("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                    "values('章节练习','2026-01-02 08:00:00','财管习题1','第一章',72.5,0,20,18,'0时5分3秒')");
        db->execute("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                    "values('章节测试','2026-03-04 09:30:00','财管习题1','第二章',80,100,10,10,'0时9分0秒')");
        const QueryResult r = db->query(schema::kScoreHistorySql);
        QCOMPARE(r.columns, schema::kScoreColumns);
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows[0][0].toString(), QStringLiteral("章节测试"));
        QCOMPARE(db->scalar("select 成绩 from score where 题量=20").toDouble(), 72.5);
    }
};

QTEST_GUILESS_MAIN(JetSqlTest)
#include "tst_jetsql.moc"
