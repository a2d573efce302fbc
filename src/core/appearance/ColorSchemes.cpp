#include "appearance/ColorSchemes.h"

#include "platform/Recordset.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/Schema.h"

namespace tiku {

ColorScheme DarkBuiltInScheme()
{
    ColorScheme c;
    c.TBcolor = 0x00FFC0FF;
    c.DDcolor = 0x0000FF00;
    c.DCcolor = 0x000000FF;
    c.YXcolor = 0x00FFFFC0;
    c.TMcolor = 0x00FFC0C0;
    c.FMcolor = 0x004F4F4F;
    c.ColorTz = 0x004F4F4F;
    c.ColorXz = 0x004F4F4F;
    c.ColorJz = 0x00FFFFFF;
    c.ColorDz = 0x0000FF00;
    c.ColorSz = 0x0080FFFF;
    return c;
}

ColorScheme LightBuiltInScheme()
{
    ColorScheme c;
    c.TBcolor = 0x00EFEFEF;
    c.DDcolor = 0x0000FF00;
    c.DCcolor = 0x00FF80FF;
    c.YXcolor = 0x00FFFFC0;
    c.TMcolor = 0x00BCF9FE;
    c.FMcolor = 0x00FFFFFF;
    c.ColorTz = 0x004F4F4F;
    c.ColorXz = 0x004F4F4F;
    c.ColorJz = 0x00800040;
    c.ColorDz = 0x00FF0000;
    c.ColorSz = 0x004080FF;
    return c;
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
