/*
 * Exercises Recordset, a cursor over the rows of one table that a where/order tail selects,
 * against a fresh database file for each test. init builds the question table from the schema and
 * inserts five rows. cleanup drops the connection before deleting its file. The tests check
 * navigation and positions, when edits are written, and that the set of rows is fixed at opening
 * while each row's values are read when it becomes current. They also cover how the picture column
 * is read and sized, and which misuses throw.
 */
#include "platform/Recordset.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

class RecordsetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Held by pointer so cleanup can close the connection before removing the file it holds open.
    // init makes a new one for each test.
    std::unique_ptr<DbConnection> db;
    // Appended to 'select * from q', as the sourceSql check shows. It keeps the four rows with
    // havesel=1, ordered by tx then id.
    const QString sessionTail = " where havesel=1  order by tx,id ";

private slots:
    void init()
    {
        // CreateIfMissing makes the file. The default mode refuses a missing one.
        db = std::make_unique<DbConnection>(dir.filePath("r.dat"), DbConnection::Mode::CreateIfMissing);
        for (const QString &sql : schema::createQuestionTable("q"))
            db->execute(sql);
        // Session order is type first, then id: 4 (tx 1), 9 (tx 1), 2 (tx 2), 7 (tx 3); 5 is not flagged.
        const QList<QList<int>> rows = {{2, 2, 1}, {4, 1, 1}, {5, 1, 0}, {7, 3, 1}, {9, 1, 1}};
        // Each triple gives id, tx and havesel. tm becomes 题<id> and pic becomes 'PIC<id>', so
        // later checks can tell rows apart by text and by picture.
        for (const auto &r : rows)
            db->execute("insert into q(id, tx, havesel, tm, pic) values(?, ?, ?, ?, ?)",
                        {r[0], r[1], r[2], QString("题%1").arg(r[0]), QByteArray("PIC") + QByteArray::number(r[0])});
    }
    void cleanup()
    {
        db.reset();
        QFile::remove(dir.filePath("r.dat"));
    }

    void walksRowsInSessionOrder()
    {
        Recordset rs(*db, "q", sessionTail);
        QCOMPARE(rs.sourceSql(), QStringLiteral("select * from q where havesel=1  order by tx,id "));
        QCOMPARE(rs.recordCount(), 4);
        QList<int> ids;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ids << rs.field("id").toInt();
        QCOMPARE(ids, (QList<int>{4, 9, 2, 7}));
        QVERIFY(rs.eof());
        // Past the last row, the position reads 0 and fields read as a null QVariant instead of
        // throwing.
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.field("id"), QVariant());
        rs.moveLast();
        // Positions count from 1, so the last of four rows is 4.
        QCOMPARE(rs.absolutePosition(), 4);
        rs.movePrevious();
        QCOMPARE(rs.field(0).toInt(), 2); // column 0 is id
        // From position 3 (id 2), moving back five goes before the first row and sets bof. bof
        // counts as position 0, so move(2) then lands on position 2.
        rs.move(-5);
        QVERIFY(rs.bof());
        rs.move(2);
        QCOMPARE(rs.absolutePosition(), 2);
        rs.moveTo(3);
        // Position 3 holds id 2, whose tm is 题2. Field names match in any case ('TM'), while
        // fieldName gives the column as the table stores it.
        QCOMPARE(rs.field("TM").toString(), QStringLiteral("题2"));
        QCOMPARE(rs.fieldName(1), QStringLiteral("tm"));
    }

    void emptyRecordsetIsAtBothEnds()
    {
        // No row has havesel=7, so the set is empty.
        Recordset rs(*db, "q", " where havesel=7 ");
        QCOMPARE(rs.recordCount(), 0);
        QVERIFY(rs.bof() && rs.eof());
        // moveFirst on an empty set leaves the cursor at both ends instead of failing.
        rs.moveFirst();
        QVERIFY(rs.bof() && rs.eof());
    }

    void changesAreSavedByUpdateOrByMovingAway()
    {
        {
            Recordset rs(*db, "q", sessionTail);
            // Edits go to the current row, id 4. field shows them at once, but the database keeps
            // its old value until the cursor leaves the row.
            rs.setField("selnum", 2);
            rs.setField("BZ", true);
            QCOMPARE(rs.field("selnum").toInt(), 2); // visible before saving
            QCOMPARE(db->scalar("select selnum from q where id=4").toInt(), 1);
            rs.moveNext();
            QCOMPARE(db->scalar("select selnum from q where id=4").toInt(), 2);
            // 'BZ' names the bz column. Only id 4 was marked, so the count is 1.
            QCOMPARE(db->scalar("select count(*) from q where bz=true").toInt(), 1);
            rs.setField("havesel", 0);
            // update writes the current row (id 9) without moving.
            rs.update();
            QCOMPARE(db->scalar("select havesel from q where id=9").toInt(), 0);
            rs.moveTo(4);
            // Left pending on id 7. The destructor at the end of the block writes it, which is
            // checked after the block.
            rs.setField("rightnum", 3);
        } // closing saves too
        QCOMPARE(db->scalar("select rightnum from q where id=7").toInt(), 3);
    }

    void keysetKeepsItsRowsWhenTheFlagChanges()
    {
        Recordset rs(*db, "q", sessionTail);
        // The keys were taken when the recordset opened, so clearing every flag afterwards keeps
        // all four rows.
        db->execute("update q set havesel=0");
        QCOMPARE(rs.recordCount(), 4);
        rs.moveTo(2);
        QCOMPARE(rs.field("id").toInt(), 9);
        // The row's values are read again on arrival, so the cleared flag shows as 0.
        QCOMPARE(rs.field("havesel").toInt(), 0); // a row is read when it becomes current
    }

    void pictureIsReadOnlyWhenAskedAndNullStaysNull()
    {
        // Written before the recordset opens, so id 9 has a null picture from the start.
        db->execute("update q set pic=null where id=9");
        Recordset rs(*db, "q", sessionTail);
        // Row id 4 still holds 'PIC4' from init.
        QCOMPARE(rs.field("pic").toByteArray(), QByteArray("PIC4"));
        rs.moveNext();
        QVERIFY(rs.field("pic").isNull());
    }

    void pictureIsReadOnceHoweverManyPieces_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("less than a piece") << 700;
        QTest::newRow("64 KB") << 64 * 1024;
        QTest::newRow("1 MB and a bit") << 1024 * 1024 + 5;
    }
    void pictureIsReadOnceHoweverManyPieces()
    {
        QFETCH(int, size);
        // A repeating byte pattern, large enough in the last data row to need 1025 pieces of 1024
        // bytes.
        QByteArray picture(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            picture[i] = char(i * 7 % 251);
        db->execute("update q set pic=? where id=4", {picture});
        Recordset rs(*db, "q", sessionTail);
        // Sampled after opening, so only the size query and the piece reads are counted.
        const qint64 before = db->statementCount();
        const qint64 total = rs.fieldSize("pic");
        QByteArray copy;
        // Pieces of 1024 bytes from increasing offsets; the last piece may be shorter.
        for (qint64 offset = 0; offset < total; offset += 1024)
            copy += rs.fieldPiece("pic", offset, 1024);
        QCOMPARE(copy, picture);
        // The size, the row and the column: a fixed number of reads, not one per piece.
        const qint64 reads = db->statementCount() - before;
        QVERIFY2(reads <= 3, qPrintable(QString::number(reads)));
    }

    // A picture's size comes with its row; one written since is measured again.
    void pictureSizeFollowsWrites()
    {
        Recordset rs(*db, "q", sessionTail);
        // fieldSize gives the length in bytes, and -1 for null. The size is taken again after
        // update writes a new value. Coming back to a row reads it again, so the null written
        // there still gives -1.
        QCOMPARE(rs.fieldSize("pic"), 4); // PIC4
        rs.setField("pic", QByteArray("A LONGER PICTURE"));
        rs.update();
        QCOMPARE(rs.fieldSize("pic"), 16);
        rs.setField("pic", QVariant());
        rs.update();
        QCOMPARE(rs.fieldSize("pic"), -1);
        rs.moveNext();
        QCOMPARE(rs.fieldSize("pic"), 4); // PIC9
        rs.movePrevious();
        QCOMPARE(rs.fieldSize("pic"), -1);
    }

    void deletedRowReadsAsNull()
    {
        Recordset rs(*db, "q", sessionTail);
        // The row is deleted after its key was taken. Position 2 still exists, but its fields read
        // as null.
        db->execute("delete from q where id=9");
        rs.moveTo(2);
        QVERIFY(rs.field("id").isNull());
    }

    void unknownColumnAndMissingTableAreErrors()
    {
        Recordset rs(*db, "q", sessionTail);
        // An unknown column throws, unlike a deleted row, which reads as null. A missing table
        // throws during construction.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field("nosuch"));
        QVERIFY_THROWS_EXCEPTION(DbError, Recordset{*db, "nosuch", ""});
    }
};

QTEST_GUILESS_MAIN(RecordsetTest)
#include "tst_recordset.moc"
