#pragma once
// Everything the screens hand to each other. One object, owned by the application
// and given to every screen by reference; screens pass nothing else between them.
//
// Counts and positions are plain ints: a bank or session may hold more than
// 32767 questions, which a 16-bit counter could not count.

#include "banks/BankIdentity.h"
#include "memory/StudyPlan.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "session/Clock.h"
#include "session/RandomSource.h"
#include "store/ColorScheme.h"
#include "store/FieldCodec.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace tiku {

struct SessionState {
    // The program's folder, the one holding data/.
    QString ProgramDir;

    // Where the time and the random draws come from; tests put their own in.
    const tiku::Clock *Clock = &SystemClock();
    RandomSource Random;

    // Database handles.
    std::unique_ptr<DbConnection> BankConn;
    std::unique_ptr<DbConnection> ScoreConn;
    std::unique_ptr<Recordset> QuestionRs;

    // The bank and the selection.
    // The bank the user chose on the main menu, and every bank of the bank file.
    BankIdentity Bank;
    QList<BankIdentity> Banks;
    // The exam day and desired retention kept for `Bank`.
    StudyPlan Plan;
    QString SessionTitle;
    QString SessionMode;
    bool IsFullExam = false;
    QString ChapterLabel;
    QString ChapterFilter;
    QString HistoryFilter;
    // What a practice orders its questions by before type and id ("" for type and id alone).
    QString PracticeOrder;
    // Five-element members are indexed by type: single, multiple, true/false, calculation, comprehensive.
    std::array<int, 5> BankTypeCount{};
    std::array<int, 5> PlanCount{};
    int TotalPlanned = 0;

    // Exam settings and scoring.
    std::array<float, 5> TypePoints{};
    float JudgePenalty = 0;
    int ExamMinutes = 0;
    int SubmitAfterMinutes = 0;

    // The running session. AnswerKey and UserAnswer hold session position p at index p - 1.
    int QuestionCount = 0;
    QStringList AnswerKey;
    QStringList UserAnswer;
    int CurrentPos = 0;
    int AnsweredCount = 0;
    int PracticeRightCount = 0;
    int PracticeAnsweredCount = 0;
    bool AnsweredBefore = false;
    float ScoreValue = 0;
    float CorrectedValue = 0;
    QString TimeUsedText;
    bool TestSubmitted = false;
    bool UsePictureBoard = false;

    // Program-wide values.
    QString AppTitle;
    QString MachineName;
    QString SoftTitle;
    QString ShopLink;
    QString ContactLink;
    QString SpaceLink;
    QString ContactLine;
    tiku::ColorScheme ColorScheme;
    QString CodecAlphabet1;
    QString CodecAlphabet2;

    CodecAlphabets codecAlphabets() const { return {CodecAlphabet1, CodecAlphabet2}; }
};

} // namespace tiku
