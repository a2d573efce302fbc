#pragma once
// A question as it is read and written in readable form, before its texts are scrambled.

#include <QByteArray>
#include <QString>

namespace tiku {

struct PlainQuestion {
    int id = 0;
    int chapter = 0;
    int type = 0;
    QString question;
    QString options[5];
    QString answer; // stored form: ascending option digits
    QString explanation;
    QString point;
    int paper = 0;
    QByteArray picture; // empty = none
    bool operator==(const PlainQuestion &) const = default;
};

} // namespace tiku
