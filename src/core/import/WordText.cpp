/*
 * Parses text copied from a Word document into ImportRecords with a line-by-line state machine.
 * Headings like 一、单项选择题 set the type, and lines starting 第…章 set the chapter, for the questions
 * after them. A numbered line starts a question, and option, answer, explanation and
 * knowledge-point lines fill its fields; lines with no marker continue the field last filled. Each
 * question is handed on when the next question or heading begins, and by ReadWordText's final
 * finish() at the end.
 */
#include "import/WordText.h"

#include "import/TextLines.h"

#include <QRegularExpression>

namespace tiku {

namespace {

const QRegularExpression kSection(QStringLiteral("^[一二三四五六七八九十]+\\s*[、.．]\\s*(.*)$"));
const QRegularExpression kSectionType(QStringLiteral("单项选择|单选|多项选择|多选|判断|计算|综合"));
const QRegularExpression kChapter(QStringLiteral("^第[一二三四五六七八九十百零〇0-9]+章"));
// Group 1 holds the number of 12. or 12、, group 2 the number of (12) or （12）, group 3 the rest of
// the line.
const QRegularExpression kNumbered(QStringLiteral("^(?:(\\d+)\\s*[.、．]|[（(](\\d+)[）)])\\s*(.*)$"));
// A letter counts only at line start or after whitespace, so the A of DNA. is not taken as an
// option mark.
const QRegularExpression kOption(QStringLiteral("(?:^|\\s)([A-Ea-eＡ-Ｅ])\\s*[.、．:：]"));
const QRegularExpression kAnswer(QStringLiteral("^(?:【(?:正确|参考)?答案】|(?:正确|参考)?答案\\s*[:：])\\s*(.*)$"));
const QRegularExpression kExplanation(QStringLiteral("^(?:【(?:答案)?解析】|(?:答案)?解析\\s*[:：])\\s*(.*)$"));
const QRegularExpression kPoint(QStringLiteral("^(?:【知识点】|知识点\\s*[:：])\\s*(.*)$"));

void appendLine(QString &to, const QString &line)
{
    if (!to.isEmpty())
        to += u'\n';
    to += line;
}

// Whether `line` is a section heading naming a question type (which then is `type`).
bool isSectionHeading(const QString &line, QString *type)
{
    const auto m = kSection.match(line.trimmed());
    if (!m.hasMatch())
        return false;
    // A heading naming no type, such as 二、说明, is not a section and falls through to the later
    // checks; for 一、单项选择题 the type becomes 单项选择.
    const auto t = kSectionType.match(m.captured(1));
    if (!t.hasMatch())
        return false;
    *type = t.captured(0);
    return true;
}

class Parser {
public:
    explicit Parser(const std::function<void(const ImportRecord &)> &onRecord) : onRecord_(onRecord) {}

    void line(const QString &raw, int number)
    {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            return;
        QString type;
        if (isSectionHeading(text, &type)) {
            // The pending question is finished first so it keeps the old type; lastNumber_ resets
            // so the section's question 1 counts as next.
            finish();
            type_ = type;
            lastNumber_ = 0;
            return;
        }
        // Inside an explanation, a line starting 第…章 is kept as explanation text.
        if (kChapter.match(text).hasMatch() && state_ != State::Explanation) {
            finish();
            chapter_ = text;
            lastNumber_ = 0;
            return;
        }
        if (const auto m = kNumbered.match(text); m.hasMatch() && startsQuestion(m)) {
            finish();
            lastNumber_ = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
            record_ = ImportRecord{};
            record_.line = number;
            record_.type = type_;
            record_.chapter = chapter_;
            record_.question = m.captured(3);
            state_ = State::Question;
            return;
        }
        if (state_ == State::None)
            return; // a title or a note before the first question
        if (const auto m = kAnswer.match(text); m.hasMatch()) {
            answer(m.captured(1));
            return;
        }
        if (const auto m = kExplanation.match(text); m.hasMatch()) {
            record_.explanation = m.captured(1);
            state_ = State::Explanation;
            return;
        }
        if (const auto m = kPoint.match(text); m.hasMatch()) {
            record_.point = m.captured(1);
            state_ = State::Point;
            return;
        }
        // Options are recognised only after the stem or other options; later, a line like A. …
        // continues the answer, explanation or point.
        if ((state_ == State::Question || state_ == State::Options) && options(text))
            return;
        switch (state_) {
        case State::Question:
            appendLine(record_.question, text);
            break;
        case State::Options:
            // Continues the option named last, e.g. B after a line A. 甲 B. 乙.
            appendLine(record_.options[lastOption_], text);
            break;
        case State::Answer:
            appendLine(record_.answer, text);
            break;
        case State::Explanation:
            appendLine(record_.explanation, text);
            break;
        case State::Point:
            appendLine(record_.point, text);
            break;
        case State::None:
            break;
        }
    }

