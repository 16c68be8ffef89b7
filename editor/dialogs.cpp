#include "dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace {
const QString LEVEL_FILTER = QStringLiteral("Level (*.lev);;Alle Dateien (*)");
}

QString QtEditorDialogs::openFileName(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Level laden"), folder,
                                        LEVEL_FILTER);
}

QString QtEditorDialogs::saveFileName(QWidget* parent, const QString& folder) {
    // The window asks itself before writing over another file.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Level speichern"), folder,
                                        LEVEL_FILTER, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool QtEditorDialogs::confirm(QWidget* parent, const QString& text) {
    // "Nein" is the default: Enter never writes over a file or drops a level by mistake.
    return QMessageBox::question(parent, QStringLiteral("Bestätigung"), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtEditorDialogs::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Warnung"), text, QMessageBox::Ok);
}

void QtEditorDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Fehler"), text, QMessageBox::Ok);
}

void QtEditorDialogs::runModal(QDialog* dialog) {
    dialog->exec();
}

QString QtEditorDialogs::quizFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Fragen-Datei wählen"), QString(),
                                        QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
}

QString QtEditorDialogs::packFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Leeren Ordner für das Level-Paket wählen"));
}

void QtEditorDialogs::inform(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Tobralux"), text, QMessageBox::Ok);
}

EditorDialogs::Changes QtEditorDialogs::askSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tobralux"),
                    QStringLiteral("Änderungen speichern?"), QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return Changes::Save;
    if (box.clickedButton() == discard) return Changes::Discard;
    return Changes::Cancel;
}

bool QtEditorDialogs::saveDespiteFindings(QWidget* parent, const QStringList& findings) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tobralux"),
                    QStringLiteral("Die Prüfung fand Probleme:\n\n") +
                        findings.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, parent);
    QPushButton* save =
        box.addButton(QStringLiteral("Trotzdem speichern"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}

bool QtEditorDialogs::startProgram(QWidget* parent, const QString& program,
                                   const QStringList& arguments, Finished finished) {
    // Owned by the window: the game ends with the editor, as its level file does.
    auto* process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus status) {
                         finished(status == QProcess::NormalExit ? exitCode : -1);
                         process->deleteLater();
                     });
    // When the editor ends, the window is going away: no result is shown any more, and
    // the game (its level file goes with the editor) is asked to end.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->terminate();
        if (!process->waitForFinished(3000)) process->kill();
    });
    process->start(program, arguments);
    if (process->waitForStarted()) return true;
    delete process;
    return false;
}
