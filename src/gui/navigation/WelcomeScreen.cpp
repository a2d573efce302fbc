#include "navigation/WelcomeScreen.h"

#include "appearance/Artwork.h"
#include "appearance/Fonts.h"
#include "platform/ClickableLabel.h"

#include <QLabel>
#include <QTimer>

namespace tiku {

WelcomeScreen::WelcomeScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Welcome"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("登录"));
    setFixedSize(Twips(7125), Twips(5910));

    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("Picture"));
    background->setPixmap(artwork::SplashBackground(size()));
    background->setGeometry(rect());

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(artwork::Logo(64));
    logo->setGeometry(32, 32, 64, 64);

    const QSize enterSize(Twips(1440), Twips(720));
    auto *enter = new ClickableLabel(this);
    enter->setObjectName(QStringLiteral("Image2"));
    enter->setPixmap(artwork::EnterButton(enterSize));
    enter->setGeometry(width() - enterSize.width() - 24, height() - enterSize.height() - 4, enterSize.width(),
                       enterSize.height());
    enter->setToolTip(QStringLiteral("进入主菜单"));
    connect(enter, &ClickableLabel::clicked, this, &WelcomeScreen::finish);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(5000);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &WelcomeScreen::finish);
    timer_->start();
}

// The timer and the click race; whichever comes first ends the splash, once.
void WelcomeScreen::finish()
{
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    emit finished();
}

} // namespace tiku