    void finish()
    {
        // Nothing is emitted before the first question, so headings alone yield no record.
        if (state_ != State::None)
            onRecord_(record_);
        state_ = State::None;
    }

private:
    enum class State { None, Question, Options, Answer, Explanation, Point };

    // Inside an explanation numbered steps are common: only the next number starts a question.
    bool startsQuestion(const QRegularExpressionMatch &m) const
    {
        // After question 4, explanation steps 1. and 2. stay text while 5. starts question 5; in
        // the stem or options any number starts one.
        if (state_ != State::Explanation && state_ != State::Answer && state_ != State::Point)
            return true;
        const int n = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
        return n == lastNumber_ + 1;
    }

    // "答案：B 解析：…" on one line.
    void answer(const QString &rest)
    {
        static const QRegularExpression inlineExplanation(
            QStringLiteral("\\s*(?:【(?:答案)?解析】|(?:答案)?解析\\s*[:：])"));
        const auto m = inlineExplanation.match(rest);
        if (m.hasMatch()) {
            // 答案：B 解析：因为… gives answer B and explanation 因为…, and later lines go to the
            // explanation.
            record_.answer = rest.left(m.capturedStart()).trimmed();
            record_.explanation = rest.mid(m.capturedEnd()).trimmed();
            state_ = State::Explanation;
        } else {
            record_.answer = rest;
            state_ = State::Answer;
        }
    }

    // A line of one or more options "A. …  B. …"; false when it starts with none.
    bool options(const QString &text)
    {
        QList<QRegularExpressionMatch> marks;
        for (auto it = kOption.globalMatch(text); it.hasNext();)
            marks << it.next();
        // The line must begin with a mark, so a stem line with an inline A. is not split.
        if (marks.isEmpty() || marks.first().capturedStart() != 0)
            return false;
        for (qsizetype i = 0; i < marks.size(); ++i) {
            // NFKC and uppercasing map ａ, Ａ and a alike to A, giving index 0 to 4.
            const QChar letter = marks[i].captured(1).normalized(QString::NormalizationForm_KC).toUpper().at(0);
            const qsizetype end = i + 1 < marks.size() ? marks[i + 1].capturedStart() : text.size();
            lastOption_ = letter.unicode() - u'A';
            // Each option runs to the next mark: A. 甲  B. 乙 fills A with 甲 and B with 乙.
            record_.options[lastOption_] = text.mid(marks[i].capturedEnd(), end - marks[i].capturedEnd()).trimmed();
        }
        state_ = State::Options;
        return true;
    }

    const std::function<void(const ImportRecord &)> &onRecord_;
    ImportRecord record_;
    State state_ = State::None;
    QString type_, chapter_;
    int lastNumber_ = 0;
    int lastOption_ = 0;
};

} // namespace

void ReadWordText(const QString &path, const std::function<void(const ImportRecord &)> &onRecord)
{
    Parser parser(onRecord);
    ReadTextLines(path, [&](const QString &line, int number) { parser.line(line, number); });
    // Emits the last question, which no later line finishes.
    parser.finish();
}

} // namespace tiku
