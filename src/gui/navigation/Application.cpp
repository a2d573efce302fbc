#include "navigation/Application.h"

#include "appearance/Fonts.h"
#include "platform/EnterPressesButtons.h"
#include "platform/MessageBox.h"
#include "session/DataLocation.h"
#include "store/BankOfThisBuild.h"
#include "store/DataCheck.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tiku {

Application::Application(const QString &programDir) : programDir_(programDir), navigator_(state_)
{
    state_.ProgramDir = programDir;
    EnterPressesButtons::install();
}

Application::~Application()
{
    // Recordset before its connection.
    state_.QuestionRs.reset();
    state_.BankConn.reset();
    state_.ScoreConn.reset();
}

bool Application::start()
{
    const QString title = thisbuild::kSubject + QStringLiteral("题库");
    const DataLocation where = ChooseDataLocation(programDir_);
    state_.ProgramDir = where.folder;
    const QString problem = DataFilesProblem(state_.ProgramDir, thisbuild::kBankTable, programDir_);
    // A failed copy is told once; the program goes on when the user's earlier copy still serves.
    if (!where.problem.isEmpty())
        ShowError(nullptr, title, where.problem);
    if (!problem.isEmpty()) {
        if (where.problem.isEmpty())
            ShowError(nullptr, title, problem);
        return false;
    }
    navigator_.showWelcome();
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
