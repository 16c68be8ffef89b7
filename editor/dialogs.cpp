/*
 * Shows the editor's questions and messages as modal Qt boxes and starts the game as a child
 * process. The QtEditorDialogs methods keep no state between calls: an answer comes back as the
 * return value, and quizOptions also writes through its pointers. Where a text may grow long,
 * isLongText chooses between a QMessageBox and the scrolling dialog of makeLongTextBox, which the
 * caller runs and then deletes. The dialogs block until the user answers; startProgram waits only
 * for the start and reports the end later through its callback.
 */
#include "dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Qt separates the filters at the two semicolons; the first one is selected when the dialog opens.
const QString LEVEL_FILTER = QStringLiteral("Level (*.lev);;Alle Dateien (*)");
constexpr int LONG_TEXT_LINES = 15;

// A message box, or the scrolling box for a long text; true when the first button was
// chosen.
bool showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    // The icon appears only with a short text, as the scrolling box has no place for one.
    if (!isLongText(text)) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        box.exec();
        return true;
    }
    // The box is a child of parent and would stay in memory as long as the parent does, so it is
    // deleted as soon as it closes.
    QDialog* box = makeLongTextBox(parent, title, text, {QStringLiteral("OK")});
    box->exec();
    delete box;
    return true;
}
} // namespace

// Counts line breaks, not lines: a text of 16 lines without a final break has 15 and counts as
// long, one of 15 lines has 14 and does not. A single very long line is still a short text.
bool isLongText(const QString& text) {
    return text.count(QLatin1Char('\n')) >= LONG_TEXT_LINES;
}

// Builds the dialog without running it. The widgets inside are children of the box and go with it,
// so deleting the box is all the caller has to do.
QDialog* makeLongTextBox(QWidget* parent, const QString& title, const QString& text,
                         const QStringList& buttons, int defaultButton) {
    // Any negative index means the last button: with two names it becomes 1. With an empty list it
    // stays -1 and no button is made the default.
    if (defaultButton < 0) defaultButton = static_cast<int>(buttons.size()) - 1;
    auto* box = new QDialog(parent);
    box->setWindowTitle(title);
    auto* layout = new QVBoxLayout(box);
    auto* field = new QPlainTextEdit(text, box);
    // The object name lets the field be found from outside with findChild.
    field->setObjectName(QStringLiteral("LongText"));
    field->setReadOnly(true);
    // Without wrapping, each line of the text stays one line in the field, and a long one scrolls
    // sideways.
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(field);
    auto* row = new QDialogButtonBox(box);
    for (int i = 0; i < buttons.size(); ++i) {
        // The result of exec() tells only the first button from the rest: a third button would
        // give the same Rejected as the second, and so does closing the window. The roles also
        // decide where the platform places the buttons, whatever their order in the list.
        QPushButton* b = row->addButton(buttons[i], i == 0 ? QDialogButtonBox::AcceptRole
                                                           : QDialogButtonBox::RejectRole);
        if (i == defaultButton) b->setDefault(true);
    }
    QObject::connect(row, &QDialogButtonBox::accepted, box, &QDialog::accept);
    QObject::connect(row, &QDialogButtonBox::rejected, box, &QDialog::reject);
    layout->addWidget(row);
    // Without a parent there is no screen to ask, and a size of 1024 x 768 is assumed.
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a free area of 1024 x 768 this gives 640 x 460: nine tenths of the width would be 921, so
    // the limit of 640 holds, and the height is cut to a whole number.
    box->resize(std::min(640, room.width() * 9 / 10), room.height() * 6 / 10);
    return box;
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
    showMessage(parent, QMessageBox::Warning, QStringLiteral("Warnung"), text);
}

void QtEditorDialogs::error(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

// The dialog's result is dropped and the dialog is not deleted here; both are the caller's
// concern.
void QtEditorDialogs::runModal(QDialog* dialog) {
    dialog->exec();
}

QString QtEditorDialogs::quizFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Fragen-Datei wählen"), QString(),
        QStringLiteral("Fragen (*.tobralux *.txt);;Alle Dateien (*)"));
}

QString QtEditorDialogs::packFolder(QWidget* parent) {
    // A save dialog: a new folder's name can be typed (the pack makes it), or an empty
    // folder chosen.
    return QFileDialog::getSaveFileName(
        parent, QStringLiteral("Neuer Ordner für das Level-Paket (Name eingeben)"), QString(),
        QStringLiteral("Ordner (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
}

// Both pointers must be set, as their values fill the form at the start. They are written only
// after "Erzeugen"; a cancelled dialog leaves them as they were.
bool QtEditorDialogs::quizOptions(QWidget* parent, Difficulty* difficulty, uint64_t* seed) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("Quiz erzeugen"));
    auto* form = new QFormLayout(&box);
    auto* level = new QComboBox(&box);
    level->addItems({QStringLiteral("leicht"), QStringLiteral("normal"), QStringLiteral("schwer")});
    // The index follows the order of the names added above, and anything but Leicht and Schwer
    // shows as "normal".
    level->setCurrentIndex(*difficulty == Difficulty::Leicht   ? 0
                           : *difficulty == Difficulty::Schwer ? 2
                                                               : 1);
    auto* number = new QSpinBox(&box);
    number->setRange(1, 999999);
    // Clamped while still 64 bits wide, since a large seed could change its value in the cast to
    // int. A seed of 0 shows as 1, one of 5000000 as 999999.
    number->setValue(static_cast<int>(std::clamp<uint64_t>(*seed, 1, 999999)));
    form->addRow(QStringLiteral("Schwierigkeit:"), level);
    form->addRow(QStringLiteral("Zufallszahl (gleiche Zahl, gleiches Paket):"), number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Erzeugen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted) return false;
    // Must keep the order of the combo box entries, because the chosen index picks from this
    // array.
    const Difficulty choices[] = {Difficulty::Leicht, Difficulty::Normal, Difficulty::Schwer};
    *difficulty = choices[level->currentIndex()];
    *seed = static_cast<uint64_t>(number->value());
    return true;
}

