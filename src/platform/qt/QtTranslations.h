#pragma once
// The program's interface is Japanese under every locale (LANG=C.UTF-8 included): Qt's own windows
// (file and folder choosers, page setup, the standard buttons) speak Japanese like the rest of it.

#include <QTranslator>

class QApplication;

namespace qx {

// Installs Qt's Japanese translations ("qtbase_ja" from Qt's translations folder) into App, which owns
// them; makes Japanese the default locale (Qt names file types from the MIME database in it); and gives
// every Qt file dialog a file list that shows sizes, dates and folders in Japanese, which Qt would take
// from the system's locale. The translator; null when the translations are not installed here (Qt's
// texts then stay in English).
QTranslator* InstallQtTranslations(QApplication& App);

} // namespace qx
