#include "bank/BankDatabase.h"

#include "bank/CsvFile.h"
#include "bank/PictureFile.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "errors/FailureWords.h"
#include "platform/Recordset.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace tiku::bank {

namespace {

const char *const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

QString temporaryPath(const QString &target)
{
    return target + QStringLiteral(".building");
}

void removeDatabaseFiles(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kJournalSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// The bank file, written as the source is read: one transaction, a prepared insert for each of the
// two question tables, binding UTF-8 texts itself (through the driver SQLite would convert every
// text from UTF-16, a good part of the time on a big bank).
class BankFileWriter : public SourceVisitor {
public:
    explicit BankFileWriter(const QString &path)
        : db_(path, DbConnection::Mode::CreateIfMissing, DbConnection::Journal::Unchanged),
          engine_(db_.engine()),
          alphabets_(BuildCodecAlphabets())
    {
        db_.transaction();
        db_.execute(schema::kCreateChapterTable);
        db_.execute(schema::kCreateBankListTable);
    }
    ~BankFileWriter() override
    {
        sqlite3_finalize(insertRow_);
        sqlite3_finalize(insertText_);
    }

    void bank(const SourceBank &bank) override
    {
        db_.execute(QStringLiteral("insert into tiku_banks(tbn, tablename, title) values(?,?,?)"),
                    {bank.code, bank.table, bank.title});
        for (const QString &chapter : bank.chapters)
            db_.execute(QStringLiteral("insert into zhang(zjh, tbn) values(?,?)"), {chapter, bank.code});
        for (const QString &sql : schema::createQuestionTable(bank.table))
            db_.execute(sql);
        // Built afterwards, each index would read the whole table back; kept up row by row they
        // stay small and in the cache.
        for (const QString &index : schema::createQuestionIndexes(bank.table))
            db_.execute(index);
        tables_ << bank.table;
        // Straight into the two tables under the view, without its triggers.
        insertRow_ = prepare(std::exchange(insertRow_, nullptr),
                             QStringLiteral("insert into %1(id, zh, th, tx, da) values(?,?,?,?,?)")
                                 .arg(schema::questionRows(bank.table)));
        insertText_ = prepare(std::exchange(insertText_, nullptr),
                              QStringLiteral("insert into %1(id, tm, A, B, C, D, E, jx, zsd, pic) "
                                             "values(?,?,?,?,?,?,?,?,?,?)")
                                  .arg(schema::questionTexts(bank.table)));
    }

    void question(SourceQuestion &&q, const QString &file, int line) override
    {
        const QString tm = EncodeQuestionText(q.question, alphabets_);
        const QString jx = q.explanation.isEmpty() ? QString() : EncodeExplanation(q.explanation, alphabets_);
        if (tm.isEmpty() || (jx.isEmpty() && !q.explanation.isEmpty()))
            throw SourceError(file, line, {}, QStringLiteral("试题 %1 的文字无法编码").arg(q.id));
        sqlite3_bind_int(insertRow_, 1, q.id);
        sqlite3_bind_int(insertRow_, 2, q.chapter);
        sqlite3_bind_int(insertRow_, 3, q.paper);
        sqlite3_bind_int(insertRow_, 4, q.type);
        const QByteArray answer = bindText(insertRow_, 5, q.answer);
        const int status = sqlite3_step(insertRow_);
        sqlite3_reset(insertRow_);
        if (status != SQLITE_DONE) {
            // id is the primary key, so the table finds a repeated id without a list of them all in memory.
            if ((status & 0xFF) == SQLITE_CONSTRAINT
                && db_.scalar(QStringLiteral("select count(*) from %1 where id=?")
                                  .arg(schema::questionRows(tables_.last())),
                              {q.id})
                           .toInt()
                       > 0)
                throw SourceError(file, line, QStringLiteral("id"), QStringLiteral("试题号 %1 重复").arg(q.id));
            throw BuildError(sqlite3_errmsg(engine_));
        }
        // Parameters 2 to 9 in order; a null text is stored as Null.
        const QString *texts[] = {&tm,           &q.options[0], &q.options[1], &q.options[2],
                                  &q.options[3], &q.options[4], &jx,           &q.point};
        QByteArray utf8[std::size(texts)];
        sqlite3_bind_int(insertText_, 1, q.id);
        for (int i = 0; i < int(std::size(texts)); ++i)
            utf8[i] = bindText(insertText_, i + 2, *texts[i]);
        if (q.picture.isEmpty())
            sqlite3_bind_null(insertText_, 10);
        else
            sqlite3_bind_blob(insertText_, 10, q.picture.constData(), int(q.picture.size()), SQLITE_STATIC);
        const int textStatus = sqlite3_step(insertText_);
        sqlite3_reset(insertText_);
        if (textStatus != SQLITE_DONE)
            throw BuildError(sqlite3_errmsg(engine_));
    }

    // Gives the planner its statistics, which choose among the indexes, and commits; the file is
    // then complete.
    void finish()
    {
        sqlite3_finalize(std::exchange(insertRow_, nullptr));
        sqlite3_finalize(std::exchange(insertText_, nullptr));
        for (const QString &table : tables_)
            db_.execute(QStringLiteral("analyze ") + schema::questionRows(table));
        db_.commit();
    }

private:
    // Finalizes `previous` (the statement of the bank before) and prepares `sql`.
    sqlite3_stmt *prepare(sqlite3_stmt *previous, const QString &sql)
    {
        sqlite3_finalize(previous);
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(engine_, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
            throw BuildError(sqlite3_errmsg(engine_));
        return statement;
    }
    // Binds `text` as UTF-8 (Null for a null text); the bytes returned must outlive the step.
    static QByteArray bindText(sqlite3_stmt *statement, int parameter, const QString &text)
    {
        if (text.isNull()) {
            sqlite3_bind_null(statement, parameter);
            return {};
        }
        QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, parameter, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        return utf8;
    }

    DbConnection db_;
    sqlite3 *engine_;
    sqlite3_stmt *insertRow_ = nullptr;
    sqlite3_stmt *insertText_ = nullptr;
    CodecAlphabets alphabets_;
    QStringList tables_;
};

// Hands the source on to a BankFileWriter on a thread of its own, so that reading and checking
// the source (this thread) overlaps with encoding and writing it, each about half of the work.
// Between them lie a few batches of questions, so memory stays flat. The writer takes the rows
// in file order, so the first problem it finds comes before the row the reader is at.
class BackgroundWriter : public SourceVisitor {
public:
    explicit BackgroundWriter(const QString &path) : thread_([this, path] { run(path); }) {}
    ~BackgroundWriter() override
    {
        if (thread_.joinable()) {
            try {
                finish(false);
            } catch (...) {
                // Already failing on another error.
            }
        }
    }
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    void settings(const SettingsRecord &r) override { settings_ = r; }

    void bank(const SourceBank &bank) override
    {
        flush();
        push([bank](BankFileWriter &w) { w.bank(bank); });
    }

    void question(SourceQuestion &&q, const QString &file, int line) override
    {
        batch_.push_back({std::move(q), file, line});
        if (batch_.size() == kBatch)
            flush();
    }

    // Lets the writer take every row handed on, then ends it, committing when `commit`. Throws
    // what the writer threw.
    void finish(bool commit)
    {
        {
            std::lock_guard lock(mutex_);
            if (!failure_) {
                if (!batch_.empty())
                    jobs_.push_back(takeBatch());
                jobs_.push_back({});
                commit_ = commit;
                jobAdded_.notify_one();
            }
        }
        if (thread_.joinable())
            thread_.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

    const SettingsRecord &settingsRecord() const { return settings_; }

private:
    struct Row {
        SourceQuestion question;
        QString file;
        int line;
    };
    using Job = std::function<void(BankFileWriter &)>; // empty: the end
    static constexpr size_t kBatch = 64, kQueued = 4;

    Job takeBatch()
    {
        return [rows = std::exchange(batch_, {})](BankFileWriter &w) mutable {
            for (Row &r : rows)
                w.question(std::move(r.question), r.file, r.line);
        };
    }

    void flush()
    {
        if (!batch_.empty())
            push(takeBatch());
    }

    void push(Job job)
    {
        std::unique_lock lock(mutex_);
        jobTaken_.wait(lock, [this] { return jobs_.size() < kQueued || failure_; });
        if (failure_) {
            lock.unlock();
            finish(false); // throws the writer's error
        }
        jobs_.push_back(std::move(job));
        jobAdded_.notify_one();
    }

    void run(const QString &path)
    {
        try {
            BankFileWriter writer(path);
            for (;;) {
                Job job;
                bool commit = false;
                {
                    std::unique_lock lock(mutex_);
                    jobAdded_.wait(lock, [this] { return !jobs_.empty(); });
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                    commit = commit_;
                    jobTaken_.notify_one();
                }
                if (!job) {
                    if (commit)
                        writer.finish();
                    return;
                }
                job(writer);
            }
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            jobTaken_.notify_one();
        }
    }

    SettingsRecord settings_;
    std::vector<Row> batch_;
    std::mutex mutex_;
    std::condition_variable jobAdded_, jobTaken_;
    std::deque<Job> jobs_;
    bool commit_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last, so that it starts when the rest is ready
};

void writeScoreFile(const SettingsRecord &settings, const QString &path)
{
    DbConnection db(path, DbConnection::Mode::CreateIfMissing, DbConnection::Journal::Unchanged);
    db.transaction();
    db.execute(schema::kCreateScoreTable);
    db.execute(schema::createSettingsTable());
    AppendSettingsRecord(db, settings);
    db.commit();
}

// Puts the finished file `from` in place of `to`. SQLite replays a -wal (and rolls back a
// -journal) onto whatever file next bears the name, so the old file's committed WAL frames
// are first checkpointed into it, then its journals are removed, and only then is the new
// file renamed over it: a kill at any moment leaves the old file whole or the new one without
// a journal. The new file is in rollback mode, so should the running program give the old file
// a fresh -wal just before the rename, the program discards it on opening (DiscardForeignJournal).
void replaceDatabaseFile(const QString &from, const QString &to)
{
    if (QFileInfo(to).isFile()) {
        try {
            DbConnection old(to, DbConnection::Mode::OpenExisting, DbConnection::Journal::Unchanged);
            old.scalar(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        } catch (const DbError &) {
            // A file SQLite cannot open has nothing to keep.
        }
    }
    for (const char *suffix : kJournalSuffixes) {
        const QString journal = to + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw BuildError(QStringLiteral("无法删除旧的日志文件 %1").arg(journal).toStdString());
    }
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    if (ec)
        throw BuildError(QStringLiteral("无法把 %1 改名为 %2：%3")
                             .arg(from, to, QString::fromStdString(ec.message()))
                             .toStdString());
}

// The data folder, made with any missing parents; what was made is removed again unless the
// build succeeds, so a failed build leaves no empty folder behind.
class DataFolder {
public:
    explicit DataFolder(const QString &path)
    {
        for (QString p = QDir(path).absolutePath(); !QFileInfo::exists(p); p = QFileInfo(p).path())
            created_ << p;
        if (!QDir().mkpath(path)) {
            removeCreated();
            throw BuildError(QStringLiteral("无法创建目录 %1").arg(path).toStdString());
        }
    }
    ~DataFolder()
    {
        if (!kept_)
            removeCreated();
    }
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;
    void keep() { kept_ = true; }

private:
    // Deepest first; rmdir leaves a folder that is not empty.
    void removeCreated()
    {
        for (const QString &p : created_)
            QDir().rmdir(p);
    }
    QStringList created_;
    bool kept_ = false;
};

QList<BankCount> build(const QString &dataDir, bool keepScores,
                       const std::function<QList<BankCount>(SourceVisitor &)> &read)
{
    DataFolder folder(dataDir);
    const QDir dir(dataDir);
    const QString bankPath = dir.filePath(schema::kBankFile);
    const QString scorePath = dir.filePath(schema::kScoreFile);
    const bool writeScores = !(keepScores && QFileInfo::exists(scorePath));
    const QString bankTemp = temporaryPath(bankPath), scoreTemp = temporaryPath(scorePath);
    const auto removeTemporaries = [&] {
        removeDatabaseFiles(bankTemp);
        removeDatabaseFiles(scoreTemp);
    };
    QList<BankCount> counts;
    try {
        removeTemporaries();
        SettingsRecord settings;
        {
            BackgroundWriter writer(bankTemp);
            try {
                counts = read(writer);
            } catch (...) {
                writer.finish(false); // throws instead what the writer found in an earlier row
                throw;
            }
            writer.finish(true);
            settings = writer.settingsRecord();
        }
        if (writeScores)
            writeScoreFile(settings, scoreTemp);
        replaceDatabaseFile(bankTemp, bankPath);
        if (writeScores)
            replaceDatabaseFile(scoreTemp, scorePath);
    } catch (const DbError &e) {
        removeTemporaries();
        throw BuildError(FailureWords(e.failure()).toStdString());
    } catch (...) {
        removeTemporaries();
        throw;
    }
    folder.keep();
    return counts;
}

} // namespace

QList<BankCount> BuildFromSource(const QString &sourceDir, const QString &dataDir, bool keepScores)
{
    return build(dataDir, keepScores, [&](SourceVisitor &visitor) { return ReadSource(sourceDir, visitor); });
}

void BuildDatabases(const Source &source, const QString &dataDir, bool keepScores)
{
    build(dataDir, keepScores, [&](SourceVisitor &visitor) {
        QList<BankCount> counts;
        visitor.settings(source.settings);
        for (const SourceBank &bank : source.banks) {
            visitor.bank(bank);
            for (SourceQuestion q : bank.questions)
                visitor.question(std::move(q), bank.folder, 0);
            counts << BankCount{bank.title, bank.table, bank.chapters.size(), qint64(bank.questions.size())};
        }
        return counts;
    });
}

Source ReadDatabases(const QString &dataDir)
{
    const QDir dir(dataDir);
    Source source;
    try {
        DbConnection scores(dir.filePath(schema::kScoreFile), DbConnection::Mode::ReadOnly);
        source.settings = ReadSettingsRecord(scores);
        DbConnection db(dir.filePath(schema::kBankFile), DbConnection::Mode::ReadOnly);
        const CodecAlphabets alphabets = BuildCodecAlphabets();
        for (const QVariantList &b :
             db.query(QStringLiteral("select tbn, tablename, title from tiku_banks order by rowid")).rows) {
            SourceBank bank;
            bank.code = b[0].toString();
            bank.table = b[1].toString();
            bank.title = b[2].toString();
            bank.folder = bank.code;
            for (const QVariantList &c :
                 db.query(QStringLiteral("select zjh from zhang where tbn=? order by rowid"), {bank.code}).rows)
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
        throw BuildError(FailureWords(e.failure()).toStdString());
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
        QJsonObject meta{{"code", bank.code},
                         {"table", bank.table},
                         {"title", bank.title},
                         {"chapters", QJsonArray::fromStringList(bank.chapters)}};
        writeFile(bankDir + QStringLiteral("/bank.json"), QJsonDocument(meta).toJson());
        QList<QStringList> rows{kQuestionCsvColumns};
        for (const SourceQuestion &q : bank.questions) {
            QString picture;
            if (!q.picture.isEmpty()) {
                picture = QStringLiteral("pictures/%1.%2").arg(q.id).arg(PictureExtension(q.picture));
                writeFile(bankDir + QLatin1Char('/') + picture, q.picture);
            }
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
        writeFile(bankDir + QStringLiteral("/questions.csv"), WriteCsv(rows));
    }
}

} // namespace tiku::bank
