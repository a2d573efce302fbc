#pragma once
// The one question bank this build opens.

#include <QString>

namespace tiku::thisbuild {

inline const QString kBankCode = QStringLiteral("zkcg14");
inline const QString kBankTable = QStringLiteral("zkcg14zhjcb");
inline const QString kBankTitle = QStringLiteral("财管习题1");
inline const QString kSubject = QStringLiteral("财务成本管理");
// Where "◆软件更新" leads. Empty until the publisher has a real update page: an empty link opens nothing.
inline const QString kUpdateAddress = QString();

} // namespace tiku::thisbuild
