#include "store/DataCheck.h"

#include "platform/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace tiku {

namespace {

const QString kWhatToDo = QStringLiteral("请重新生成题库数据（在程序源码目录运行 ./scripts/run，"
                                         "或运行 tiku-bank build bank 程序目录/data），然后再启动本程序。");

// "" when every table holds every named column.
QString missingPart(DbConnection &db, const QList<QPair<QString, QStringList>> &tables)
{
    for (const auto &[table, columns] : tables) {
        if (!db.hasTable(table))
            return QStringLiteral("缺少数据表 %1").arg(table);
        const QStringList present = db.columns(table);
        for (const QString &c : columns)
            if (!present.contains(c, Qt::CaseInsensitive))
                return QStringLiteral("数据表 %1 缺少字段 %2").arg(table, c);
    }
    return {};
}

QString checkFile(const QString &path, const QList<QPair<QString, QStringList>> &tables)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到数据文件 %1。\n\n%2").arg(shown, kWhatToDo);
    try {
        DbConnection db(path);
        if (QString missing = missingPart(db, tables); !missing.isEmpty())
            return QStringLiteral("数据文件 %1 不完整：%2。\n\n%3").arg(shown, missing, kWhatToDo);
        if (tables.first().first == schema::kSettingsTable
            && db.scalar(schema::kCountPrefix + schema::kSettingsTable).toInt() == 0)
            return QStringLiteral("数据文件 %1 中没有设置记录。\n\n%2").arg(shown, kWhatToDo);
    } catch (const DbError &e) {
        return QStringLiteral("无法读取数据文件 %1（%2）。\n\n%3").arg(shown, QString::fromStdString(e.what()), kWhatToDo);
    }
    return {};
}

} // namespace

QString DataFilesProblem(const QString &programDir, const QString &bankTable)
{
    const QDir data(QDir(programDir).filePath(schema::kDataFolder));
    const QString score = checkFile(data.filePath(schema::kScoreFile),
                                    {{schema::kSettingsTable, schema::settingsColumns()},
                                     {schema::kScoreTable, schema::kScoreColumns}});
    if (!score.isEmpty())
        return score;
    return checkFile(data.filePath(schema::kBankFile),
                     {{bankTable, schema::kQuestionColumns}, {schema::kChapterTable, schema::kChapterColumns}});
}

} // namespace tiku
