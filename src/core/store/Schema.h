#pragma once
// Names of the two database files, their tables and columns, and the SQL texts built on them.

#include "rules/AnswerHistoryRules.h"

#include <QString>
#include <QStringList>

namespace tiku::schema {

inline const QString kDataFolder = QStringLiteral("data");
inline const QString kBankFile = QStringLiteral("test.dat");
inline const QString kScoreFile = QStringLiteral("score.dat");

// Question tables: the first seven columns stand in this order (the editor writes 1 to 6 by position).
inline const QStringList kQuestionColumns = {"id",  "tm", "A",  "B",  "C",  "D",       "E",      "da",       "jx",
                                             "zsd", "zh", "th", "tx", "bz", "havesel", "selnum", "rightnum", "pic"};

// A question table is a view over three tables: <table>_rows holds what the counts and the
// answers read and write of a question (a row of some forty bytes), <table>_texts the texts and
// the picture, and <table>_flags the questions of the running session (havesel = 1), in a few
// pages of their own: a question's rows are spread over the file, so flagging a session in them
// rewrote most of the file. A question answered right in a practice stays in <table>_flags with
// havesel = 0, so that the session can still show it. The view carries the columns above, in
// their order, with havesel = 0 for a question outside the session; its triggers write through it.
// <table>_flagged shows the questions of <table>_flags alone, by the same columns and triggers.
// A flag carries its question's key, copied from the index the selection reads, so that a session
// finds its questions in order and its answer key in the pages of one index, wherever the questions
// lie in the file. Builders and counts work on the tables.
inline QString questionRows(const QString &table)
{
    return table + QStringLiteral("_rows");
}
inline QString questionTexts(const QString &table)
{
    return table + QStringLiteral("_texts");
}
inline QString questionFlags(const QString &table)
{
    return table + QStringLiteral("_flags");
}
inline QString flaggedQuestions(const QString &table)
{
    return table + QStringLiteral("_flagged");
}
// Every answer that changes a question's history, one row each (store/AnswerLog.h).
inline QString answerLog(const QString &table)
{
    return table + QStringLiteral("_log");
}
// Each answered question's memory state, kept with the log (store/AnswerLog.h).
inline QString memoryStates(const QString &table)
{
    return table + QStringLiteral("_memory");
}
// Endings of the names made from a question table's name: a bank's table may not end in one.
inline const QStringList kQuestionTableSuffixes = {"_rows",  "_texts", "_flags", "_flagged",
                                                   "_tally", "_log",   "_memory"};

// Puts the questions of <table>_rows meeting `condition` into the session (havesel = 1).
inline QString flagQuestions(const QString &table, const QString &condition)
{
    return QStringLiteral("insert into %1(id, tx, havesel, da) select id, tx, 1, da from %2 where %3 "
                          "on conflict(tx, id) do update set havesel=1, da=excluded.da")
        .arg(questionFlags(table), questionRows(table), condition);
}

// Kept in the session's order: flagging writes one b-tree, and the session reads its ids and keys
// in order from it. A lookup by id alone seeks it under each type (see kFlagStatistics).
inline QString createFlagTable(const QString &table)
{
    return QStringLiteral("create table %1(id integer not null, tx integer not null, havesel integer not null, "
                          "da text, primary key(tx, id)) without rowid")
        .arg(questionFlags(table));
}

// What the planner is told of the flags whatever they hold: many questions per type, one per type
// and id. So a lookup by id alone seeks the id under each of the few types (a skip-scan).
inline const QString kFlagStatistics = QStringLiteral("100000 20000 1");

// selnum and rightnum are REAL so that "/" in the history filters is real division;
// yes/no columns hold 0 and 1 so that "bz=true" holds for a marked question.
inline QStringList createQuestionTables(const QString &table)
{
    return {QStringLiteral(
                "create table %1(id integer primary key, zh integer, th integer, tx integer, da text, "
                "bz integer not null default 0, selnum real not null default 1, rightnum real not null default 1)")
                .arg(questionRows(table)),
            QStringLiteral("create table %1(id integer primary key, tm text, A text, B text, C text, D text, E text, "
                           "jx text, zsd text, pic blob)")
                .arg(questionTexts(table)),
            createFlagTable(table)};
}

// The two views and their triggers, over the tables of createQuestionTables().
inline QStringList createQuestionViews(const QString &table)
{
    const QString rows = questionRows(table);
    const QString texts = questionTexts(table);
    const QString flags = questionFlags(table);
    const QString textColumns = QStringLiteral("id, tm, A, B, C, D, E, jx, zsd, pic");
    auto setFromNew = [](const QString &columns) {
        QStringList sets;
        for (const QString &c : columns.split(QStringLiteral(", ")))
            sets << QStringLiteral("%1=new.%1").arg(c);
        return sets.join(QStringLiteral(", "));
    };
    // Each of id, da, tx and havesel comes from the table named first in `from`.
    auto view = [&](const QString &name, const QString &first, const QString &flagColumn, const QString &from) {
        return QStringLiteral(
                   "create view %1 as select %2.id as id, x.tm as tm, x.A as A, x.B as B, x.C as C, x.D as D, "
                   "x.E as E, %2.da as da, x.jx as jx, x.zsd as zsd, r.zh as zh, r.th as th, %2.tx as tx, "
                   "r.bz as bz, %3 as havesel, r.selnum as selnum, r.rightnum as rightnum, x.pic as pic from %4")
            .arg(name, first, flagColumn, from);
    };
    // Each trigger writes only the columns it is named for, so an answer rewrites only the
    // indexes of the history and leaves the texts and the rest of the row alone.
    auto triggers = [&](const QString &name) {
        return QStringList{
            QStringLiteral("create trigger %1_update_key instead of update of id, zh, th, tx, da on %1 begin "
                           "update %2 set %3 where id=old.id; update %4 set id=new.id, tx=new.tx, da=new.da "
                           "where id=old.id; end")
                .arg(name, rows, setFromNew(QStringLiteral("id, zh, th, tx, da")), flags),
            QStringLiteral("create trigger %1_update_mark instead of update of bz on %1 begin "
                           "update %2 set bz=new.bz where id=old.id; end")
                .arg(name, rows),
            QStringLiteral("create trigger %1_update_history instead of update of selnum, rightnum on %1 begin "
                           "update %2 set selnum=new.selnum, rightnum=new.rightnum where id=old.id; end")
                .arg(name, rows),
            QStringLiteral("create trigger %1_update_flag instead of update of havesel on %1 begin %2; "
                           "update %3 set havesel=0 where tx=old.tx and id=old.id and new.havesel is not 1; end")
                .arg(name, flagQuestions(table, QStringLiteral("id=old.id and new.havesel=1")), flags),
            QStringLiteral("create trigger %1_update_texts instead of update of %3 on %1 begin "
                           "update %2 set %4 where id=old.id; end")
                .arg(name, texts, textColumns, setFromNew(textColumns)),
            QStringLiteral("create trigger %1_delete instead of delete on %1 begin delete from %2 where id=old.id; "
                           "delete from %3 where id=old.id; delete from %4 where id=old.id; end")
                .arg(name, texts, rows, flags),
        };
    };
    const QString session = flaggedQuestions(table);
    return QStringList{view(table, QStringLiteral("r"), QStringLiteral("coalesce(f.havesel, 0)"),
                            QStringLiteral("%1 r left join %2 x on x.id=r.id left join %3 f on f.tx=r.tx and f.id=r.id")
                                .arg(rows, texts, flags)),
                       // A column left out of an insert comes as Null: the defaults are applied here.
                       QStringLiteral(
                           "create trigger %1_insert instead of insert on %1 begin "
                           "insert into %2(id, zh, th, tx, da, bz, selnum, rightnum) values(new.id, new.zh, new.th, "
                           "new.tx, new.da, coalesce(new.bz, 0), coalesce(new.selnum, 1), coalesce(new.rightnum, 1)); "
                           "insert into %3(%4) values(last_insert_rowid(), new.tm, new.A, new.B, new.C, new.D, new.E, "
                           "new.jx, new.zsd, new.pic); %5; end")
                           .arg(table, rows, texts, textColumns,
                                flagQuestions(table, QStringLiteral("id=last_insert_rowid() and new.havesel=1"))),
                       view(session, QStringLiteral("f"), QStringLiteral("f.havesel"),
                            QStringLiteral("%1 f left join %2 r on r.id=f.id left join %3 x on x.id=f.id")
                                .arg(flags, rows, texts))}
           + triggers(table) + triggers(session);
}

inline QStringList createQuestionTable(const QString &table)
{
    return createQuestionTables(table) + createQuestionViews(table);
}

// A session opens by "where havesel=1 order by tx,id" on <table>_flagged, ids and keys read in
// the flags' own order. The builders select by chapter or type with the history columns and the
// key in the index, so that flagging reads neither the rows nor the texts. The chapter selection
// counts from the history tally (store/HistoryTally.h), so no index serves a count. The marked
// questions, a few in a hundred, have an index of their own, so that flagging them reads as many
// entries as there are marked questions, not a chapter's or a type's (bz stands in it too: the
// planner reads the rows for any column an index lacks, even the one of its condition).
// Their names are the table's name with one of these endings (_filter, _chapter: the same without
// the key; _flagorder: of the flags before they were kept in order; _wrong, _mastery, _rateless:
// indexes of older banks, all dropped on opening; _sessionkey and _session: of banks that held the
// flag in the question rows).
inline const QStringList kQuestionIndexSuffixes = {"_typekey",  "_chapterkey", "_marked", "_flagorder",
                                                   "_filter",   "_chapter",    "_wrong",  "_mastery",
                                                   "_rateless", "_sessionkey", "_session"};
inline QStringList createQuestionIndexes(const QString &table)
{
    const QString rows = questionRows(table);
    QStringList sql = {
        QStringLiteral("create index if not exists %1_typekey on %2(tx, zh, selnum, rightnum, bz, da)")
            .arg(table, rows),
        QStringLiteral("create index if not exists %1_chapterkey on %2(zh, tx, selnum, rightnum, bz, da)")
            .arg(table, rows),
        QStringLiteral("create index if not exists %1_marked on %2(tx, zh, bz, id, da) where %3")
            .arg(table, rows, historyrules::condition(kMarkedFilter))};
    for (const char *older : {"_flagorder", "_filter", "_chapter", "_wrong", "_mastery", "_rateless"})
        sql << QStringLiteral("drop index if exists %1%2").arg(table, QLatin1String(older));
    return sql;
}

inline const QString kChapterTable = QStringLiteral("zhang");
inline const QStringList kChapterColumns = {"zjh", "tbn"};
inline const QString kCreateChapterTable = QStringLiteral("create table zhang(zjh text, tbn text)");

// Which table, title and subject belong to each bank code. Files written before the subject
// was kept get the column on opening (store/BankList.h).
inline const QString kBankListTable = QStringLiteral("tiku_banks");
inline const QString kCreateBankListTable =
    QStringLiteral("create table tiku_banks(tbn text, tablename text, title text, subject text)");
inline const QString kAddBankSubject = QStringLiteral("alter table tiku_banks add column subject text");

// In the score file, which is never replaced: the bank the user works on, by its code.
inline const QString kChosenBankTable = QStringLiteral("tiku_chosen_bank");
inline const QString kCreateChosenBankTable = QStringLiteral("create table if not exists tiku_chosen_bank(tbn text)");
inline const QString kChosenBankSql = QStringLiteral("select tbn from tiku_chosen_bank limit 1");
inline const QStringList kWriteChosenBankSql = {QStringLiteral("delete from tiku_chosen_bank"),
                                                QStringLiteral("insert into tiku_chosen_bank(tbn) values(?)")};

// Per bank (by code): the exam day as "yyyy-MM-dd" or Null, and the desired retention.
inline const QString kStudyPlanTable = QStringLiteral("tiku_study_plan");
inline const QString kCreateStudyPlanTable =
    QStringLiteral("create table if not exists tiku_study_plan(tbn text primary key, exam_date text, retention real)");
inline const QString kStudyPlanSql = QStringLiteral("select exam_date, retention from tiku_study_plan where tbn=?");
inline const QString kWriteStudyPlanSql =
    QStringLiteral("insert or replace into tiku_study_plan(tbn, exam_date, retention) values(?, ?, ?)");

inline const QString kScoreTable = QStringLiteral("score");
// In table order, which is the order of the score history's columns.
// 交卷时间 is stored as "yyyy-MM-dd hh:mm:ss", so ordering by it is ordering by time.
inline const QStringList kScoreColumns = {"练习方式", "交卷时间", "考试科目", "章节号", "成绩",
                                          "订正",     "题量",     "已答",     "用时"};
inline const QString kCreateScoreTable =
    QStringLiteral("create table score(练习方式 text, 交卷时间 text, 考试科目 text, 章节号 text, 成绩 real, 订正 real, "
                   "题量 integer, 已答 integer, 用时 text)");
inline const QString kScoreTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
inline const QString kScoreHistorySql = QStringLiteral("select * from score order by  交卷时间 desc ");
inline const QString kScoreHistoryOfSubjectSql =
    QStringLiteral("select * from score where 考试科目=? order by  交卷时间 desc ");
inline const QString kScoreSubjectsSql =
    QStringLiteral("select distinct 考试科目 from score where 考试科目 is not null order by 考试科目");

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

// The exam plan of each bank other than the bank of this build: regid's exam columns under the
// bank's code (store/BankExamPlan.h).
inline const QString kBankExamPlanTable = QStringLiteral("tiku_bank_exam_plan");
inline QString createBankExamPlanTable()
{
    QStringList defs{QStringLiteral("tbn text primary key")};
    for (const QString &c : kSettingsIntegerColumns)
        defs << c + QStringLiteral(" integer");
    for (const QString &c : kSettingsRealColumns)
        defs << c + QStringLiteral(" real");
    return QStringLiteral("create table if not exists %1(%2)").arg(kBankExamPlanTable, defs.join(QStringLiteral(", ")));
}

// Fixed SQL fragments shared by the selection screens and builders.
inline const QString kCountPrefix = QStringLiteral("select  Count(*) from ");

} // namespace tiku::schema
