/*
 * Tests the scheme functions without windows. The first test checks the exact values of the two
 * built-in schemes. The others check that SaveColorScheme writes a scheme into the last settings
 * row of score.dat and into the session, or reports a failure and leaves both as they were. init
 * gives each test a fresh fixture folder, and a session whose scheme is read from that folder's
 * last settings row.
 */
#include "appearance/ColorSchemes.h"
#include "platform/Database.h"
#include "session/SessionState.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class ColorSchemesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    // Reset in init, then pointed at the fresh folder through ProgramDir.
    SessionState s;

    SettingsRecord lastRow()
    {
        DbConnection conn(folder->dataPath("score.dat"));
        return ReadSettingsRecord(conn);
    }
    QueryResult regid() { return DbConnection(folder->dataPath("score.dat")).query("select * from regid"); }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        s = SessionState();
        s.ProgramDir = folder->path();
        // Starting on the stored scheme makes each "kept" comparison mean the file's colours.
        s.ColorScheme = lastRow().colors;
    }

    void builtInSchemes()
    {
        const ColorScheme dark = DarkBuiltInScheme();
        // Values are in kColumns order, as 0x00BBGGRR.
        QCOMPARE(dark.values(),
                 (std::array<uint32_t, 11>{0x00FFC0FF, 0x0000FF00, 0x000000FF, 0x00FFFFC0, 0x00FFC0C0, 0x004F4F4F,
                                           0x004F4F4F, 0x004F4F4F, 0x00FFFFFF, 0x0000FF00, 0x0080FFFF}));
        const ColorScheme light = LightBuiltInScheme();
        QCOMPARE(light.values(),
                 (std::array<uint32_t, 11>{0x00EFEFEF, 0x0000FF00, 0x00FF80FF, 0x00FFFFC0, 0x00BCF9FE, 0x00FFFFFF,
                                           0x004F4F4F, 0x004F4F4F, 0x00800040, 0x00FF0000, 0x004080FF}));
        // As RGB: a white board, blue prompts, an orange rate, a purple explanation, a pale yellow question.
        QCOMPARE(BgrToRgbText(light.FMcolor), QStringLiteral("#FFFFFF"));
        // BgrToRgbText reorders the bytes to #RRGGBB. ColorDz 0x00FF0000 has blue in its high
        // byte, so it reads #0000FF.
        QCOMPARE(BgrToRgbText(light.ColorDz), QStringLiteral("#0000FF"));
        QCOMPARE(BgrToRgbText(light.ColorSz), QStringLiteral("#FF8040"));
        QCOMPARE(BgrToRgbText(light.ColorJz), QStringLiteral("#400080"));
        QCOMPARE(BgrToRgbText(light.TMcolor), QStringLiteral("#FEF9BC"));
    }

    void saveWritesTheLastRowOnly()
    {
        // A second row: the start reads the last one, so that is the one written.
        SettingsRecord older = lastRow();
        {
            DbConnection conn(folder->dataPath("score.dat"));
            SettingsRecord newer = older;
            newer.Tt = 99;
            // The appended copy differs only in Tt. Finding Tt = 99 after the save shows that the
            // last row was the one updated.
            AppendSettingsRecord(conn, newer);
        }
        const QueryResult before = regid();
        const ColorScheme dark = DarkBuiltInScheme();
        QVERIFY(!SaveColorScheme(s, dark));
        QCOMPARE(s.ColorScheme, dark);
        // No ScoreConn is left open in the session after a save.
        QVERIFY(!s.ScoreConn);
        const SettingsRecord now = lastRow();
        QCOMPARE(now.colors, dark);
        QCOMPARE(now.Tt, 99); // the rest of the row kept
        QCOMPARE(now.SoftName, older.SoftName);
        const QueryResult after = regid();
        // There are still two rows, and the first is unchanged.
        QCOMPARE(after.rows.size(), 2);
        QCOMPARE(after.rows[0], before.rows[0]);
    }

    void failedSaveChangesNothing()
    {
        const ColorScheme kept = s.ColorScheme;
        const QueryResult before = regid();
        DbConnection(folder->dataPath("score.dat"))
            .execute("create trigger refuse before update on regid begin select raise(abort, 'readonly'); end");
        const std::optional<Failure> failure =
            SaveColorScheme(s, LightBuiltInScheme() == kept ? DarkBuiltInScheme() : LightBuiltInScheme());
        QVERIFY(failure);
        QCOMPARE(failure->kind, FailureKind::ReadOnly);
        QCOMPARE(s.ColorScheme, kept);
        QVERIFY(!s.ScoreConn);
        QCOMPARE(regid().rows, before.rows);
    }

    void missingFileIsReported()
    {
        // With score.dat removed, the failure kind is Missing rather than ReadOnly, and the
        // session scheme is unchanged.
        QVERIFY(QFile::remove(folder->dataPath("score.dat")));
        const ColorScheme kept = s.ColorScheme;
        const std::optional<Failure> failure = SaveColorScheme(s, DarkBuiltInScheme());
        QVERIFY(failure);
        QCOMPARE(failure->kind, FailureKind::Missing);
        QCOMPARE(s.ColorScheme, kept);
    }
};

QTEST_MAIN(ColorSchemesTest)
#include "tst_colorschemes.moc"
