/*
 * Builds the main menu window: a fixed-size dialog with a background picture, title and subject
 * labels, a bank chooser, clickable web links and four buttons. load reads the settings and the
 * bank list into the shared SessionState, then showHeldSettings copies the titles and link states
 * onto the labels, and showBanks shows either the subject label or the combo box. Picking a bank,
 * managing banks and "下一步" all act on the session state, and "下一步" emits bankChosen only after
 * PrepareChosenBank has run. The links read their addresses from the state when clicked, so labels
 * built before load still open the loaded addresses.
 */
#include "navigation/MainMenu.h"

#include "appearance/Artwork.h"
#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "platform/ClickableLabel.h"
#include "platform/WebLinks.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "banks/ChosenBank.h"
#include "banks/BankManager.h"
#include "session/Connections.h"
#include "platform/Database.h"
#include "platform/FailureMessage.h"
#include "store/BankOfThisBuild.h"

#include <QComboBox>
#include <QPushButton>

namespace tiku {

namespace {

// Styles either a new label under parent or the label passed in, so addLink can give a
// ClickableLabel the same name, font, centring, colour and place; the label is returned for the
// caller to keep.
QLabel *addLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &color, const QRect &geometry,
                 QLabel *label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // settings texts are shown as written, never as markup
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The colour goes into the palette's WindowText role, which the label draws its text with.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setGeometry(geometry);
    return label;
}

const QColor kMagenta(255, 0, 255);

} // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default window
// buttons.
MainMenu::MainMenu(SessionState &state)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state)
{
    setObjectName(QStringLiteral("Mainbd"));
    // Closing the menu deletes it, so each replaceAll in the navigator frees the menu it leaves.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(9645), Twips(7545));

    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("Picture"));
    // The picture is scaled to size(), so setFixedSize has to come before it.
    background->setPixmap(artwork::MenuBackground(size()));
    background->setGeometry(rect());

    const int w = width();
    // Full-width labels keep 20 px free on each side: x 20, width w − 40.
    softTitle_ = addLabel(this, QStringLiteral("Label1"), SongFont(24, true), Qt::black, QRect(20, 22, w - 40, 50));
    subject_ = addLabel(this, QStringLiteral("Label10"), SongFont(18, true), Qt::red, QRect(20, 76, w - 40, 40));
    addBankChooser();

    const QFont linkFont = HeiFont(15);
    // The software update address is fixed for the build; the other three are read from the state
    // each time they are needed.
    const auto update = [] { return thisbuild::kUpdateAddress; };
    const auto contact = [this] { return state_.ContactLink; };
    const auto space = [this] { return state_.SpaceLink; };
    const auto shop = [this] { return state_.ShopLink; };
    addLink(QStringLiteral("Label4"), QStringLiteral("◆软件更新"), linkFont, kMagenta, QRect(242, 160, 230, 36),
            update);
    addLink(QStringLiteral("Label6"), QStringLiteral("◆与我联系"), linkFont, kMagenta, QRect(242, 205, 230, 36),
            contact);
    addLink(QStringLiteral("Label7"), QStringLiteral("◆我的空间"), linkFont, kMagenta, QRect(242, 250, 230, 36), space);
    addLink(QStringLiteral("Label8"), QStringLiteral("◆我的淘宝"), linkFont, kMagenta, QRect(242, 295, 230, 36), shop);
    // appTitle_ and contactLine_ start empty and are filled by showHeldSettings; the title opens
    // the shop link, the contact line the contact link.
    appTitle_ =
        addLink(QStringLiteral("Label2"), QString(), SongFont(15.75, true), Qt::red, QRect(20, 370, w - 40, 36), shop);
    contactLine_ = addLink(QStringLiteral("Label5"), QString(), SongFont(12), Qt::yellow,
                           QRect(20, height() - 70, w - 40, 48), contact);
    contactLine_->setWordWrap(true);

    // Button tops step by 56 px (150, 206, 262, 318), one column down the right side.
    connect(addButton(QStringLiteral("Command3"), QStringLiteral("查看成绩"), 150), &QPushButton::clicked, this,
            &MainMenu::scoresRequested);
    connect(addButton(QStringLiteral("Command1"), QStringLiteral("下一步"), 206), &QPushButton::clicked, this,
            &MainMenu::goToBank);
    connect(addButton(QStringLiteral("Command4"), QStringLiteral("题库管理"), 262), &QPushButton::clicked, this,
            &MainMenu::manageBanks);
    connect(addButton(QStringLiteral("Command2"), QStringLiteral("退出"), 318), &QPushButton::clicked, this,
            &MainMenu::quitRequested);
}

ClickableLabel *MainMenu::addLink(const QString &name, const QString &text, const QFont &font, const QColor &color,
                                  const QRect &geometry, std::function<QString()> target)
{
    // The cast holds because addLabel returns the very label it was given.
    auto *label = static_cast<ClickableLabel *>(addLabel(this, name, font, color, geometry, new ClickableLabel(this)));
    label->setText(text);
    // The target is read at click time: the settings behind it may have been loaded since.
    label->makeCommand();
    // The target function is copied into the slot, so the link keeps working whatever happens to
    // the caller's copy.
    connect(label, &ClickableLabel::clicked, this, [target] { OpenWebAddress(target()); });
    // Each label is kept with its target so showHeldSettings can switch the hand pointer on or off
    // by the current address.
    links_.push_back({label, target});
    return label;
}

