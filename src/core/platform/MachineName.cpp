#include "platform/MachineName.h"

#include <QSysInfo>

namespace tiku {

QString MachineNameOrUnknown(const QString &reported)
{
    const QString name = reported.left(reported.indexOf(QChar(u'\0')));
    return name.isEmpty() ? QStringLiteral("(未知)") : name;
}

QString GetMachineName()
{
    return MachineNameOrUnknown(QSysInfo::machineHostName());
}

} // namespace tiku
