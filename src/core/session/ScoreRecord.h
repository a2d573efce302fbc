#pragma once

namespace tiku {

struct SessionState;

// Appends the finished session's row to the score history and sets AnsweredCount to 0.
// A failure writes no row and stops nothing: the session still ends. Returns whether a row was written.
bool WriteScoreRecord(SessionState &s);

} // namespace tiku
