/*
 * Inserts questions into a bank's rows and texts tables through two statements that are prepared
 * once per writer and reused for each question. EncodeQuestion scrambles the question and
 * explanation and turns the other texts into UTF-8, keeping a null text apart from an empty one.
 * write binds those bytes without copying, steps the row insert before the text insert, and resets
 * each. A repeated id or a text the codec rejected returns a WriteProblem; any other engine
 * failure throws DbError.
 */
#include "store/QuestionWriter.h"

#include "platform/Database.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"

#include <iterator>
#include <sqlite3.h>

namespace tiku {

namespace {

const CodecAlphabets &alphabets()
{
    // Built once, on first use, and shared by every later encoding call, including calls made on a
    // reading thread.
    static const CodecAlphabets a = BuildCodecAlphabets();
    return a;
}

[[noreturn]] void fail(sqlite3 *engine, const QString &table)
{
    // Reports the engine's latest message against this table.
    throw DbError(Failure{FailureKind::Other, table, QString::fromUtf8(sqlite3_errmsg(engine))});
}

// Binds `text` (Null for a null text); the bytes must outlive the step.
void bindText(sqlite3_stmt *statement, int parameter, const QByteArray &text)
{
    if (text.isNull())
        sqlite3_bind_null(statement, parameter);
    else
        sqlite3_bind_text(statement, parameter, text.constData(), int(text.size()), SQLITE_STATIC);
}

// Null for a null text, as it is stored; an empty text is not null.
QByteArray utf8(const QString &text)
{
    if (text.isNull())
        return {};
    QByteArray bytes = text.toUtf8();
    // An empty non-null text can convert to a null array, so it is made empty here to bind as an
    // empty text rather than Null.
    return bytes.isNull() ? QByteArray("") : bytes;
}

} // namespace

QuestionWriter::QuestionWriter(DbConnection &db, const QString &table) : db_(db), table_(table), engine_(db.engine())
{
    insertRow_ = prepare(QStringLiteral("insert into %1(id, zh, th, tx, da, bz, selnum, rightnum) "
                                        "values(?,?,?,?,?,?,?,?)")
                             .arg(schema::questionRows(table)));
    insertText_ = prepare(QStringLiteral("insert into %1(id, tm, A, B, C, D, E, jx, zsd, pic) "
                                         "values(?,?,?,?,?,?,?,?,?,?)")
                              .arg(schema::questionTexts(table)));
}

QuestionWriter::~QuestionWriter()
{
    sqlite3_finalize(insertRow_);
    sqlite3_finalize(insertText_);
}

sqlite3_stmt *QuestionWriter::prepare(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(engine_, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
        // This is reached from the constructor, where a throw skips the destructor, so the
        // statement prepared first is finalized here. While that statement is still null, this
        // call does nothing.
        sqlite3_finalize(insertRow_);
        fail(engine_, table_);
    }
    return statement;
}

EncodedQuestion EncodeQuestion(const PlainQuestion &q)
{
    EncodedQuestion e{.id = q.id,
                      .chapter = q.chapter,
                      .paper = q.paper,
                      .type = q.type,
                      .answer = utf8(q.answer),
                      .question = EncodeQuestionTextUtf8(q.question, alphabets()),
                      .explanation = {},
                      .hasExplanation = !q.explanation.isEmpty(),
                      .options = {},
                      .point = utf8(q.point),
                      .picture = q.picture};
    // Encoded only when present, so an empty explanation with hasExplanation set means the codec
    // failed.
    if (e.hasExplanation)
        e.explanation = EncodeExplanationUtf8(q.explanation, alphabets());
    for (size_t i = 0; i < std::size(q.options); ++i)
        e.options[i] = utf8(q.options[i]);
    return e;
}

std::optional<WriteProblem> QuestionWriter::write(const PlainQuestion &q, const QuestionHistory &history)
{
    return write(EncodeQuestion(q), history);
}

std::optional<WriteProblem> QuestionWriter::write(const EncodedQuestion &q, const QuestionHistory &history)
{
    if (q.question.isEmpty() || (q.hasExplanation && q.explanation.isEmpty()))
        return WriteProblem{{}, QStringLiteral("试题 %1 的文字无法编码").arg(q.id)};
    sqlite3_bind_int(insertRow_, 1, q.id);
    sqlite3_bind_int(insertRow_, 2, q.chapter);
    sqlite3_bind_int(insertRow_, 3, q.paper);
    sqlite3_bind_int(insertRow_, 4, q.type);
    bindText(insertRow_, 5, q.answer);
    sqlite3_bind_int(insertRow_, 6, history.marked ? 1 : 0);
    sqlite3_bind_double(insertRow_, 7, history.selnum);
    sqlite3_bind_double(insertRow_, 8, history.rightnum);
    const int status = sqlite3_step(insertRow_);
    // Reset at once so that the statement can run again whatever the outcome; the bindings stay
    // until they are rebound.
    sqlite3_reset(insertRow_);
    // Extended result codes are masked to their primary code. A constraint failure counts as a
    // repeated id only when a row with this id already exists; otherwise it throws.
    if (status != SQLITE_DONE) {
        // id is the primary key, so the table finds a repeated id without a list of them all in memory.
        if ((status & 0xFF) == SQLITE_CONSTRAINT
            && db_.scalar(QStringLiteral("select count(*) from %1 where id=?").arg(schema::questionRows(table_)),
                          {q.id})
                       .toInt()
                   > 0)
            return WriteProblem{QStringLiteral("id"), QStringLiteral("试题号 %1 重复").arg(q.id)};
        fail(engine_, table_);
    }
    sqlite3_bind_int(insertText_, 1, q.id);
    sqlite3_bind_text(insertText_, 2, q.question.constData(), int(q.question.size()), SQLITE_STATIC);
    // Parameters 3 to 7: the options.
    for (int i = 0; i < 5; ++i)
        bindText(insertText_, 3 + i, q.options[i]);
    // No explanation and an empty picture are both stored as Null.
    if (q.explanation.isEmpty())
        sqlite3_bind_null(insertText_, 8);
    else
        sqlite3_bind_text(insertText_, 8, q.explanation.constData(), int(q.explanation.size()), SQLITE_STATIC);
    bindText(insertText_, 9, q.point);
    if (q.picture.isEmpty())
        sqlite3_bind_null(insertText_, 10);
    else
        sqlite3_bind_blob(insertText_, 10, q.picture.constData(), int(q.picture.size()), SQLITE_STATIC);
    // Runs after the row insert has succeeded, so a failure here throws with that row already
    // written.
    const int textStatus = sqlite3_step(insertText_);
    sqlite3_reset(insertText_);
    if (textStatus != SQLITE_DONE)
        fail(engine_, table_);
    return std::nullopt;
}

} // namespace tiku
