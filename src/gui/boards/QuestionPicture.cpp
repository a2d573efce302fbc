#include "boards/QuestionPicture.h"

#include "platform/PicturePane.h"
#include "session/SessionState.h"
#include "store/DataFiles.h"

#include <QDir>
#include <QFile>

namespace tiku {

namespace {
constexpr int kPiece = 1024;
}

QString PictureFilePath(const SessionState &s)
{
    return datafiles::pictureFile(s.ProgramDir);
}

QList<int> PicturePieces(qint64 size)
{
    QList<int> pieces;
    if (const int rest = int(size % kPiece); rest > 0)
        pieces << rest;
    for (qint64 i = 0; i < size / kPiece; ++i)
        pieces << kPiece;
    return pieces;
}

namespace {

// Writes the picture piece by piece (the recordset reads the column once); false on any failure.
bool writePictureFile(Recordset &rs, const QString &path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    qint64 offset = 0;
    for (int piece : PicturePieces(rs.fieldSize(QStringLiteral("pic")))) {
        const QByteArray bytes = rs.fieldPiece(QStringLiteral("pic"), offset, piece);
        if (bytes.size() != piece || file.write(bytes) != piece)
            return false;
        offset += piece;
    }
    return file.flush();
}

} // namespace

void ShowQuestionPicture(SessionState &s, PicturePane &pane)
{
    Recordset &rs = s.Questions.rows();
    if (rs.fieldSize(QStringLiteral("pic")) < 0) {
        pane.hide();
        return;
    }
    pane.show();
    const QString path = PictureFilePath(s);
    bool written = false;
    try {
        written = writePictureFile(rs, path);
    } catch (const DbError &) {
    }
    if (!written || !pane.showFile(path))
        pane.showBytes(rs.field(QStringLiteral("pic")).toByteArray());
}

} // namespace tiku
