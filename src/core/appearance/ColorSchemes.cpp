#include "appearance/ColorSchemes.h"

#include "platform/Recordset.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/Schema.h"

namespace tiku {

// Members in the order TBcolor, DDcolor, DCcolor, YXcolor, TMcolor, FMcolor, ColorTz, ColorXz, ColorJz, ColorDz, ColorSz.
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

QString SaveColorScheme(SessionState &s, const ColorScheme &scheme)
{
    try {
        OpenScoreDb(s);
        {
            Recordset rs(*s.ScoreConn, schema::kSettingsTable, QString());
            rs.moveLast();
            if (rs.eof())
                throw DbError("设置表 regid 中没有记录");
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
        return QStringLiteral("颜色更改没有保存。成绩与设置文件可能是只读的，或正被其他程序使用；"
                              "请关闭其他程序或检查文件权限后再试。\n（%1）")
            .arg(QString::fromUtf8(error.what()));
    }
    s.ColorScheme = scheme;
    return {};
}

} // namespace tiku
