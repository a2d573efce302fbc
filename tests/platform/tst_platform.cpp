/*
 * Checks four platform helpers. Only http and https addresses reach the web opener. A machine name
 * is cut at its first null character and replaced when it ends up empty. Text converts to and from
 * code page 936, with characters outside it refused. Opening a missing or non-database file throws
 * a DbError without creating the file.
 */
#include "platform/CodePage936.h"
#include "platform/Database.h"
#include "platform/MachineName.h"
#include "platform/WebLinks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an address with whether it must be handed to the opener. The scheme check
    // ignores case, as the HTTP row shows, and every other scheme or a bare name is refused.
    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/shop" << true;
        QTest::newRow("http") << "HTTP://example.org" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mailto") << "mailto:a@example.org" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // The stub records each URL it receives and reports success, so the count below shows
        // whether the opener was reached at all.
        SetWebOpener([&](const QUrl &u) {
            seen << u;
            return true;
        });
        QCOMPARE(OpenWebAddress(address), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
        SetWebOpener({});
    }

    void machineName()
    {
        QCOMPARE(MachineNameOrUnknown(QString()), QStringLiteral("(未知)"));
        // The name ends at the first null character, so anything after it is dropped. A name that
        // is only a null character counts as empty and gives the placeholder.
        QCOMPARE(MachineNameOrUnknown(QString("desk") + QChar(0) + "junk"), QStringLiteral("desk"));
        QCOMPARE(MachineNameOrUnknown(QString(QChar(0))), QStringLiteral("(未知)"));
        QVERIFY(!GetMachineName().isEmpty());
    }

    void codePage936()
    {
        // 'A' takes one byte and the Chinese character two, so the size is 3. Characters the code
        // page lacks give an empty result instead of bytes.
        QCOMPARE(toCodePage936("A财")->size(), 3);
        QVERIFY(!toCodePage936("😀"));
        QVERIFY(!toCodePage936("한")); // a converter kept between calls must recover from this
        QCOMPARE(*fromCodePage936(*toCodePage936("会计")), QStringLiteral("会计"));
        // A single byte that begins a two-byte sequence but ends the input cannot be decoded and
        // is refused.
        QVERIFY(!fromCodePage936(QByteArray("\x81", 1)));
    }

    void missingFileIsNotCreatedAndGarbageIsAnError()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("none.dat");
        // The default mode never creates the file: construction throws, and the path still does
        // not exist afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, DbConnection{missing});
        QVERIFY(!QFile::exists(missing));
        QFile junk(dir.filePath("junk.dat"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        try {
            DbConnection db{junk.fileName()};
            QFAIL("a file of garbage opened as a database");
        } catch (const DbError &e) {
            // Told in the program's own words, not SQLite's "file is not a database".
            QCOMPARE(e.failure().kind, FailureKind::Damaged);
        }
    }
};

QTEST_GUILESS_MAIN(PlatformTest)
#include "tst_platform.moc"
