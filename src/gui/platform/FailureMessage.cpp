#include "platform/FailureMessage.h"

#include "appearance/Fonts.h"
#include "errors/FailureWords.h"
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace tiku {

namespace {
// Advice never asks for anything that could cost the user's answers or scores.
QString advice(FailureKind kind)
{
    switch (kind) {
    case FailureKind::ReadOnly:
        return QStringLiteral("请检查数据文件及其文件夹的写入权限后再试。");
    case FailureKind::Busy:
        return QStringLiteral("请关闭正在使用数据文件的其他程序后再试。");
    case FailureKind::DiskFull:
        return QStringLiteral("请腾出一些磁盘空间后再试。");
    case FailureKind::DiskError:
        return QStringLiteral("请检查磁盘后再试。");
    default:
        return {};
    }
}
} // namespace

QString FailureMessage(const QString &undone, const Failure &failure)
{
    QString text = undone + QStringLiteral("：") + FailureWords(failure) + QStringLiteral("。");
    if (const QString more = advice(failure.kind); !more.isEmpty())
        text += QLatin1Char('\n') + more;
    return text;
}

void ShowFailure(QWidget *parent, const QString &title, const QString &undone, const Failure &failure)
{
    ShowError(parent, title, FailureMessage(undone, failure));
}

bool AskRetryAfterFailure(QWidget *parent, const QString &title, const QString &undone, const Failure &failure)
{
    QMessageBox box(QMessageBox::Warning, title, FailureMessage(undone, failure),
                    QMessageBox::Retry | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("FailureRetryBox"));
    box.setFont(SongFont(12));
    box.button(QMessageBox::Retry)->setText(QStringLiteral("重试"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("放弃"));
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry;
}

} // namespace tiku
