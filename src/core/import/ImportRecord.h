#pragma once
// One question of a candidate's file as it was written there, before any check.

#include <QString>

namespace tiku {

struct ImportRecord {
    int line = 0; // row of the sheet or line of the text where the question starts
    QString id;   // empty when the file numbers none
    QString type;
    QString chapter;
    QString question;
    QString options[5];
    QString answer;
    QString explanation;
    QString point;
    QString picture; // a file name relative to the file's folder
};

} // namespace tiku
