#pragma once
// Showing the current question's picture in a pane through the temporary picture file.

#include <QList>
#include <QString>

namespace tiku {

struct SessionState;
class PicturePane;

// The temporary file every picture is written to, in the program's folder.
QString PictureFilePath(const SessionState &s);
// Sizes of the pieces a picture of `size` bytes is copied in: the remainder first, then whole kilobytes.
QList<int> PicturePieces(qint64 size);
// Hides the pane for a question without a picture; otherwise writes the picture to the
// temporary file and shows that. When the file cannot be written the picture is shown from
// memory, so the board stays usable.
void ShowQuestionPicture(SessionState &s, PicturePane &pane);

} // namespace tiku
