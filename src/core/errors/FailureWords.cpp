#include "errors/FailureWords.h"

#include <QDir>

namespace tiku {

QString FailureWords(const Failure &failure)
{
    switch (failure.kind) {
    case FailureKind::Damaged:
        return QStringLiteral("数据文件已损坏，或者不是本程序的数据文件");
    case FailureKind::Busy:
        return QStringLiteral("数据文件正被其他程序占用，请稍后再试");
    case FailureKind::ReadOnly:
        return QStringLiteral("数据文件是只读的，无法写入");
    case FailureKind::DiskFull:
        return QStringLiteral("磁盘已满，数据无法写入");
    case FailureKind::CannotOpen:
        return QStringLiteral("无法打开数据文件");
    case FailureKind::DiskError:
        return QStringLiteral("读写数据文件时磁盘出错");
    case FailureKind::Incomplete:
        return failure.subject.isEmpty() ? QStringLiteral("数据文件缺少本程序需要的表或字段")
                                         : QStringLiteral("数据文件缺少本程序需要的内容：%1").arg(failure.subject);
    case FailureKind::Conflict:
        return QStringLiteral("要写入的数据与数据文件中已有的记录冲突");
    case FailureKind::Missing:
        return QStringLiteral("文件不存在：%1").arg(QDir::toNativeSeparators(failure.subject));
    case FailureKind::Refused:
        return failure.subject.isEmpty() ? failure.detail : failure.subject + QStringLiteral(": ") + failure.detail;
    case FailureKind::Other:
        break;
    }
    return QStringLiteral("读写数据文件时出错");
}

} // namespace tiku
