#pragma once
// Filling the session from the settings record and the chosen bank,
// as the main menu does on opening and on "下一步".

namespace tiku {

struct BankIdentity;
struct ExamPlan;
struct SessionState;
struct SettingsRecord;
struct StudyPlan;

// Copies the plan into the session's exam members.
void ApplyExamPlan(const ExamPlan &plan, SessionState &s);
// Copies the record into the session members the main menu fills.
void ApplySettingsRecord(const SettingsRecord &record, SessionState &s);
// Reads the settings record from score.dat into the session, with the machine's name. Throws DbError.
void LoadSettings(SessionState &s);
// Every bank of the bank file into `Banks`, and as `Bank` the one remembered in the score file
// (else the bank of this build, else the first), with its study plan and its exam plan. Throws DbError.
void LoadBanks(SessionState &s);
// Makes `bank` the bank of every later session and remembers it in the score file; its study
// plan and exam plan come with it. Throws DbError.
void ChooseBank(SessionState &s, const BankIdentity &bank);
// Keeps `plan` for the chosen bank; a new desired retention reschedules its questions. Throws DbError.
void ChangeStudyPlan(SessionState &s, const StudyPlan &plan);
// The chosen bank (the bank of this build if none was chosen), its title as the session title,
// and the codec's run-time alphabets.
void PrepareChosenBank(SessionState &s);

} // namespace tiku
