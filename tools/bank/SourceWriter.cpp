/*
 * Writes an in-memory Source back out as a source folder: settings.json at the top, then one
 * folder per bank holding bank.json, questions.csv and a pictures folder. Every file goes through
 * writeFile, which throws BuildError on any failure, so the first unwritable file stops the whole
 * dump. Questions become CSV rows in kQuestionCsvColumns order. Each picture is written as its own
 * file beside the CSV and named in the row by a path relative to the bank folder.
 */
#include "bank/BankDatabase.h"

#include "bank/SourceReader.h"
#include "import/CsvFile.h"
#include "store/PictureFormat.h"
#include "store/QuestionRules.h"
#include "store/Schema.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tiku::bank {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit. A failed open,
    // a short write or a failed commit each throw with the path and Qt's error text.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw BuildError(QStringLiteral("无法写入 %1：%2").arg(path, f.errorString()).toStdString());
}

QJsonObject settingsJson(const SettingsRecord &r)
{
    // The five MN entries use the integer column names starting at index 2, so the first two
    // integer names are not written here. The five DF entries use real column names 0 to 4.
    QJsonObject o{{"Tt", r.Tt}, {"Tj", r.Tj}, {"QF", double(r.QF)}};
    for (int i = 0; i < 5; ++i) {
        o.insert(schema::kSettingsIntegerColumns[2 + i], r.MN[i]);
        o.insert(schema::kSettingsRealColumns[i], double(r.DF[i]));
    }
    // Colors are matched to ColorScheme::kColumns by position in values() order, so values() must
    // yield at least 11 entries. Each color is written as RGB text converted from BGR.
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
    // mkpath also succeeds when the folder already exists, so dumping into an existing folder
    // overwrites its files in place.
    if (!QDir().mkpath(outDir))
        throw BuildError(QStringLiteral("无法创建目录 %1").arg(outDir).toStdString());
    writeFile(out.filePath("settings.json"), QJsonDocument(settingsJson(source.settings)).toJson());
    for (const SourceBank &bank : source.banks) {
        const QString bankDir = out.filePath(bank.folder);
        // The pictures folder is created for every bank, even one with no pictures.
        QDir().mkpath(bankDir + QStringLiteral("/pictures"));
        QJsonObject meta{{"code", bank.code},
                         {"table", bank.table},
                         {"title", bank.title},
                         {"chapters", QJsonArray::fromStringList(bank.chapters)}};
        // An empty subject leaves the key out of bank.json rather than writing an empty string.
        if (!bank.subject.isEmpty())
            meta.insert("subject", bank.subject);
        writeFile(bankDir + QStringLiteral("/bank.json"), QJsonDocument(meta).toJson());
        // The header row comes first, so every question row follows the same column order.
        QList<QStringList> rows{kQuestionCsvColumns};
        for (const PlainQuestion &q : bank.questions) {
            QString picture;
            if (!q.picture.isEmpty()) {
                // The file name comes from the question id and the suffix PictureSuffix gives for
                // the bytes. For example, id 42 yields "pictures/42.png", or "pictures/42.bin"
                // when no suffix is found. Two questions with the same id in one bank would write
                // the same file.
                const QString suffix = PictureSuffix(q.picture);
                picture =
                    QStringLiteral("pictures/%1.%2").arg(q.id).arg(suffix.isEmpty() ? QStringLiteral("bin") : suffix);
                writeFile(bankDir + QLatin1Char('/') + picture, q.picture);
            }
            // Answer digits are turned back into letters. The last column stays empty when the
            // question has no picture.
            rows << QStringList{QString::number(q.id),
                                QString::number(q.chapter),
                                QString::number(q.type),
                                q.question,
                                q.options[0],
                                q.options[1],
                                q.options[2],
                                q.options[3],
                                q.options[4],
                                AnswerDigitsToLetters(q.answer),
                                q.explanation,
                                q.point,
                                QString::number(q.paper),
                                picture};
        }
        // The whole CSV is built in memory and written once per bank.
        writeFile(bankDir + QStringLiteral("/questions.csv"), WriteCsv(rows));
    }
}

} // namespace tiku::bank
