#include "navigation/Application.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "tiku: 没有图形显示（DISPLAY 未设置）；无显示器时可这样运行：xvfb-run -a ./tiku\n");
        return 2;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tiku")); // names the user's data folder
    QGuiApplication::setDesktopFileName(QStringLiteral("tiku"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tiku")));
    tiku::InstallChineseLocale();
    tiku::Application program(QCoreApplication::applicationDirPath());
    if (!program.start())
        return program.handedOver() ? 0 : 1;
    return app.exec();
}
