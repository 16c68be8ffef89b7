// TobraluxEditor: makes and edits the level files that the game plays.
#include "dialogs.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtEditorDialogs dialogs;
    TTobralux window(&dialogs);
    window.show();
    // A level named on the command line (the desktop opens .lev files this way).
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.loadFile(arguments.at(1));
    return app.exec();
}
