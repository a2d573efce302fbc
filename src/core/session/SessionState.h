#pragma once
// Everything the screens hand to each other. One object, owned by the application
// and given to every screen by reference; screens pass nothing else between them.
//
// Counts and positions are plain ints: a bank or session may hold more than
// 32767 questions, which a 16-bit counter could not count.

#include "banks/BankIdentity.h"
#include "memory/StudyPlan.h"
#include "platform/Database.h"
#include "session/Clock.h"
#include "session/RandomSource.h"
#include "session/SessionQuestions.h"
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

    // The questions of the running practice or test; its counters and scores are the practice's or
    // test's own (PracticeSession, TestSession).
    SessionQuestions Questions;
    // The practice holds case questions, or the editor was opened from the board showing them.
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