QPushButton *MainMenu::addButton(const QString &name, const QString &text, int top)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setFont(SongFont(12));
    // x = width − button width − 28, so every button's right edge sits 28 px inside the window's
    // right edge.
    button->setGeometry(width() - Twips(1455) - 28, top, Twips(1455), Twips(735));
    SetButtonFace(button, QColor(0xFF, 0xC0, 0xCB));
    return button;
}

void MainMenu::addBankChooser()
{
    bankChooser_ = new QComboBox(this);
    bankChooser_->setObjectName(QStringLiteral("BankChooser"));
    bankChooser_->setFont(SongFont(14, true));
    bankChooser_->setToolTip(QStringLiteral("选择要练习的题库"));
    // Centred 400 px wide (x = width/2 − 200) at the subject label's height, so it takes the
    // subject's place when several banks are shown.
    bankChooser_->setGeometry(width() / 2 - 200, 78, 400, 36);
    // Chosen with the keyboard or the mouse alike; a choice made by the program itself is not the user's.
    connect(bankChooser_, &QComboBox::activated, this, &MainMenu::bankPicked);
    // Stays hidden until showBanks finds more than one bank.
    bankChooser_->hide();
}

void MainMenu::load()
{
    // A DbError from the settings propagates to the caller; only a failure reading the bank list
    // is caught below.
    LoadSettings(state_);
    try {
        LoadBanks(state_);
    } catch (const DbError &) {
        // The banks are read again on "下一步"; the chapter selection reports a bank file it cannot open.
        if (state_.Banks.isEmpty())
            state_.Banks = {BankOfThisBuild()};
    }
    showHeldSettings();
}

void MainMenu::showHeldSettings()
{
    setWindowTitle(state_.AppTitle + QStringLiteral("—欢迎您！"));
    softTitle_->setText(state_.SoftTitle);
    appTitle_->setText(state_.AppTitle);
    contactLine_->setText(state_.ContactLine);
    // A link without an address reads as plain text: no hand pointer promises a page.
    for (const auto &[label, target] : links_)
        label->setActive(IsWebAddress(target()));
    showBanks();
}

void MainMenu::showBanks()
{
    // With no bank chosen yet, the build's own bank is taken as the one to mark.
    const BankIdentity chosen = state_.Bank.isEmpty() ? BankOfThisBuild() : state_.Bank;
    subject_->setText(chosen.subject);
    // With one bank the menu names its subject; with several the user picks one.
    const bool several = state_.Banks.size() > 1;
    subject_->setVisible(!several);
    bankChooser_->setVisible(several);
    bankChooser_->clear();
    for (const BankIdentity &bank : state_.Banks) {
        // A bank whose title equals its subject shows one name; otherwise the item reads
        // "subject（title）".
        bankChooser_->addItem(bank.title == bank.subject ? bank.title
                                                         : QStringLiteral("%1（%2）").arg(bank.subject, bank.title));
        if (bank == chosen)
            bankChooser_->setCurrentIndex(bankChooser_->count() - 1);
    }
}

void MainMenu::bankPicked(int index)
{
    // An index out of range, or the bank already chosen, changes nothing.
    if (index < 0 || index >= state_.Banks.size() || state_.Banks[index] == state_.Bank)
        return;
    try {
        ChooseBank(state_, state_.Banks[index]);
    } catch (const DbError &e) {
        // Chosen for now all the same; only the next start opens the bank it remembers.
        state_.Bank = state_.Banks[index];
        ShowFailure(this, windowTitle(), QStringLiteral("没能记下所选的题库，下次启动时仍打开原来的题库"), e.failure());
    }
    // The subject label follows the choice even after a failure, so it is right if a single-bank
    // list shows it later.
    subject_->setText(state_.Bank.subject);
}

void MainMenu::manageBanks()
{
    // Runs modally; the list is reloaded below only if the manager reports a change.
    BankManager manager(BankDbPath(state_), state_.Banks, *state_.Clock, this);
    manager.exec();
    if (!manager.changed())
        return;
    try {
        LoadBanks(state_);
        // A freshly imported bank becomes the chosen one, looked up by its code in the reloaded
        // list.
        if (!manager.imported().isEmpty())
            ChooseBank(state_, PickBank(state_.Banks, manager.imported().code));
    } catch (const DbError &e) {
        ShowFailure(this, windowTitle(), QStringLiteral("无法重新读取题库清单"), e.failure());
    }
    // Runs after a failed reload too, showing whatever list and choice the state still holds.
    showBanks();
}

void MainMenu::goToBank()
{
    // The bank is prepared before the signal, so the receiver opens a bank that is ready.
    PrepareChosenBank(state_);
    emit bankChosen();
}

} // namespace tiku
