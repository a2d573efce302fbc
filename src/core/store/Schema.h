#pragma once
// Names of the two database files, their tables and columns, and the SQL texts built on them.

#include <QString>
#include <QStringList>

namespace tiku::schema {

inline const QString kDataFolder = QStringLiteral("data");
inline const QString kBankFile = QStringLiteral("test.dat");
inline const QString kScoreFile = QStringLiteral("score.dat");

// Question tables: the first seven columns stand in this order (the editor writes 1 to 6 by position).
inline const QStringList kQuestionColumns = {
    "id", "tm", "A", "B", "C", "D", "E", "da", "jx", "zsd", "zh", "th", "tx", "bz", "havesel", "selnum", "rightnum", "pic"};

// selnum and rightnum are REAL so that "/" in the history filters is real division;
// yes/no columns hold 0 and 1 so that "bz=true" holds for a marked question.
inline QString createQuestionTable(const QString &table)
{
    return QStringLiteral("create table %1(id integer primary key, tm text, A text, B text, C text, D text, E text, "
                          "da text, jx text, zsd text, zh integer, th integer, tx integer, "
                          "bz integer not null default 0, havesel integer not null default 0, "
                          "selnum real not null default 1, rightnum real not null default 1, pic blob)")
        .arg(table);
}

// Sessions are opened by "where havesel=1 order by tx,id" with the key beside each row, and
// flagged by difference, so the session index carries da and neither reads a row. The counts of the
// chapter selection are answered from indexes alone, the history filters' expressions included
// (the expressions must stay written exactly as the filters write them).
// Their names are the table's name with one of these endings (_session: an index of older banks).
inline const QStringList kQuestionIndexSuffixes = {"_sessionkey", "_filter",  "_chapter",
                                                   "_wrong",      "_mastery", "_session"};
inline QStringList createQuestionIndexes(const QString &table)
{
    return {QStringLiteral("create index if not exists %1_sessionkey on %1(havesel, tx, id, da)").arg(table),
            QStringLiteral("create index if not exists %1_filter on %1(tx, zh, selnum, rightnum, bz)").arg(table),
            QStringLiteral("create index if not exists %1_chapter on %1(zh, tx, selnum, rightnum, bz)").arg(table),
            QStringLiteral("create index if not exists %1_wrong on %1(tx, selnum-rightnum, selnum)").arg(table),
            QStringLiteral("create index if not exists %1_mastery on %1(tx, (rightnum-1)/selnum*100)").arg(table),
            QStringLiteral("drop index if exists %1_session").arg(table)};
}

inline const QString kChapterTable = QStringLiteral("zhang");
inline const QStringList kChapterColumns = {"zjh", "tbn"};
inline const QString kCreateChapterTable = QStringLiteral("create table zhang(zjh text, tbn text)");

// Which table and title belong to each bank code, so the bank tool can write a source back.
inline const QString kBankListTable = QStringLiteral("tiku_banks");
inline const QString kCreateBankListTable = QStringLiteral("create table tiku_banks(tbn text, tablename text, title text)");

inline const QString kScoreTable = QStringLiteral("score");
// In table order, which is the order of the score history's columns.
// 交卷时间 is stored as "yyyy-MM-dd hh:mm:ss", so ordering by it is ordering by time.
inline const QStringList kScoreColumns = {"练习方式", "交卷时间", "考试科目", "章节号", "成绩", "订正", "题量", "已答", "用时"};
inline const QString kCreateScoreTable = QStringLiteral(
    "create table score(练习方式 text, 交卷时间 text, 考试科目 text, 章节号 text, 成绩 real, 订正 real, "
    "题量 integer, 已答 integer, 用时 text)");
inline const QString kScoreTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
inline const QString kScoreHistorySql = QStringLiteral("select * from score order by  交卷时间 desc ");

inline const QString kSettingsTable = QStringLiteral("regid");
inline const QStringList kSettingsIntegerColumns = {"Tt", "Tj", "MNdaixt", "MNduoxt", "MNpaixt", "MNbudxt", "MNalixt"};
inline const QStringList kSettingsRealColumns = {"DFdaixt", "DFduoxt", "DFpaixt", "DFbudxt", "DFalixt", "QF"};
inline const QStringList kSettingsColorColumns = {"TBcolor", "DDcolor", "DCcolor", "YXcolor", "TMcolor", "FMcolor",
                                                 "ColorTz", "ColorXz", "ColorJz", "ColorDz", "ColorSz"};
inline const QStringList kSettingsTextColumns = {"MyShop", "MyTx", "MyQQ", "SoftName", "MyTel", "MyEmail"};
inline QStringList settingsColumns()
{
    return kSettingsIntegerColumns + kSettingsRealColumns + kSettingsColorColumns + kSettingsTextColumns;
}
inline QString createSettingsTable()
{
    QStringList defs;
    for (const QString &c : kSettingsIntegerColumns + kSettingsColorColumns)
        defs << c + QStringLiteral(" integer");
    for (const QString &c : kSettingsRealColumns)
        defs << c + QStringLiteral(" real");
    for (const QString &c : kSettingsTextColumns)
        defs << c + QStringLiteral(" text");
    return QStringLiteral("create table regid(%1)").arg(defs.join(QStringLiteral(", ")));
}

// Fixed SQL fragments shared by the selection screens and builders.
inline const QString kCountPrefix = QStringLiteral("select  Count(*) from ");

} // namespace tiku::schema
