#include "authoring/QuestionEditor.h"

#include "appearance/ButtonFace.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"
#include "practice/PracticeRules.h"
#include "session/SessionState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace tiku {

namespace {

QLabel *caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Digits only; Backspace, Delete and the arrows still work.
bool refusedInChapterBox(const QKeyEvent *key)
{
    const QString typed = key->text();
    // Editing keys (Backspace, Delete, arrows) type nothing printable and pass.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    return !(typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9');
}

} // namespace

QuestionEditor::QuestionEditor(SessionState &state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      state_(state),
      edit_(state)
{
    setObjectName(QStringLiteral("FormUp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("题目修改，添加解析     ") + state.AppTitle);
    setFont(SongFont(12));
    createControls();
    LoadQuestionIntoEditor();
}

void QuestionEditor::createControls()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Twips(240), Twips(240), Twips(240), Twips(240));
    grid->setHorizontalSpacing(Twips(120));
    grid->setVerticalSpacing(Twips(90));

    label1_ = caption(this, "Label1", QString());
    label1_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label1_, 0, 0);
    text2_ = new QPlainTextEdit(this);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);
    text2_->setFixedHeight(Twips(1500));
    grid->addWidget(text2_, 0, 1, 1, 6);

    radios_ = new QButtonGroup(this);
    const QStringList names = {"Text4", "Text5", "Text6", "Text7", "Text8"};
    for (int i = 0; i < 5; ++i) {
        const QString letter(QChar(u'A' + i));
        auto *cell = new QWidget(this);
        auto *pair = new QHBoxLayout(cell);
        pair->setContentsMargins(0, 0, 0, 0);
        option1_[i] = new QRadioButton(letter, cell);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        radios_->addButton(option1_[i], i);
        check1_[i] = new QCheckBox(letter, cell);
        check1_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        connect(check1_[i], &QCheckBox::toggled, this, &QuestionEditor::CollectEditorAnswer);
        pair->addWidget(option1_[i]);
        pair->addWidget(check1_[i]);
        grid->addWidget(cell, 1 + i, 0);
        optionTexts_[i] = new QLineEdit(this);
        optionTexts_[i]->setObjectName(names[i]);
        // A bank option may be longer than a line edit's default limit, which would cut it unasked.
        optionTexts_[i]->setMaxLength(std::numeric_limits<int>::max());
        grid->addWidget(optionTexts_[i], 1 + i, 1, 1, 6);
    }
    connect(radios_, &QButtonGroup::idToggled, this, [this](int index, bool on) {
        if (on)
            label6_->setText(QString::number(index + 1));
    });

    // Shown values the user does not type.
    const auto valueBox = [this](const QString &name) {
        QLabel *label = caption(this, name, QString());
        label->setMinimumWidth(Twips(900));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    };
    grid->addWidget(caption(this, "Label2", QStringLiteral("答案")), 6, 0, Qt::AlignRight);
    label6_ = valueBox("Label6");
    grid->addWidget(label6_, 6, 1);
    grid->addWidget(caption(this, "Label4", QStringLiteral("章号")), 6, 2, Qt::AlignRight);
    text3_ = new QLineEdit(this);
    text3_->setObjectName("Text3");
    text3_->setFixedWidth(Twips(900));
    text3_->setInputMethodHints(Qt::ImhDigitsOnly);
    text3_->setAttribute(Qt::WA_InputMethodEnabled, false);
    text3_->installEventFilter(this);
    grid->addWidget(text3_, 6, 3);
    grid->addWidget(caption(this, "Label5", QStringLiteral("题型")), 6, 4, Qt::AlignRight);
    label7_ = valueBox("Label7");
    grid->addWidget(label7_, 6, 5);

    auto *explanationCaption = caption(this, "Label3", QStringLiteral("解析"));
    grid->addWidget(explanationCaption, 7, 0, Qt::AlignRight | Qt::AlignTop);
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setMinimumHeight(Twips(2000));
    grid->addWidget(text1_, 7, 1, 1, 6);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(120)); // the grid's two spacings differ, so it lends none
    const auto button = [this, buttons](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setMinimumSize(std::max(Twips(1500), b->fontMetrics().horizontalAdvance(text) + Twips(240)), Twips(500));
        SetButtonFace(b, bgrToColor(0x0080FF80));
        buttons->addWidget(b);
        return b;
    };
    // Not offered in this version; shown so the editor looks as users know it.
    button("Command1", QStringLiteral("新增"))->setEnabled(false);
    button("Command3", QStringLiteral("百度一下解析"))->setEnabled(false);
    buttons->addStretch();
    connect(button("Command6", QStringLiteral("保存后返回")), &QPushButton::clicked, this,
            &QuestionEditor::saveAndReturn);
    connect(button("Command9", QStringLiteral("不保存返回")), &QPushButton::clicked, this,
            &QuestionEditor::leftWithoutSaving);
    OnEscape(this, [this] { emit leftWithoutSaving(); });
    grid->addLayout(buttons, 8, 0, 1, 7);
    grid->setColumnStretch(6, 1);
    resize(Twips(10500), sizeHint().height());
}

void QuestionEditor::LoadQuestionIntoEditor()
{
    const bool ticks = edit_.answersWithTicks();
    for (int i = 0; i < 5; ++i) {
        check1_[i]->setVisible(ticks);
        check1_[i]->setChecked(false);
        option1_[i]->setVisible(!ticks);
    }
    const EditedQuestion e = edit_.initial();
    label1_->setText(QString::number(edit_.original().position));
    text2_->setPlainText(e.text);
    for (int i = 0; i < 5; ++i)
        optionTexts_[i]->setText(e.options[i]);
    text3_->setText(e.chapter);
    label7_->setText(edit_.typeAndPaper());
    text1_->setPlainText(e.explanation);
    label6_->clear();
    for (QChar digit : e.key) {
        const int index = digit.unicode() - u'1';
        if (index < 0 || index > 4)
            continue;
        if (ticks)
            check1_[index]->setChecked(true);
        else
            option1_[index]->setChecked(true);
    }
}

void QuestionEditor::CollectEditorAnswer()
{
    std::array<bool, 5> ticked{};
    for (int i = 0; i < 5; ++i)
        ticked[i] = check1_[i]->isChecked();
    label6_->setText(TickedAnswer(ticked));
}

EditedQuestion QuestionEditor::edited() const
{
    EditedQuestion e;
    e.text = text2_->toPlainText();
    for (int i = 0; i < 5; ++i)
        e.options[i] = optionTexts_[i]->text();
    e.chapter = text3_->text();
    e.key = label6_->text();
    e.explanation = text1_->toPlainText();
    return e;
}

void QuestionEditor::saveAndReturn()
{
    const EditedQuestion e = edited();
    if (const QString problem = edit_.problem(e); !problem.isEmpty()) {
        ShowInfo(this, state_.AppTitle, problem);
        return;
    }
    if (const QString error = edit_.save(e); !error.isEmpty()) {
        ShowError(this, state_.AppTitle, error);
        return;
    }
    emit saved();
}

bool QuestionEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text3_ && event->type() == QEvent::KeyPress && refusedInChapterBox(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Only the two buttons leave the editor; a close from the window system is refused.
void QuestionEditor::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

} // namespace tiku
