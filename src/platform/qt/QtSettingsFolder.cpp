#include "platform/qt/QtSettingsFolder.h"

#include <QSettings>
#include <QString>

namespace qx {

void KeepQtSettingsIn(const std::string& Folder)
{
    const QString path = QString::fromStdString(Folder);
    // On Linux both formats are the ini format; Qt's dialogs use the native one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

} // namespace qx
