#pragma once
// How the core tells that something could not be done: a kind the program can act on and put
// into its own words (errors/FailureWords.h, used by the screens and the bank tool only), the
// file or item concerned, and the engine's own text for whoever reads a log.

#include <QString>

namespace tiku {

enum class FailureKind {
    Damaged,  // not a database, or a damaged page
    Busy,     // another program holds the file
    ReadOnly, // the file or its folder cannot be written
    DiskFull,
    CannotOpen, // the file cannot be opened at all
    DiskError,  // the disk failed to read or write
    Incomplete, // a table, column, row or record the program needs is not there
    Conflict,   // the write clashes with a record already stored
    Missing,    // the file does not exist
    Refused,    // the input cannot be taken as it is: subject says where, detail why, in the program's words
    Other,
};

struct Failure {
    FailureKind kind = FailureKind::Other;
    QString subject; // the file, table or item concerned, when known
    QString detail;  // the engine's own words
};

} // namespace tiku
