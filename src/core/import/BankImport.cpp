#include "import/BankImport.h"

#include "import/ImportFile.h"
#include "import/InputError.h"
#include "platform/Database.h"
#include "platform/WorkerThread.h"
#include "store/BankList.h"
#include "store/BankQuestions.h"
#include "store/QuestionRules.h"
#include "store/QuestionType.h"
#include "store/QuestionWriter.h"
#include "store/Schema.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <utility>
#include <sqlite3.h>

namespace tiku {

namespace {

Failure refusal(const QString &where, const QString &why)
{
    return Failure{FailureKind::Refused, where, why};
}

std::optional<Failure> requestProblem(const ImportRequest &r)
{
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plainCode.match(r.code).hasMatch())
        return refusal({}, QStringLiteral("题库代码“%1”只能由英文字母和数字组成").arg(r.code));
    if (r.title.trimmed().isEmpty())
        return refusal({}, QStringLiteral("题库名称不能为空"));
    for (const QString &text : {r.title, r.subject})
        if (const QString problem = CodePage936Problem(text); !problem.isEmpty())
            return refusal({}, QStringLiteral("“%1”：%2").arg(text, problem));
    return std::nullopt;
}

// Questions handed to the writer at a time.
constexpr size_t kBatch = 64;

// Gets each question that passes, last: it may take the question away.
using GoodQuestion = std::function<void(PlainQuestion &, const ImportChecker &)>;

// One pass over the file: every question checked, counted and handed to `onGood` when it passes.
ImportPreview readFile(const ImportRequest &request, const GoodQuestion &onGood)
{
    ImportPreview preview;
    std::optional<ImportChecker> checker;
    const QString folder = QFileInfo(request.path).absolutePath();
    ReadImportFile(
        request.path, request.sheet, [&](bool numbered) { checker.emplace(folder, numbered, request.title.trimmed()); },
        [&](const ImportRecord &record) {
            auto checked = checker->check(record);
            if (auto *problem = std::get_if<ImportProblem>(&checked)) {
                preview.problems << *problem;
                return;
            }
            PlainQuestion &q = std::get<PlainQuestion>(checked);
            while (preview.chapters.size() < checker->chapters().size())
                preview.chapters << ChapterCount{checker->chapters()[preview.chapters.size()], {}};
            ++preview.chapters[q.chapter - 1].byType[size_t(*typeIndex(q.type))];
            ++preview.questions;
            if (preview.first.size() < size_t(kPreviewQuestions))
                preview.first.push_back(q);
            onGood(q, *checker);
        });
    if (preview.questions == 0)
        throw InputError(request.path, 0, {}, QStringLiteral("文件中没有可以导入的试题"));
    return preview;
}

// The answer history of the bank being replaced, by id and by the digest of stem and options,
// in a temporary table of the connection.
class EarlierHistory {
public:
    EarlierHistory(DbConnection &db, const QString &table) : db_(db)
    {
        db.execute(QStringLiteral("create temp table import_history(id integer primary key, digest integer, "
                                  "selnum real, rightnum real, bz integer)"));
        db.execute(QStringLiteral("insert into temp.import_history(id, selnum, rightnum, bz) "
                                  "select id, selnum, rightnum, bz from %1")
                       .arg(table));
        ForEachPlainQuestion(db, table, [&](PlainQuestion &&q) {
            db.executePrepared(QStringLiteral("update temp.import_history set digest=? where id=?"),
                               {ImportChecker::contentDigest(q), q.id});
        });
        db.execute(QStringLiteral("create index temp.import_history_digest on import_history(digest)"));
        count_ = db.scalar(QStringLiteral("select count(*) from temp.import_history")).toLongLong();
    }
    ~EarlierHistory()
    {
        sqlite3_finalize(byId_);
        sqlite3_finalize(byDigest_);
    }
    EarlierHistory(const EarlierHistory &) = delete;
    EarlierHistory &operator=(const EarlierHistory &) = delete;

    // What a question is known by across imports: its id when the file numbers its questions.
    static qint64 keyOf(const PlainQuestion &q, bool numbered)
    {
        return numbered ? q.id : ImportChecker::contentDigest(q);
    }

