#include "bank/BankDatabase.h"

#include "bank/CsvFile.h"
#include "bank/PictureFile.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "store/FieldCodec.h"
#include "store/QuestionIndexes.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <filesystem>

namespace tiku::bank {

namespace {

QString temporaryPath(const QString &target)
{
    return target + QStringLiteral(".building");
}

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void writeBankFile(const Source &source, const QString &path)
{
    const CodecAlphabets alphabets = BuildCodecAlphabets();
    DbConnection db(path, DbConnection::Mode::CreateIfMissing);
    db.transaction();
    db.execute(schema::kCreateChapterTable);
    db.execute(schema::kCreateBankListTable);
    for (const SourceBank &bank : source.banks) {
        db.execute(QStringLiteral("insert into tiku_banks(tbn, tablename, title) values(?,?,?)"),
                   {bank.code, bank.table, bank.title});
        for (const QString &chapter : bank.chapters)
            db.execute(QStringLiteral("insert into zhang(zjh, tbn) values(?,?)"), {chapter, bank.code});
        db.execute(schema::createQuestionTable(bank.table));
        const QString insert = QStringLiteral("insert into %1(id, tm, A, B, C, D, E, da, jx, zsd, zh, th, tx, pic) "
                                              "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(bank.table);
        for (const SourceQuestion &q : bank.questions) {
            const QString tm = EncodeQuestionText(q.question, alphabets);
            const QString jx = q.explanation.isEmpty() ? QString() : EncodeExplanation(q.explanation, alphabets);
            if (tm.isEmpty() || (jx.isEmpty() && !q.explanation.isEmpty()))
                throw BuildError(QStringLiteral("试题 %1 的文字无法编码").arg(q.id).toStdString());
            db.execute(insert, {q.id, tm, q.options[0], q.options[1], q.options[2], q.options[3], q.options[4], q.answer,
                                jx, q.point, q.chapter, q.paper, q.type,
                                q.picture.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(q.picture)});
        }
        EnsureQuestionIndexes(db, bank.table);
    }
    db.commit();
}

void writeScoreFile(const Source &source, const QString &path)
{
    DbConnection db(path, DbConnection::Mode::CreateIfMissing);
    db.transaction();
    db.execute(schema::kCreateScoreTable);
    db.execute(schema::createSettingsTable());
    AppendSettingsRecord(db, source.settings);
    db.commit();
}

// Moves a finished temporary file over its target in one step.
void replaceFile(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    if (ec)
        throw BuildError(QStringLiteral("无法把 %1 改名为 %2：%3").arg(from, to, QString::fromStdString(ec.message())).toStdString());
}

} // namespace

void BuildDatabases(const Source &source, const QString &dataDir, bool keepScores)
{
    if (!QDir().mkpath(dataDir))
        throw BuildError(QStringLiteral("无法创建目录 %1").arg(dataDir).toStdString());
    const QDir dir(dataDir);
    const QString bankPath = dir.filePath(schema::kBankFile);
    const QString scorePath = dir.filePath(schema::kScoreFile);
    const bool writeScores = !(keepScores && QFileInfo::exists(scorePath));
    const QString bankTemp = temporaryPath(bankPath), scoreTemp = temporaryPath(scorePath);
    try {
        removeDatabaseFiles(bankTemp);
        writeBankFile(source, bankTemp);
        if (writeScores) {
            removeDatabaseFiles(scoreTemp);
            writeScoreFile(source, scoreTemp);
        }
    } catch (const DbError &e) {
        removeDatabaseFiles(bankTemp);
        removeDatabaseFiles(scoreTemp);
        throw BuildError(e.what());
    } catch (...) {
        removeDatabaseFiles(bankTemp);
        removeDatabaseFiles(scoreTemp);
        throw;
    }
    replaceFile(bankTemp, bankPath);
    if (writeScores)
        replaceFile(scoreTemp, scorePath);
}

Source ReadDatabases(const QString &dataDir)
{
    const QDir dir(dataDir);
    Source source;
    try {
        DbConnection scores(dir.filePath(schema::kScoreFile));
        source.settings = ReadSettingsRecord(scores);
        DbConnection db(dir.filePath(schema::kBankFile));
        const CodecAlphabets alphabets = BuildCodecAlphabets();
        for (const QVariantList &b : db.query(QStringLiteral("select tbn, tablename, title from tiku_banks order by rowid")).rows) {
            SourceBank bank;
            bank.code = b[0].toString();
            bank.table = b[1].toString();
            bank.title = b[2].toString();
            bank.folder = bank.code;
            for (const QVariantList &c : db.query(QStringLiteral("select zjh from zhang where tbn=? order by rowid"), {bank.code}).rows)
                bank.chapters << c[0].toString();
            Recordset rs(db, bank.table, QStringLiteral(" order by id"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                SourceQuestion q;
                q.id = rs.field("id").toInt();
                q.question = DecodeQuestionText(rs.field("tm").toString(), alphabets);
                for (int i = 0; i < 5; ++i)
                    q.options[i] = rs.field(QString(QChar(u'A' + i))).toString();
                q.answer = rs.field("da").toString();
                q.explanation = DecodeExplanation(rs.field("jx").toString(), alphabets);
                q.point = rs.field("zsd").toString();
                q.chapter = rs.field("zh").toInt();
                q.paper = rs.field("th").toInt();
                q.type = rs.field("tx").toInt();
                q.picture = rs.field("pic").toByteArray();
                bank.questions.push_back(std::move(q));
            }
            source.banks.push_back(std::move(bank));
        }
    } catch (const DbError &e) {
        throw BuildError(e.what());
    }
    return source;
}

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw BuildError(QStringLiteral("无法写入 %1：%2").arg(path, f.errorString()).toStdString());
}

QJsonObject settingsJson(const SettingsRecord &r)
{
    QJsonObject o{{"Tt", r.Tt}, {"Tj", r.Tj}, {"QF", double(r.QF)}};
    for (int i = 0; i < 5; ++i) {
        o.insert(schema::kSettingsIntegerColumns[2 + i], r.MN[i]);
        o.insert(schema::kSettingsRealColumns[i], double(r.DF[i]));
    }
    const auto colors = r.colors.values();
    for (int i = 0; i < 11; ++i)
        o.insert(ColorScheme::kColumns[i], BgrToRgbText(colors[i]));
    o.insert("MyShop", r.MyShop);
    o.insert("MyTx", r.MyTx);
    o.insert("MyQQ", r.MyQQ);
    o.insert("SoftName", r.SoftName);
    o.insert("MyTel", r.MyTel);
    o.insert("MyEmail", r.MyEmail);
    return o;
}

} // namespace

void WriteSource(const Source &source, const QString &outDir)
{
    QDir out(outDir);
    if (!QDir().mkpath(outDir))
        throw BuildError(QStringLiteral("无法创建目录 %1").arg(outDir).toStdString());
    writeFile(out.filePath("settings.json"), QJsonDocument(settingsJson(source.settings)).toJson());
    for (const SourceBank &bank : source.banks) {
        const QString bankDir = out.filePath(bank.folder);
        QDir().mkpath(bankDir + QStringLiteral("/pictures"));
        QJsonObject meta{{"code", bank.code}, {"table", bank.table}, {"title", bank.title},
                         {"chapters", QJsonArray::fromStringList(bank.chapters)}};
        writeFile(bankDir + QStringLiteral("/bank.json"), QJsonDocument(meta).toJson());
        QList<QStringList> rows{kQuestionCsvColumns};
        for (const SourceQuestion &q : bank.questions) {
            QString picture;
            if (!q.picture.isEmpty()) {
                picture = QStringLiteral("pictures/%1.%2").arg(q.id).arg(PictureExtension(q.picture));
                writeFile(bankDir + QLatin1Char('/') + picture, q.picture);
            }
            rows << QStringList{QString::number(q.id), QString::number(q.chapter), QString::number(q.type), q.question,
                                q.options[0], q.options[1], q.options[2], q.options[3], q.options[4],
                                AnswerDigitsToLetters(q.answer), q.explanation, q.point, QString::number(q.paper), picture};
        }
        writeFile(bankDir + QStringLiteral("/questions.csv"), WriteCsv(rows));
    }
}

} // namespace tiku::bank
