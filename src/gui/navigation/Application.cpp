#include "navigation/Application.h"

#include "appearance/Fonts.h"
#include "platform/EnterPressesButtons.h"
#include "platform/MessageBox.h"
#include "store/BankOfThisBuild.h"
#include "store/DataCheck.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tiku {

Application::Application(const QString &programDir) : navigator_(state_)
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
    const QString problem = DataFilesProblem(state_.ProgramDir, thisbuild::kBankTable);
    if (!problem.isEmpty()) {
        ShowError(nullptr, thisbuild::kSubject + QStringLiteral("题库"), problem);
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
