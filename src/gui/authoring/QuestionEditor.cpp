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

    positionLabel_ = caption(this, "Label1", QString());
    positionLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(positionLabel_, 0, 0);
    questionText_ = new QPlainTextEdit(this);
    questionText_->setObjectName("Text2");
    questionText_->setReadOnly(true);
    questionText_->setFixedHeight(Twips(1500));
    grid->addWidget(questionText_, 0, 1, 1, 6);

    optionGroup_ = new QButtonGroup(this);
    const QStringList names = {"Text4", "Text5", "Text6", "Text7", "Text8"};
    for (int i = 0; i < 5; ++i) {
        const QString letter(QChar(u'A' + i));
        auto *cell = new QWidget(this);
        auto *pair = new QHBoxLayout(cell);
        pair->setContentsMargins(0, 0, 0, 0);
        optionButtons_[i] = new QRadioButton(letter, cell);
        optionButtons_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        optionGroup_->addButton(optionButtons_[i], i);
        tickBoxes_[i] = new QCheckBox(letter, cell);
        tickBoxes_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        connect(tickBoxes_[i], &QCheckBox::toggled, this, &QuestionEditor::CollectEditorAnswer);
        pair->addWidget(optionButtons_[i]);
        pair->addWidget(tickBoxes_[i]);
        grid->addWidget(cell, 1 + i, 0);
        optionEdits_[i] = new QLineEdit(this);
        optionEdits_[i]->setObjectName(names[i]);
        // A bank option may be longer than a line edit's default limit, which would cut it unasked.
        optionEdits_[i]->setMaxLength(std::numeric_limits<int>::max());
        grid->addWidget(optionEdits_[i], 1 + i, 1, 1, 6);
    }
    connect(optionGroup_, &QButtonGroup::idToggled, this, [this](int index, bool on) {
        if (on)
            answerLabel_->setText(QString::number(index + 1));
    });

    // Shown values the user does not type.
    const auto valueBox = [this](const QString &name) {
        QLabel *label = caption(this, name, QString());
        label->setMinimumWidth(Twips(900));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    };
    grid->addWidget(caption(this, "Label2", QStringLiteral("答案")), 6, 0, Qt::AlignRight);
    answerLabel_ = valueBox("Label6");
    grid->addWidget(answerLabel_, 6, 1);
    grid->addWidget(caption(this, "Label4", QStringLiteral("章号")), 6, 2, Qt::AlignRight);
    chapterEdit_ = new QLineEdit(this);
    chapterEdit_->setObjectName("Text3");
    chapterEdit_->setFixedWidth(Twips(900));
    chapterEdit_->setInputMethodHints(Qt::ImhDigitsOnly);
    chapterEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    chapterEdit_->installEventFilter(this);
    grid->addWidget(chapterEdit_, 6, 3);
    grid->addWidget(caption(this, "Label5", QStringLiteral("题型")), 6, 4, Qt::AlignRight);
    typeLabel_ = valueBox("Label7");
    grid->addWidget(typeLabel_, 6, 5);

    auto *explanationCaption = caption(this, "Label3", QStringLiteral("解析"));
    grid->addWidget(explanationCaption, 7, 0, Qt::AlignRight | Qt::AlignTop);
    explanationEdit_ = new QPlainTextEdit(this);
    explanationEdit_->setObjectName("Text1");
    explanationEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    explanationEdit_->setMinimumHeight(Twips(2000));
    grid->addWidget(explanationEdit_, 7, 1, 1, 6);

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
        tickBoxes_[i]->setVisible(ticks);
        tickBoxes_[i]->setChecked(false);
        optionButtons_[i]->setVisible(!ticks);
    }
    const EditedQuestion e = edit_.initial();
    positionLabel_->setText(QString::number(edit_.original().position));
    questionText_->setPlainText(e.text);
    for (int i = 0; i < 5; ++i)
        optionEdits_[i]->setText(e.options[i]);
    chapterEdit_->setText(e.chapter);
    typeLabel_->setText(edit_.typeAndPaper());
    explanationEdit_->setPlainText(e.explanation);
    answerLabel_->clear();
    for (QChar digit : e.key) {
        const int index = digit.unicode() - u'1';
        if (index < 0 || index > 4)
            continue;
        if (ticks)
            tickBoxes_[index]->setChecked(true);
        else
            optionButtons_[index]->setChecked(true);
    }
}

void QuestionEditor::CollectEditorAnswer()
{
    std::array<bool, 5> ticked{};
    for (int i = 0; i < 5; ++i)
        ticked[i] = tickBoxes_[i]->isChecked();
    answerLabel_->setText(TickedAnswer(ticked));
}

EditedQuestion QuestionEditor::edited() const
{
    EditedQuestion e;
    e.text = questionText_->toPlainText();
    for (int i = 0; i < 5; ++i)
        e.options[i] = optionEdits_[i]->text();
    e.chapter = chapterEdit_->text();
    e.key = answerLabel_->text();
    e.explanation = explanationEdit_->toPlainText();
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
    if (watched == chapterEdit_ && event->type() == QEvent::KeyPress
        && refusedInChapterBox(static_cast<QKeyEvent *>(event)))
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