    std::optional<QuestionHistory> find(qint64 key, bool numbered)
    {
        sqlite3_stmt *&statement = numbered ? byId_ : byDigest_;
        if (!statement) {
            const QByteArray sql = numbered
                                       ? "select selnum, rightnum, bz from temp.import_history where id=?"
                                       : "select selnum, rightnum, bz from temp.import_history where digest=? limit 1";
            if (sqlite3_prepare_v2(db_.engine(), sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
                throw DbError(Failure{FailureKind::Other, {}, QString::fromUtf8(sqlite3_errmsg(db_.engine()))});
        }
        sqlite3_bind_int64(statement, 1, key);
        std::optional<QuestionHistory> found;
        if (sqlite3_step(statement) == SQLITE_ROW)
            found = QuestionHistory{sqlite3_column_double(statement, 0), sqlite3_column_double(statement, 1),
                                    sqlite3_column_int(statement, 2) != 0};
        sqlite3_reset(statement);
        return found;
    }
    qint64 count() const { return count_; }

private:
    DbConnection &db_;
    sqlite3_stmt *byId_ = nullptr;
    sqlite3_stmt *byDigest_ = nullptr;
    qint64 count_ = 0;
};

// Within the transaction: the bank written, the earlier one of the same code replaced.
ImportResult writeBank(DbConnection &db, const ImportRequest &request)
{
    EnsureBankList(db);
    ImportResult result;
    std::optional<BankIdentity> earlier;
    for (const BankIdentity &b : ListBanks(db))
        if (b.code == request.code)
            earlier = b;
    const BankIdentity info{request.code, earlier ? earlier->table : ImportTableName(request.code),
                            request.title.trimmed(), request.subject.trimmed()};
    if (!earlier) {
        if (const QString problem = TableNameProblem(info.table); !problem.isEmpty())
            throw InputError({}, 0, {}, QStringLiteral("题库代码 %1 不能用作表名：%2").arg(request.code, problem));
        if (db.hasTable(info.table))
            throw InputError({}, 0, {}, QStringLiteral("表名 %1 已被另一个题库占用，请换一个题库代码").arg(info.table));
    }
    std::unique_ptr<EarlierHistory> history;
    QVariant place;
    if (earlier) {
        history = std::make_unique<EarlierHistory>(db, earlier->table);
        place = db.scalar(QStringLiteral("select rowid from tiku_banks where tbn=?"), {earlier->code});
        DropBank(db, *earlier);
    }
    // The indexes are built from the finished rows: measured, that costs less than keeping them
    // up row by row while the texts' pages stream through the cache.
    AddBank(db, info, BankIndexes::AfterRows);
    // An updated bank keeps its place in the list.
    if (earlier)
        db.execute(QStringLiteral("update tiku_banks set rowid=? where tbn=?"), {place, info.code});
    QStringList chapters;
    {
        // This thread reads and checks the file while the worker inserts: the connection is the
        // worker's alone until it has finished. Encoding takes about as long as the inserts: the
        // worker encodes too, unless it lags behind, when this thread encodes a batch instead of
        // waiting to hand it on; so the work is shared whichever side has more of its own (a
        // workbook's XML, or a CSV's inserts).
        struct Pending {
            PlainQuestion plain;
            std::optional<EncodedQuestion> encoded;
            qint64 historyKey;
        };
        QuestionWriter writer(db, info.table);
        std::vector<Pending> batch;
        bool numbered = false;
        WorkerThread worker;
        const auto flush = [&] {
            if (worker.full())
                for (Pending &p : batch)
                    p.encoded = EncodeQuestion(p.plain);
            worker.push([&, rows = std::exchange(batch, {}), numbered] {
                for (const Pending &p : rows) {
                    std::optional<QuestionHistory> kept;
                    if (history && (kept = history->find(p.historyKey, numbered)))
                        ++result.keptHistory;
                    const QuestionHistory h = kept.value_or(QuestionHistory{});
                    if (const auto problem = p.encoded ? writer.write(*p.encoded, h) : writer.write(p.plain, h))
                        throw InputError(request.path, 0, {}, problem->message);
                }
            });
        };
        result.imported = readFile(request, [&](PlainQuestion &q, const ImportChecker &checker) {
            numbered = checker.numbered();
            chapters = checker.chapters();
            const qint64 key = history ? EarlierHistory::keyOf(q, numbered) : 0;
            batch.push_back({std::move(q), std::nullopt, key});
            if (batch.size() == kBatch)
                flush();
        });
        if (!batch.empty())
            flush();
        worker.finish();
    }
    AddBankIndexes(db, info.table);
    AddChapters(db, info.code, chapters);
    db.execute(QStringLiteral("analyze ") + schema::questionRows(info.table));
    result.table = info.table;
    result.updated = earlier.has_value();
    if (history)
        result.removed = history->count() - result.keptHistory;
    return result;
}

} // namespace

QString ImportTableName(const QString &code)
{
    return code + QStringLiteral("tk");
}

std::variant<ImportPreview, Failure> PreviewImport(const ImportRequest &request)
{
    if (auto problem = requestProblem(request))
        return *problem;
    try {
        return readFile(request, [](PlainQuestion &, const ImportChecker &) {});
    } catch (const InputError &e) {
        return refusal(e.where(), e.message());
    }
}

std::variant<ImportResult, Failure> ImportBank(const ImportRequest &request, const QString &bankFile)
{
    if (auto problem = requestProblem(request))
        return *problem;
    try {
        DbConnection db(bankFile, DbConnection::Mode::OpenExisting, DbConnection::Journal::Unchanged);
        // Room for the indexes of a big file's questions, which would otherwise be written out and
        // read back again and again; the size is fixed, not growing with the file.
        db.execute(QStringLiteral("pragma cache_size=-16000"));
        return db.inTransaction([&] {
            ImportResult result = writeBank(db, request);
            db.execute(QStringLiteral("drop table if exists temp.import_history"));
            return result;
        });
    } catch (const InputError &e) {
        return refusal(e.where(), e.message());
    } catch (const DbError &e) {
        return e.failure();
    }
}

} // namespace tiku