bool QtEditorDialogs::offerToPlay(QWidget* parent, const QString& text) {
    if (isLongText(text)) {
        // The default is given as 0 here, so that Enter plays, as in the short box below; left
        // out, it would be "Schließen".
        QDialog* box =
            makeLongTextBox(parent, QStringLiteral("Quiz erzeugt"), text,
                            {QStringLiteral("Jetzt spielen"), QStringLiteral("Schließen")}, 0);
        const bool play = box->exec() == QDialog::Accepted;
        delete box;
        return play;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quiz erzeugt"), text,
                    QMessageBox::NoButton, parent);
    QPushButton* play = box.addButton(QStringLiteral("Jetzt spielen"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Schließen"), QMessageBox::RejectRole);
    box.setDefaultButton(play);
    box.exec();
    // Buttons added with a text of their own have no standard button value to compare, so the
    // answer is read from the pointer of the clicked one.
    return box.clickedButton() == play;
}

void QtEditorDialogs::inform(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Information, QStringLiteral("Tobralux"), text);
}

EditorDialogs::Changes QtEditorDialogs::askSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tobralux"),
                    QStringLiteral("Änderungen speichern?"), QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    // As the only button with the reject role, this is also what Esc and closing the window
    // choose, so neither saves nor discards anything.
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return Changes::Save;
    if (box.clickedButton() == discard) return Changes::Discard;
    return Changes::Cancel;
}

bool QtEditorDialogs::offerRecovery(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Wiederherstellen?"), text,
                    QMessageBox::NoButton, parent);
    QPushButton* restore =
        box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    // Neither button has the reject role, so the box has no escape button and Esc does not answer
    // it. With that role here, Esc would count as "Verwerfen" and give up the edits.
    box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}

EditorDialogs::DiskChange QtEditorDialogs::askChangedOnDisk(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tobralux"), text, QMessageBox::NoButton,
                    parent);
    QPushButton* overwrite =
        box.addButton(QStringLiteral("Überschreiben"), QMessageBox::DestructiveRole);
    QPushButton* reload = box.addButton(QStringLiteral("Neu laden"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter and Esc both end in Cancel, so that neither the file nor the edits are lost without a
    // deliberate choice.
    box.setDefaultButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return DiskChange::Overwrite;
    if (box.clickedButton() == reload) return DiskChange::Reload;
    return DiskChange::Cancel;
}

bool QtEditorDialogs::saveDespiteFindings(QWidget* parent, const QStringList& findings) {
    const QString text =
        QStringLiteral("Die Prüfung fand Probleme:\n\n") + findings.join(QLatin1Char('\n'));
    // The heading brings two line breaks and n findings of one line bring n - 1 more: 13 findings
    // make 14 and fit the message box, 14 make 15 and go to the scrolling one. There the default
    // is left to the last button, "Abbrechen", as in the short box.
    if (isLongText(text)) {
        QDialog* box =
            makeLongTextBox(parent, QStringLiteral("Tobralux"), text,
                            {QStringLiteral("Trotzdem speichern"), QStringLiteral("Abbrechen")});
        const bool save = box->exec() == QDialog::Accepted;
        delete box;
        return save;
    }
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
    // The program's output goes straight to the editor's own output channels, so nothing has to
    // read it here.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus status) {
                         // After a crash the exit code means nothing, so -1 stands in for it.
                         finished(status == QProcess::NormalExit ? exitCode : -1);
                         // Deleted later because the process is still sending this very signal; a
                         // plain delete would destroy it during its own call.
                         process->deleteLater();
                     });
    // When the editor ends, the window is going away: no result is shown any more, and
    // the game (its level file goes with the editor) is asked to end.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] {
        // Comes before terminate, since the end it brings about would otherwise still call
        // finished.
        process->disconnect();
        process->terminate();
        // Holds up the editor's exit for at most three seconds before the program is ended by
        // force.
        if (!process->waitForFinished(3000)) process->kill();
    });
    // Started only after the signals are connected, so that even a very short run is reported.
    process->start(program, arguments);
    if (process->waitForStarted()) return true;
    // A program that never started sends no finished signal, so the callback stays unused and the
    // object is deleted here; its connection to aboutToQuit goes with it.
    delete process;
    return false;
}
