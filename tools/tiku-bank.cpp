// tiku-bank: the only way a question bank gets into data/test.dat.
//   tiku-bank build SRC_DIR DATA_DIR [--keep-scores]
//   tiku-bank dump DATA_DIR OUT_DIR
//   tiku-bank check SRC_DIR
//   tiku-bank import FILE DATA_DIR --code CODE --title TITLE [--subject NAME] [--sheet NAME] [--dry-run]
//   tiku-bank export DATA_DIR --code CODE OUT.xlsx
//   tiku-bank remove DATA_DIR --code CODE

#include "appearance/Fonts.h"
#include "bank/BankDatabase.h"
#include "bank/KeyShares.h"
#include "bank/SourceReader.h"
#include "errors/FailureWords.h"
#include "import/BankExport.h"
#include "import/BankImport.h"
#include "import/ImportReport.h"
#include "platform/Database.h"
#include "store/BankList.h"
#include "store/Schema.h"

#include <QDir>

#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <optional>
#include <variant>

namespace {

// Returned both when no command matches and when a subcommand's options fail to parse, so every
// misuse exits with 2.
int usage()
{
    std::fputs(
        "用法：\n"
        "  tiku-bank build SRC_DIR DATA_DIR [--keep-scores]   由题库源生成 test.dat 与 score.dat\n"
        "  tiku-bank dump DATA_DIR OUT_DIR                     把数据文件写回题库源\n"
        "  tiku-bank check SRC_DIR                             只检查题库源，不写文件\n"
        "  tiku-bank import FILE DATA_DIR --code CODE --title TITLE [--subject NAME] [--sheet NAME] [--dry-run]\n"
        "                                                      导入自己的题库（.xlsx、.csv 或 .txt）\n"
        "  tiku-bank export DATA_DIR --code CODE OUT.xlsx      把一个题库导出为 Excel 工作簿\n"
        "  tiku-bank remove DATA_DIR --code CODE               删除一个题库（成绩不受影响）\n",
        stderr);
    return 2;
}

// Adds the newline and encodes as UTF-8 before writing, so Chinese text reaches the stream
// unchanged.
void report(const QString &text, FILE *to = stdout)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to);
}

// Options "--name value" after the positional arguments; flags without a value in `flags`.
struct Options {
    // Arguments not starting with "--", in the order given.
    QStringList positional;
    // A repeated option keeps its last value.
    QHash<QString, QString> values;
    QSet<QString> flags;
};

// Options may appear anywhere among the positionals. For example,
// ["a.xlsx","data","--code","X","--dry-run"] with valued {code} and flags {dry-run} gives
// positional [a.xlsx, data], code=X and the flag dry-run. An unknown "--name", or a valued option
// with nothing after it, returns nullopt.
std::optional<Options> parseOptions(const QStringList &args, const QStringList &valued, const QStringList &flags)
{
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(u"--") ? args[i].mid(2) : QString();
        if (valued.contains(name) && i + 1 < args.size())
            o.values.insert(name, args[++i]);
        else if (flags.contains(name))
            o.flags.insert(name);
        else if (name.isEmpty())
            o.positional << args[i];
        else
            return std::nullopt;
    }
    return o;
}

void reportAll(const QStringList &lines)
{
    for (const QString &line : lines)
        report(line);
}

// Prints the failure in words on stderr and gives exit code 1, the same code main uses for
// exceptions.
int refuse(const tiku::Failure &failure)
{
    report(QStringLiteral("错误：") + tiku::FailureWords(failure), stderr);
    return 1;
}

// The bank database sits at schema::kBankFile inside the data folder.
QString bankFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(tiku::schema::kBankFile);
}

// Positionals are FILE then DATA_DIR, and both --code and --title are required.
int importCommand(const QStringList &args)
{
    const auto o = parseOptions(args, {"code", "title", "subject", "sheet"}, {"dry-run"});
    if (!o || o->positional.size() != 2 || !o->values.contains("code") || !o->values.contains("title"))
        return usage();
    const tiku::ImportRequest request{o->positional[0], o->values.value("code"), o->values.value("title"),
                                      o->values.value("subject"), o->values.value("sheet")};
    if (o->flags.contains("dry-run")) {
        // The preview is given only the request, not the data folder, so a dry run reads the input
        // file but never opens the database.
        const auto preview = tiku::PreviewImport(request);
        if (const auto *failure = std::get_if<tiku::Failure>(&preview))
            return refuse(*failure);
        reportAll(tiku::ImportPreviewLines(std::get<tiku::ImportPreview>(preview)));
        return 0;
    }
    // Each call returns either a Failure or a result; get_if picks out the failure case before the
    // result is read.
    const auto result = tiku::ImportBank(request, bankFile(o->positional[1]));
    if (const auto *failure = std::get_if<tiku::Failure>(&result))
        return refuse(*failure);
    reportAll(tiku::ImportResultLines(request, std::get<tiku::ImportResult>(result)));
    return 0;
}

int exportCommand(const QStringList &args)
{
    const auto o = parseOptions(args, {"code"}, {});
    if (!o || o->positional.size() != 2 || !o->values.contains("code"))
        return usage();
    // On success the variant holds the number of questions exported, which the report shows.
    const auto written = tiku::ExportBank(bankFile(o->positional[0]), o->values.value("code"), o->positional[1]);
    if (const auto *failure = std::get_if<tiku::Failure>(&written))
        return refuse(*failure);
    report(QStringLiteral("已导出 %1 题到 %2").arg(std::get<qint64>(written)).arg(o->positional[1]));
    return 0;
}

int removeCommand(const QStringList &args)
{
    const auto o = parseOptions(args, {"code"}, {});
    if (!o || o->positional.size() != 1 || !o->values.contains("code"))
        return usage();
    // Nothing is returned to check here. Anything thrown becomes an error message and exit code 1
    // in main's catch blocks.
    tiku::RemoveBank(bankFile(o->positional[0]), o->values.value("code"));
    report(QStringLiteral("已删除题库 %1").arg(o->values.value("code")));
    return 0;
}

} // namespace

// Commands import, export and remove parse their own options. build, dump and check need exact
// argument counts, and any other shape falls to usage.
int main(int argc, char *argv[])
{
    // HTML pictures are rendered with Qt's text engine, which needs a GUI platform; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application is constructed, so the environment variable must
    // be set before this line.
    QGuiApplication app(argc, argv);
    // Font substitutes are installed before any command can render a picture.
    tiku::InstallFontSubstitutes();
    // The program name is dropped, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.first();
    try {
        // --keep-scores is accepted only as the fourth argument, and true is passed only in that
        // case.
        if (command == u"build" && (args.size() == 3 || (args.size() == 4 && args[3] == u"--keep-scores"))) {
            const auto counts = tiku::bank::BuildFromSource(args[1], args[2], args.size() == 4);
            report(QStringLiteral("已生成 %1：%2").arg(args[2], tiku::bank::SummaryLine(counts)));
        } else if (command == u"dump" && args.size() == 3) {
            // The databases are read whole into memory and then written as a source folder.
            tiku::bank::WriteSource(tiku::bank::ReadDatabases(args[1]), args[2]);
            report(QStringLiteral("已写出题库源到 %1").arg(args[2]));
        } else if (command == u"import") {
            return importCommand(args.mid(1));
        } else if (command == u"export") {
            return exportCommand(args.mid(1));
        } else if (command == u"remove") {
            return removeCommand(args.mid(1));
        } else if (command == u"check" && args.size() == 2) {
            // shares is passed as the extra visitor, so it sees every question that passed the
            // checks.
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
