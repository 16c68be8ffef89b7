// TobraluxEditor: makes and edits the level files that the game plays.
#include "dialogs.h"
#include "main_window.h"
#include "recovery.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A quit signal is passed to the event loop through a pipe: the handler only writes.
int signalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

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
    // SIGTERM (a session that ends), SIGHUP, SIGINT: unsaved edits are kept for the next
    // start instead of being lost.
    std::unique_ptr<QSocketNotifier> quitSignals;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        quitSignals = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(quitSignals.get(), &QSocketNotifier::activated, &window, [&window] {
            char byte;
            while (::read(signalPipe[0], &byte, 1) == 1) {
            }
            window.endBySignal();
        });
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
    }
    window.startRecovery(defaultRecoveryFolder());
    // A signal that came while the left copy was offered ended that question already.
    if (window.endedBySignal()) return 0;
    return app.exec();
}
