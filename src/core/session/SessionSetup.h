#pragma once
// Filling the session from the settings record and fixing the bank of this build,
// as the main menu does on opening and on "下一步".

namespace tiku {

struct SessionState;
struct SettingsRecord;

// Copies the record into the session members the main menu fills.
void ApplySettingsRecord(const SettingsRecord &record, SessionState &s);
// Reads the settings record from score.dat into the session, with the machine's name. Throws DbError.
void LoadSettings(SessionState &s);
// The bank of this build, its title as the session title, and the codec's run-time alphabets.
void FixBankOfThisBuild(SessionState &s);

} // namespace tiku
