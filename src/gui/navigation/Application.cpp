#include "navigation/Application.h"

#include "appearance/Fonts.h"
#include "platform/EnterPressesButtons.h"
#include "platform/Database.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "navigation/SingleInstance.h"
#include "session/DataLocation.h"
#include "store/BankOfThisBuild.h"
#include "store/DataCheck.h"
#include "store/DataFiles.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace tiku {

namespace {

// Restores and raises the program's windows, the modal one (if any) last, so it ends on top.
void bringWindowsForward()
{
    QWidget *front = QApplication::activeModalWidget();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip || w == front)
            continue;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        front = front ? front : w;
    }
    if (front) {
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
        front->raise();
        front->activateWindow();
    }
}

} // namespace

Application::Application(const QString &programDir) : programDir_(programDir), navigator_(state_)
{
    state_.ProgramDir = programDir;
    EnterPressesButtons::install();
}

Application::~Application()
{
    // Recordset before its connection.
    state_.Questions.close();
    state_.BankConn.reset();
    state_.ScoreConn.reset();
}

bool Application::start()
{
    const QString title = thisbuild::kSubject + QStringLiteral("题库");
    const DataLocation where = ChooseDataLocation(programDir_);
    state_.ProgramDir = where.folder;
    if (!holdDataFolder(title))
        return false;
    const QString problem = DataFilesProblem(state_.ProgramDir, thisbuild::kBankTable, programDir_);
    // A failed copy is told once; the program goes on when the user's earlier copy still serves.
    if (!where.problem.isEmpty())
        ShowError(nullptr, title, where.problem);
    if (!problem.isEmpty()) {
        if (where.problem.isEmpty())
            ShowError(nullptr, title, problem);
        return false;
    }
    // Told once here; every later read of the settings falls back the same way, silently.
    try {
        if (const QString notice = ExamSettingsNotice(state_.ProgramDir); !notice.isEmpty())
            ShowInfo(nullptr, title, notice);
    } catch (const DbError &e) {
        ShowFailure(nullptr, title, QStringLiteral("无法读取成绩与设置文件"), e.failure());
        return false;
    }
    navigator_.showWelcome();
    return true;
}

bool Application::holdDataFolder(const QString &title)
{
    single_ = std::make_unique<SingleInstance>(state_.ProgramDir);
    if (!single_->claim()) {
        handedOver_ = single_->askHolderForward();
        if (handedOver_)
            return false;
        // Unless the holder ended in between, and this copy takes the folder after all.
        if (!single_->claim()) {
            ShowError(nullptr, title,
                      QStringLiteral("本程序已经在另一个窗口中使用数据文件夹 %1，但那个窗口没有回应。"
                                     "请切换到已打开的本程序窗口，或将它关闭后再启动本程序。")
                          .arg(QDir::toNativeSeparators(datafiles::dataDir(state_.ProgramDir))));
            return false;
        }
    }
    QObject::connect(single_.get(), &SingleInstance::forwardRequested, &bringWindowsForward);
    return true;
}

void InstallChineseLocale()
{
    static QTranslator qtTranslator;
    if (qtTranslator.isEmpty()
        && qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallFontSubstitutes();
}

} // namespace tiku
