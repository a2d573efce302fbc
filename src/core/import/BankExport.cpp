/*
 * Writes one bank of a bank file out as an xlsx sheet. The bank is looked up by code, its chapter
 * captions are read and a header row is written; then each question streamed from the bank's table
 * becomes one row, and any picture is saved as its own file in a folder beside the workbook. A
 * failure inside the per-question callback cannot be returned from it, so it is held in `problem`
 * and later questions are skipped once it is set. Database errors come back as their own Failure;
 * everything else is Refused, naming the xlsx path.
 */
#include "import/BankExport.h"

#include "import/ImportColumns.h"
#include "import/XlsxTableWriter.h"
#include "platform/Database.h"
#include "store/BankList.h"
#include "store/BankQuestions.h"
#include "store/PictureFormat.h"
#include "store/QuestionRules.h"
#include "store/QuestionType.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tiku {

namespace {

QString answerText(const PlainQuestion &q)
{
    // True/false answers are stored as a digit: "1" is written as 对, and any other stored value as
    // 错.
    if (q.type == typeCode(QuestionType::TrueFalse))
        return q.answer == u"1" ? QStringLiteral("对") : QStringLiteral("错");
    return AnswerDigitsToLetters(q.answer);
}

} // namespace

std::variant<qint64, Failure> ExportBank(const QString &bankFile, const QString &code, const QString &xlsxPath)
{
    const auto refused = [&](const QString &why) { return Failure{FailureKind::Refused, xlsxPath, why}; };
    try {
        DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
        std::optional<BankIdentity> bank;
        // If several banks share the code, the last one listed is used.
        for (const BankIdentity &b : ListBanks(db))
            if (b.code == code)
                bank = b;
        if (!bank)
            return Failure{FailureKind::Refused, bankFile, QStringLiteral("没有代码为 %1 的题库").arg(code)};
        const QStringList chapters = BankChapters(db, code);
        const QFileInfo out(xlsxPath);
        // For out.xlsx the folder is 「out_图片」. It is created beside the workbook only when the
        // first question with a picture is met.
        const QString pictureFolder = out.completeBaseName() + QStringLiteral("_图片");
        // Excel allows at most 31 characters in a sheet name, so longer titles are cut.
        XlsxTableWriter sheet(xlsxPath, bank->title.left(31));
        sheet.row(kImportColumnNames);
        qint64 count = 0;
        QString problem;
        ForEachPlainQuestion(db, bank->table, [&](PlainQuestion &&q) {
            if (!problem.isEmpty())
                return;
            QString picture;
            if (!q.picture.isEmpty()) {
                // The suffix is judged from the picture's bytes, with png when it is not
                // recognised: question 12 is saved as <folder>/12.<suffix>, and that relative path
                // goes into the row.
                const QString suffix = PictureSuffix(q.picture);
                picture = QStringLiteral("%1/%2.%3")
                              .arg(pictureFolder)
                              .arg(q.id)
                              .arg(suffix.isEmpty() ? QStringLiteral("png") : suffix);
                QDir(out.absolutePath()).mkpath(pictureFolder);
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // a failed write leaves no partial picture.
                QSaveFile file(out.absoluteDir().filePath(picture));
                if (!file.open(QIODevice::WriteOnly) || file.write(q.picture) != q.picture.size() || !file.commit()) {
                    problem = QStringLiteral("无法写入图片文件 %1（%2）").arg(file.fileName(), file.errorString());
                    return;
                }
            }
            const auto type = questionTypeFromCode(q.type);
            // Option cells stay empty for self-assessed and true/false types, but all five are
            // still written so that later columns keep their place.
            const bool choice = type && !isSelfAssessed(*type) && *type != QuestionType::TrueFalse;
            QStringList cells{QString::number(q.id), type ? questionTypeName(*type) : QString::number(q.type),
                              chapters.value(q.chapter - 1, QString::number(q.chapter)), q.question};
            for (const QString &option : q.options)
                cells << (choice ? option : QString());
            cells << answerText(q) << q.explanation << q.point << picture;
            if (!sheet.row(cells))
                problem = QStringLiteral("试题 %1：%2").arg(q.id).arg(sheet.error());
            ++count;
        });
        if (!problem.isEmpty())
            return refused(problem);
        // The workbook is only complete after finish, so the count is returned only if finish
        // succeeds.
        if (!sheet.finish())
            return refused(sheet.error());
        return count;
    } catch (const DbError &e) {
        return e.failure();
    }
}

} // namespace tiku
