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

// A question table is a view over two tables: <table>_rows holds what every session reads and
// writes of a question (a row of some forty bytes) and <table>_texts the texts and the picture.
// Flagging a session or writing an answer then rewrites small rows, many to a page, instead of
// one stored row of kilobytes per question. The view carries the columns above, in their order,
// and its triggers write through it; builders and counts work on <table>_rows directly.
inline QString questionRows(const QString &table) { return table + QStringLiteral("_rows"); }
inline QString questionTexts(const QString &table) { return table + QStringLiteral("_texts"); }
// Endings of the names made from a question table's name: a bank's table may not end in one.
inline const QStringList kQuestionTableSuffixes = {"_rows", "_texts", "_tally"};

// selnum and rightnum are REAL so that "/" in the history filters is real division;
// yes/no columns hold 0 and 1 so that "bz=true" holds for a marked question.
inline QStringList createQuestionTable(const QString &table)
{
    const QString rowColumns = QStringLiteral("id, zh, th, tx, da, bz, havesel, selnum, rightnum");
    const QString textColumns = QStringLiteral("id, tm, A, B, C, D, E, jx, zsd, pic");
    auto setFromNew = [](const QString &columns) {
        QStringList sets;
        for (const QString &c : columns.split(QStringLiteral(", ")))
            sets << QStringLiteral("%1=new.%1").arg(c);
        return sets.join(QStringLiteral(", "));
    };
    const QString rows = questionRows(table);
    const QString texts = questionTexts(table);
    return {
        QStringLiteral("create table %1(id integer primary key, zh integer, th integer, tx integer, da text, "
                       "bz integer not null default 0, havesel integer not null default 0, "
                       "selnum real not null default 1, rightnum real not null default 1)")
            .arg(rows),
        QStringLiteral("create table %1(id integer primary key, tm text, A text, B text, C text, D text, E text, "
                       "jx text, zsd text, pic blob)")
            .arg(texts),
        QStringLiteral("create view %1 as select r.id as id, x.tm as tm, x.A as A, x.B as B, x.C as C, x.D as D, "
                       "x.E as E, r.da as da, x.jx as jx, x.zsd as zsd, r.zh as zh, r.th as th, r.tx as tx, "
                       "r.bz as bz, r.havesel as havesel, r.selnum as selnum, r.rightnum as rightnum, x.pic as pic "
                       "from %2 r left join %3 x on x.id=r.id")
            .arg(table, rows, texts),
        // A column left out of an insert comes as Null: the defaults are applied here.
        QStringLiteral("create trigger %1_insert instead of insert on %1 begin "
                       "insert into %2(%3) values(new.id, new.zh, new.th, new.tx, new.da, coalesce(new.bz, 0), "
                       "coalesce(new.havesel, 0), coalesce(new.selnum, 1), coalesce(new.rightnum, 1)); "
                       "insert into %4(%5) values(last_insert_rowid(), new.tm, new.A, new.B, new.C, new.D, new.E, "
                       "new.jx, new.zsd, new.pic); end")
            .arg(table, rows, rowColumns, texts, textColumns),
        // Each table is written only when one of its columns is set, so a flag leaves the texts alone.
        QStringLiteral("create trigger %1_update_rows instead of update of %3 on %1 begin "
                       "update %2 set %4 where id=old.id; end")
            .arg(table, rows, rowColumns, setFromNew(rowColumns)),
        QStringLiteral("create trigger %1_update_texts instead of update of %3 on %1 begin "
                       "update %2 set %4 where id=old.id; end")
            .arg(table, texts, textColumns, setFromNew(textColumns)),
        QStringLiteral("create trigger %1_delete instead of delete on %1 begin "
                       "delete from %2 where id=old.id; delete from %3 where id=old.id; end")
            .arg(table, texts, rows),
    };
}

// Sessions are opened by "where havesel=1 order by tx,id" with the key beside each row, and
// flagged by difference: the session index holds the flagged rows only, with da, so opening
// reads no row and a flag set or cleared is one entry added or removed. The builders select
// by chapter or type with the history columns in the index. The chapter selection counts from
// the history tally (store/HistoryTally.h), so no index serves a count.
// Their names are the table's name with one of these endings (_session, _wrong, _mastery,
// _rateless: indexes of older banks, dropped on opening).
inline const QStringList kQuestionIndexSuffixes = {"_sessionkey", "_filter",   "_chapter", "_wrong",
                                                   "_mastery",    "_rateless", "_session"};
inline QStringList createQuestionIndexes(const QString &table)
{
    const QString rows = questionRows(table);
    QStringList sql = {
        QStringLiteral("create index if not exists %1_sessionkey on %2(tx, id, da, havesel) where havesel=1").arg(table, rows),
        QStringLiteral("create index if not exists %1_filter on %2(tx, zh, selnum, rightnum, bz)").arg(table, rows),
        QStringLiteral("create index if not exists %1_chapter on %2(zh, tx, selnum, rightnum, bz)").arg(table, rows)};
    for (const char *older : {"_wrong", "_mastery", "_rateless", "_session"})
        sql << QStringLiteral("drop index if exists %1%2").arg(table, QLatin1String(older));
    return sql;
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
