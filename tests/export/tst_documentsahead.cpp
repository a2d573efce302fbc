#include "export/DocumentsAhead.h"
#include "export/PdfLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QThread>
#include <QtTest>
#include <stdexcept>

using namespace tiku;

class DocumentsAheadTest : public QObject {
    Q_OBJECT

private slots:
    // Each document comes back in the order its job was given, laid out for the page and belonging
    // to the taking thread; a job that makes none gives back none.
    void documentsComeBackInOrderLaidOut()
    {
        const PdfLayout layout;
        DocumentsAhead ahead;
        for (int i = 0; i < 12; ++i)
            ahead.give([i]() -> std::unique_ptr<QTextDocument> {
                if (i == 5)
                    return nullptr;
                return PdfLayout::text(QStringLiteral("<p>第%1题</p>").arg(i), QFont());
            });
        QCOMPARE(ahead.pending(), 12);
        for (int i = 0; i < 12; ++i) {
            const std::unique_ptr<QTextDocument> doc = ahead.take();
            QCOMPARE(ahead.pending(), 11 - i);
            if (i == 5) {
                QVERIFY(!doc);
                continue;
            }
            QVERIFY(doc);
            QCOMPARE(doc->toPlainText(), QStringLiteral("第%1题").arg(i));
            QCOMPARE(doc->thread(), QThread::currentThread());
            QCOMPARE(doc->documentLayout()->paintDevice()->logicalDpiX(), 96);
            QCOMPARE(doc->textWidth(), layout.width());
            QVERIFY(doc->size().height() > 0);
        }
    }

    // What a job throws comes out of take() in its turn; the jobs after it still run.
    void aFailingJobThrowsWhereItIsTaken()
    {
        DocumentsAhead ahead;
        ahead.give([] { return PdfLayout::text(QStringLiteral("前"), QFont()); });
        ahead.give([]() -> std::unique_ptr<QTextDocument> { throw std::runtime_error("bad picture"); });
        ahead.give([] { return PdfLayout::text(QStringLiteral("后"), QFont()); });
        QCOMPARE(ahead.take()->toPlainText(), QStringLiteral("前"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ahead.take());
        QCOMPARE(ahead.take()->toPlainText(), QStringLiteral("后"));
    }

    // Stopped with jobs not run and documents not taken (a cancelled export): nothing is left waiting.
    void stopsWithJobsLeft()
    {
        auto ahead = std::make_unique<DocumentsAhead>();
        for (int i = 0; i < 50; ++i)
            ahead->give([] { return PdfLayout::text(QStringLiteral("题"), QFont()); });
        QVERIFY(ahead->take());
        ahead.reset();
    }
};

QTEST_MAIN(DocumentsAheadTest)
#include "tst_documentsahead.moc"
