#include "export/SelectionPdf.h"

#include "export/CasePicture.h"
#include "export/DocumentsAhead.h"
#include "export/FreedMemoryKept.h"
#include "export/PdfFlow.h"
#include "export/SelectionQuestions.h"
#include "practice/PracticeRules.h"

#include <QTextDocument>

namespace tiku {

namespace {

QString html(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QString paragraph(const QString &text, const QString &style = {})
{
    return QStringLiteral("<p style='margin-top:3px; margin-bottom:3px; %1'>%2</p>").arg(style, text);
}

QString number(const QuestionRecord &q)
{
    return QStringLiteral("<b>%1、</b>").arg(q.position);
}

// The history as the boards show it, with the mistakes inside the brackets and the mark after them.
QString historyLine(const QuestionRecord &q)
{
    QString statistics = StatisticsText(q.id, q.selnum, q.rightnum);
    if (const int wrong = q.selnum - q.rightnum; wrong > 0)
        statistics.insert(statistics.size() - 1, QStringLiteral("，做错%1次").arg(wrong));
    QString line = questionTypeName(*q.type) + statistics;
    if (q.marked)
        line += QStringLiteral("  ★ 已标记");
    return line;
}

// The question as set: history, text, options (self-assessment is no option on paper) and picture.
QString questionHtml(const QuestionRecord &q, const QString &pictureName, const QSize &pictureSize)
{
    QString body = paragraph(html(historyLine(q)), QStringLiteral("color:#555555; font-size:9pt;"));
    body += paragraph(number(q) + html(q.text));
    if (!isSelfAssessed(*q.type))
        for (const QString &line : q.answerLines())
            body += paragraph(html(line), QStringLiteral("margin-left:18px;"));
    if (!pictureSize.isEmpty())
        body += QStringLiteral("<p><img src='%1' width='%2' height='%3'/></p>")
                    .arg(pictureName)
                    .arg(pictureSize.width())
                    .arg(pictureSize.height());
    return body;
}

// The answer, the explanation and the knowledge point; numbered when apart from the question.
QString answerHtml(const QuestionRecord &q, bool numbered)
{
    QString body;
    QString lead = numbered ? number(q) : QString();
    if (!isSelfAssessed(*q.type)) {
        body += paragraph(lead + html(CorrectAnswerText(q.key).trimmed()),
                          QStringLiteral("color:#c00000; font-weight:bold;"));
        lead.clear();
    }
    if (!q.explanation.isEmpty() || !lead.isEmpty())
        body += paragraph(lead + QStringLiteral("<b>解析：</b>") + html(q.explanation));
    if (!q.point.isEmpty())
        body += paragraph(QStringLiteral("<b>知识点：</b>") + html(q.point), QStringLiteral("color:#004080;"));
    return body;
}

// The question with its picture, and its answer when `withAnswer`, under `heading`. The picture
// is fitted into `room`, never enlarged.
std::unique_ptr<QTextDocument> questionDocument(const SelectedQuestion &selected, const QString &heading,
                                                bool withAnswer, const QSizeF &room, const QFont &font)
{
    const QuestionRecord &q = selected.record;
    QImage picture;
    if (!selected.picture.isEmpty() && picture.loadFromData(selected.picture))
        picture = PictureForPrint(picture, isSelfAssessed(*q.type));
    const QString name = QStringLiteral("picture:%1").arg(q.id);
    QSizeF shown = picture.size();
    if (shown.width() > room.width() || shown.height() > room.height())
        shown.scale(room, Qt::KeepAspectRatio);
    QString body = heading + questionHtml(q, name, shown.toSize());
    if (withAnswer)
        body += answerHtml(q, false);
    return PdfLayout::text(body, font, picture, QUrl(name));
}

enum class Part { Questions, QuestionsWithAnswers, Answers };

// Pictures are decoded, the HTML read and laid out on a second thread, a few questions ahead of the painter.
constexpr int kAhead = 4;

class SelectionWriter {
public:
    SelectionWriter(QIODevice &out, const PdfTitlePage &title, const QStringList &captions)
        : flow_(out, title.heading, title.footer), captions_(captions)
    {
        QString body = QStringLiteral("<div style='margin-top:220px' align='center'>")
                       + paragraph(html(title.heading), QStringLiteral("font-size:30pt; font-weight:bold;"))
                       + QStringLiteral("</div><div style='margin-top:40px' align='center'>");
        for (const QString &line : title.lines)
            body += paragraph(html(line), QStringLiteral("font-size:13pt;"));
        body += QStringLiteral("</div>");
        flow_.place(*flow_.document(body, &flow_.headingFont()));
        flow_.newPage();
    }

    // Starts a part of its own on a new page, under `heading`.
    void startPart(const QString &heading)
    {
        flow_.newPage();
        flow_.place(*flow_.document(paragraph(html(heading), QStringLiteral("font-size:18pt; font-weight:bold;")),
                                    &flow_.headingFont()));
        chapter_ = -1;
    }

    int pending() const { return ahead_.pending(); }

    // Has `selected` laid out for `part`; placeNext() puts it on the page in its turn.
    void give(SelectedQuestion selected, Part part)
    {
        if (!selected.record.type) {
            ahead_.give([] { return nullptr; });
            return;
        }
        const QString heading = chapterHeadingIfNew(selected.record);
        const QFont font = flow_.layout().bodyFont();
        if (part == Part::Answers) {
            ahead_.give([selected = std::move(selected), heading, font] {
                return PdfLayout::text(heading + answerHtml(selected.record, true), font);
            });
            return;
        }
        const QSizeF room(flow_.width(), flow_.pageHeight() * 0.95);
        ahead_.give([selected = std::move(selected), heading, room, part, font] {
            return questionDocument(selected, heading, part == Part::QuestionsWithAnswers, room, font);
        });
    }

    void placeNext()
    {
        if (const std::unique_ptr<QTextDocument> doc = ahead_.take())
            flow_.place(*doc);
    }

    void finish() { flow_.finish(); }

private:
    // A chapter's heading stands in the document of its first question, so the two stay together.
    QString chapterHeadingIfNew(const QuestionRecord &q)
    {
        if (q.chapter == chapter_)
            return {};
        chapter_ = q.chapter;
        const QString caption = captions_.value(q.chapter, QStringLiteral("第%1章").arg(q.chapter));
        return paragraph(html(caption), QStringLiteral("font-family:\"%1\"; font-size:16pt; font-weight:bold;")
                                            .arg(flow_.headingFont().families().join(QStringLiteral("\",\""))))
               + QStringLiteral("<hr/>");
    }

    // Lays the texts out in its thread's font engines: it stops only once the PDF is finished.
    DocumentsAhead ahead_;
    PdfFlow flow_;
    QStringList captions_;
    int chapter_ = -1;
};

// Every question of `questions` from the first, as `part`; false when `progress` cancels.
bool writePart(SelectionWriter &writer, SelectionQuestions &questions, Part part, int &done, int total,
               const std::function<bool(int, int)> &progress)
{
    while (!questions.atEnd() || writer.pending() > 0) {
        while (!questions.atEnd() && writer.pending() < kAhead)
            writer.give(questions.next(), part);
        writer.placeNext();
        if (!progress(++done, total))
            return false;
    }
    return true;
}

} // namespace

bool WriteSelectionPdf(QIODevice &out, SelectionQuestions &questions, const PdfTitlePage &title,
                       const QStringList &chapterCaptions, AnswerPlacement answers,
                       const std::function<bool(int, int)> &progress)
{
    const FreedMemoryKept kept;
    SelectionWriter writer(out, title, chapterCaptions);
    const bool apart = answers == AnswerPlacement::AtTheEnd;
    const int total = questions.count() * (apart ? 2 : 1);
    int done = 0;
    if (!writePart(writer, questions, apart ? Part::Questions : Part::QuestionsWithAnswers, done, total, progress))
        return false;
    if (apart) {
        writer.startPart(QStringLiteral("参考答案与解析"));
        questions.restart();
        if (!writePart(writer, questions, Part::Answers, done, total, progress))
            return false;
    }
    writer.finish();
    return true;
}

} // namespace tiku
