#include "bank/PictureFile.h"
#include "export/PictureStrips.h"

#include <QPainter>
#include <QtTest>

using namespace tiku;

namespace {

// The strips drawn where they belong on white paper of the picture's size.
QImage onPaper(const PrintedPicture &printed)
{
    QImage paper(printed.size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter p(&paper);
    for (const PictureStrip &strip : printed.strips)
        p.drawImage(strip.at, strip.image);
    return paper;
}

qint64 area(const PrintedPicture &printed)
{
    qint64 pixels = 0;
    for (const PictureStrip &strip : printed.strips)
        pixels += qint64(strip.image.width()) * strip.image.height();
    return pixels;
}

} // namespace

class PictureStripsTest : public QObject {
    Q_OBJECT

private slots:
    // On white paper the strips are the picture, pixel for pixel, a nearly white one included;
    // bands of white rows part them and the white right of each band is left out.
    void stripsOnPaperAreThePicture()
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.fillRect(0, 10, 100, 40, QColor(0x30, 0x30, 0x30));
        p.fillRect(0, 60, 250, 10, QColor(0xdd, 0xe8, 0xf5)); // a header's light blue
        p.end();
        picture.setPixel(290, 150, qRgb(254, 255, 255));
        const PrintedPicture printed = PictureInStrips(picture);
        QCOMPARE(printed.size, picture.size());
        QCOMPARE(printed.strips.size(), 3);
        // Two white rows and columns around the ink, for viewers that smooth a strip's edges.
        QCOMPARE(printed.strips.at(0).at, QPoint(0, 8));
        QCOMPARE(printed.strips.at(0).image.size(), QSize(102, 44));
        QCOMPARE(onPaper(printed), picture);
        QVERIFY(area(printed) < qint64(picture.width()) * picture.height() / 2);
    }

    // A case picture as the bank tool renders it, tables of two widths and a note below.
    void caseTablesOnPaperAreThePicture()
    {
        QImage picture;
        QVERIFY(picture.loadFromData(bank::RenderHtmlPicture(
            QString(), QStringLiteral("<p><b>资料一</b></p><table border='1'><tr><th>项目</th><th>2025年末</th>"
                                      "<th>2025年初</th></tr><tr><td>货币资金</td><td>400</td><td>300</td></tr></table>"
                                      "<p><b>资料二</b></p><table border='1'><tr><th>项目</th></tr><tr><td>收入"
                                      "</td></tr></table><p>说明：应收票据全部由销售形成，单位万元。</p>"))));
        picture = picture.convertToFormat(QImage::Format_RGB32);
        const PrintedPicture printed = PictureInStrips(picture);
        QVERIFY(printed.strips.size() > 1);
        QCOMPARE(onPaper(printed), picture);
        QVERIFY(area(printed) < qint64(picture.width()) * picture.height());
    }
};

QTEST_MAIN(PictureStripsTest)
#include "tst_picturestrips.moc"
