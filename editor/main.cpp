// TobraluxEditor: makes and edits the level files that the game plays.
#include "dialogs.h"
#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A German program: Qt's own dialogs and buttons in German too.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    QtEditorDialogs dialogs;
    TTobralux window(&dialogs);
    window.show();
    // A level named on the command line (the desktop opens .lev files this way).
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.loadFile(arguments.at(1));
    return app.exec();
}
