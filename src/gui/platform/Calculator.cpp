#include "platform/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tiku {

bool StartCalculator()
{
    const QStringList candidates = {"gnome-calculator", "kcalc",        "galculator",  "mate-calc",
                                    "qalculate-gtk",    "qalculate-qt", "speedcrunch", "xcalc"};
    for (const QString &name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {});
    }
    return false;
}

} // namespace tiku
