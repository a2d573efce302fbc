#include "platform/PicturePane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStringDecoder>
#include <QTextBrowser>

namespace tiku {

// A read-only document view that asks the pane before copying, cutting or showing a menu.
class ProtectedDocumentView : public QTextBrowser {
public:
    explicit ProtectedDocumentView(PicturePane *pane) : QTextBrowser(pane), pane_(pane)
    {
        setOpenLinks(false);
        setFrameShape(QFrame::NoFrame);
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (pane_->allows(PicturePane::Request::ContextMenu))
            QTextBrowser::contextMenuEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event == QKeySequence::Copy)
            pane_->copy();
        else if (event == QKeySequence::Cut)
            pane_->cut();
        else
            QTextBrowser::keyPressEvent(event);
    }
    // Dragging a selection out is a copy too.
    QMimeData *createMimeDataFromSelection() const override
    {
        return pane_->allows(PicturePane::Request::Copy) ? QTextBrowser::createMimeDataFromSelection() : new QMimeData;
    }

private:
    PicturePane *pane_;
};

namespace {

bool looksLikeDocument(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(1024).trimmed().toLower();
    return head.startsWith('<')
           && (head.contains("<html") || head.contains("<body") || head.contains("<p") || head.contains("<table")
               || head.contains("<div") || head.contains("<!doctype"));
}

QString documentText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk.decode(bytes);
}

} // namespace

PicturePane::PicturePane(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    empty_ = new QWidget(this);
    pictureArea_ = new QScrollArea(this);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pictureArea_->setBackgroundRole(QPalette::Base);
    picture_ = new QLabel;
    picture_->setContextMenuPolicy(Qt::PreventContextMenu);
    pictureArea_->setWidget(picture_);
    pictureArea_->setContextMenuPolicy(Qt::PreventContextMenu);
    document_ = new ProtectedDocumentView(this);
    stack_->addWidget(empty_);
    stack_->addWidget(pictureArea_);
    stack_->addWidget(document_);
}

bool PicturePane::showFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    showBytes(file.readAll());
    return true;
}

void PicturePane::showBytes(const QByteArray &bytes)
{
    QImage image;
    if (image.loadFromData(bytes)) {
        showPicture(image);
    } else if (looksLikeDocument(bytes)) {
        document_->setHtml(documentText(bytes));
        document_->verticalScrollBar()->setValue(0);
        document_->horizontalScrollBar()->setValue(0);
        stack_->setCurrentWidget(document_);
        content_ = Content::Document;
    } else {
        picture_->clear();
        document_->clear();
        stack_->setCurrentWidget(empty_);
        content_ = Content::Empty;
    }
}

void PicturePane::showPicture(const QImage &image)
{
    // Drawn at its own size, smaller only when wider than the pane; taller ones scroll.
    const int room = std::max(50, width() - 20);
    const QImage shown = image.width() > room ? image.scaledToWidth(room, Qt::SmoothTransformation) : image;
    picture_->setPixmap(QPixmap::fromImage(shown));
    picture_->resize(shown.size());
    // Every picture starts at its top, whatever the previous one was scrolled to.
    pictureArea_->verticalScrollBar()->setValue(0);
    pictureArea_->horizontalScrollBar()->setValue(0);
    stack_->setCurrentWidget(pictureArea_);
    content_ = Content::Picture;
}

QSize PicturePane::pictureSize() const
{
    return content_ == Content::Picture ? picture_->pixmap().size() : QSize();
}

QScrollBar *PicturePane::verticalScrollBar() const
{
    return content_ == Content::Document ? document_->verticalScrollBar() : pictureArea_->verticalScrollBar();
}

void PicturePane::selectAll()
{
    document_->selectAll();
}

void PicturePane::copy()
{
    if (allows(Request::Copy) && content_ == Content::Document)
        document_->copy();
}

void PicturePane::cut()
{
    // The pane is read-only: an allowed cut copies.
    if (allows(Request::Cut) && content_ == Content::Document)
        document_->copy();
}

} // namespace tiku
