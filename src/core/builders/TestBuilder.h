#pragma once
// Turns a selection into a test paper: flags the paper's questions in the bank and opens
// them in paper order (type, then id) with the answer key.

namespace tiku {

struct SessionState;

// A new paper: no questions open, a fresh random seed, nothing flagged in the bank. Throws DbError.
void ResetSelection(SessionState &s);
// Every question of the chapter and history filters, of every type. Returns false, with
// nothing opened, when nothing is flagged after all. Throws DbError.
bool BuildChapterTest(SessionState &s);
// Opens the flagged questions as the paper, not yet handed in; false when there are none. Throws DbError.
bool OpenTestPaper(SessionState &s);

} // namespace tiku
