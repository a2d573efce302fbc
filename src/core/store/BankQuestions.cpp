#include "store/BankQuestions.h"

#include "platform/Database.h"
#include "platform/Recordset.h"
#include "store/FieldCodec.h"

namespace tiku {

QStringList BankChapters(DbConnection &bank, const QString &code)
{
    QStringList chapters;
    for (const QVariantList &c :
         bank.query(QStringLiteral("select zjh from zhang where tbn=? order by rowid"), {code}).rows)
        chapters << c[0].toString();
    return chapters;
}

void ForEachPlainQuestion(DbConnection &bank, const QString &table,
                          const std::function<void(PlainQuestion &&)> &onQuestion)
{
    const CodecAlphabets alphabets = BuildCodecAlphabets();
    Recordset rs(bank, table, QStringLiteral(" order by id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PlainQuestion q;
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
        onQuestion(std::move(q));
    }
}

} // namespace tiku
