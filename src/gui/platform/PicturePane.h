#pragma once
// The pane that shows a question's picture: a file shown by its content, whatever its
// name. Pictures in any format Qt reads are drawn; an HTML document is rendered as a
// document; anything else leaves the pane empty. Context menu, copy and cut are asked
// for first, so the board can refuse them.

#include <QByteArray>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QScrollBar;
class QStackedLayout;

namespace tiku {

class ProtectedDocumentView;

class PicturePane : public QWidget {
    Q_OBJECT
public:
    enum class Request { ContextMenu, Copy, Cut };
    enum class Content { Empty, Picture, Document };

    explicit PicturePane(QWidget *parent = nullptr);

    // Shows the file at `path` by its content; returns false when it cannot be read.
    bool showFile(const QString &path);
    // Shows the same content from memory.
    void showBytes(const QByteArray &bytes);
    Content content() const { return content_; }
    QSize pictureSize() const;
    // The scroll bar of what the pane shows, for moving about in a tall picture or document.
    QScrollBar *verticalScrollBar() const;

    // Decides on a context menu, copy or cut in the pane: false refuses it.
    void setRequestGuard(std::function<bool(Request)> guard) { guard_ = std::move(guard); }
    bool allows(Request request) const { return !guard_ || guard_(request); }

    // What a user can do in the pane, for keyboard and tests alike.
    void selectAll();
    void copy();
    void cut();

private:
    void showPicture(const QImage &image);

    QStackedLayout *stack_;
    QScrollArea *pictureArea_;
    QLabel *picture_;
    ProtectedDocumentView *document_;
    QWidget *empty_;
    Content content_ = Content::Empty;
    std::function<bool(Request)> guard_;
};

} // namespace tiku
