#include "appearance/ColorSchemes.h"

#include "platform/Recordset.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/Schema.h"

namespace tiku {

// Members in the order TBcolor, DDcolor, DCcolor, YXcolor, TMcolor, FMcolor, ColorTz, ColorXz, ColorJz, ColorDz,
// ColorSz.
ColorScheme DarkBuiltInScheme()
{
    return {0x00FFC0FF, 0x0000FF00, 0x000000FF, 0x00FFFFC0, 0x00FFC0C0, 0x004F4F4F,
            0x004F4F4F, 0x004F4F4F, 0x00FFFFFF, 0x0000FF00, 0x0080FFFF};
}

ColorScheme LightBuiltInScheme()
{
    return {0x00EFEFEF, 0x0000FF00, 0x00FF80FF, 0x00FFFFC0, 0x00BCF9FE, 0x00FFFFFF,
            0x004F4F4F, 0x004F4F4F, 0x00800040, 0x00FF0000, 0x004080FF};
}

std::optional<Failure> SaveColorScheme(SessionState &s, const ColorScheme &scheme)
{
    try {
        OpenScoreDb(s);
        {
            Recordset rs(*s.ScoreConn, schema::kSettingsTable, QString());
            rs.moveLast();
            if (rs.eof())
                throw DbError(
                    Failure{FailureKind::Incomplete, QStringLiteral("regid"), QStringLiteral("no settings row")});
            const auto values = scheme.values();
            try {
                for (size_t i = 0; i < values.size(); ++i)
                    rs.setField(QString::fromLatin1(ColorScheme::kColumns[i]), qint64(values[i]));
                rs.update();
            } catch (const DbError &) {
                rs.cancelUpdate(); // closing the recordset would try again
                throw;
            }
        }
        CloseScoreDb(s);
    } catch (const DbError &error) {
        CloseScoreDb(s);
        return error.failure();
    }
    s.ColorScheme = scheme;
    return {};
}

} // namespace tiku
