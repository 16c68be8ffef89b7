// TobraluxEditor: makes and edits the level files that the game plays.
#include "dialogs.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtEditorDialogs dialogs;
    TTobralux window(&dialogs);
    window.show();
    return app.exec();
}
