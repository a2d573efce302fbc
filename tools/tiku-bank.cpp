// tiku-bank: the only way a question bank gets into data/test.dat.
//   tiku-bank build SRC_DIR DATA_DIR [--keep-scores]
//   tiku-bank dump DATA_DIR OUT_DIR
//   tiku-bank check SRC_DIR

#include "appearance/Fonts.h"
#include "bank/BankDatabase.h"
#include "bank/KeyShares.h"
#include "bank/SourceReader.h"
#include "errors/FailureWords.h"
#include "platform/Database.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("用法：\n"
               "  tiku-bank build SRC_DIR DATA_DIR [--keep-scores]   由题库源生成 test.dat 与 score.dat\n"
               "  tiku-bank dump DATA_DIR OUT_DIR                     把数据文件写回题库源\n"
               "  tiku-bank check SRC_DIR                             只检查题库源，不写文件\n",
               stderr);
    return 2;
}

void report(const QString &text, FILE *to = stdout)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to);
}

} // namespace

int main(int argc, char *argv[])
{
    // HTML pictures are rendered with Qt's text engine, which needs a GUI platform; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tiku::InstallFontSubstitutes();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.first();
    try {
        if (command == u"build" && (args.size() == 3 || (args.size() == 4 && args[3] == u"--keep-scores"))) {
            const auto counts = tiku::bank::BuildFromSource(args[1], args[2], args.size() == 4);
            report(QStringLiteral("已生成 %1：%2").arg(args[2], tiku::bank::SummaryLine(counts)));
        } else if (command == u"dump" && args.size() == 3) {
            tiku::bank::WriteSource(tiku::bank::ReadDatabases(args[1]), args[2]);
            report(QStringLiteral("已写出题库源到 %1").arg(args[2]));
        } else if (command == u"check" && args.size() == 2) {
            tiku::bank::KeyShares shares;
            report(QStringLiteral("检查通过：") + tiku::bank::SummaryLine(tiku::bank::CheckSource(args[1], &shares)));
            // For information only: a bank is never refused for how its keys are spread.
            for (const QString &line : shares.reportLines())
                report(line);
        } else {
            return usage();
        }
    } catch (const tiku::DbError &e) {
        report(QStringLiteral("错误：") + tiku::FailureWords(e.failure()), stderr);
        return 1;
    } catch (const std::exception &e) {
        report(QStringLiteral("错误：") + QString::fromUtf8(e.what()), stderr);
        return 1;
    }
    return 0;
}
