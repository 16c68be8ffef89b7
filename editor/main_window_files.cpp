// The editor's file operations: a new level, loading and saving (with the checks and
// "Trotzdem speichern"), leaving a changed level, and the recovery copy of unsaved edits.
#include "main_window.h"

#include "form_controls.h"

#include "levelfile/answer_rule.h"
#include "levelfile/level_read.h"
#include "levelfile/messages.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QTimer>

void TTobralux::startRecovery(const QString& folder, int delayMs) {
    recovery_ = std::make_unique<RecoveryStore>(folder);
    // The test-play's folder beside the copy: an editor killed while playing leaves it
    // where the next editor clears it.
    if (recovery_->usable())
        testPlay_.pattern = recovery_->ownFolderPattern(QStringLiteral("play"));
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(delayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &TTobralux::writeRecoveryNow);
    const std::vector<RecoveryCopy> left = recovery_->leftCopies();
    if (left.empty()) return;
    // The newest; older ones wait for the next start.
    const RecoveryCopy& copy = left.front();
    const QString what = copy.fileName.isEmpty()
                             ? QStringLiteral("einem neuen Level")
                             : QStringLiteral("„%1“").arg(QFileInfo(copy.fileName).fileName());
    const QString text =
        QStringLiteral("Der Editor wurde nicht regulär beendet. Ungespeicherte Änderungen an %1 "
                       "vom %2 sind noch da.\n\nWiederherstellen?")
            .arg(what, copy.written.toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
    const bool restore = dialogs_->offerRecovery(this, text);
    if (endingBySignal_) return; // the question was not answered: the copy stays
    if (restore) restoreCopy(copy);
    recovery_->discard(copy);
    writeRecoveryNow(); // the restored edits are this editor's copy now
}

void TTobralux::restoreCopy(const RecoveryCopy& copy) {
    const LoadedLevel read = readEditorLevel(copy.bytes.toStdString(), copy.fileName.toStdString());
    if (!read.isLevel) {
        dialogs_->warning(this, QStringLiteral("Die Sicherungskopie ist keine Level-Datei: %1")
                                    .arg(QString::fromStdString(read.refusal)));
        return;
    }
    // The level's own file as it is, and the unsaved edits one step on top of it.
    if (!copy.fileName.isEmpty() && QFileInfo(copy.fileName).isFile()) loadFile(copy.fileName);
    document.setFileName(copy.fileName);
    document.replaceBy(read.level, QStringLiteral("Wiederherstellen"));
    updateCaption();
}

void TTobralux::scheduleRecovery() {
    if (recovery_ == nullptr) return;
    if (modified())
        recoveryTimer_->start();
    else {
        recoveryTimer_->stop();
        recovery_->clear();
    }
}

QString TTobralux::recoveryCopyPath() const {
    return recovery_ ? recovery_->copyPath() : QString();
}

void TTobralux::writeRecoveryNow() {
    if (recovery_ == nullptr) return;
    if (!modified()) {
        recovery_->clear();
        return;
    }
    QString problem;
    if (recovery_->write(document.bytes(), document.fileName(), &problem)) {
        recoveryFailed_ = false;
        return;
    }
    std::fprintf(stderr, "TobraluxEditor: no recovery copy: %s\n", qPrintable(problem));
    // Said once in the window until a copy can be written again: the edits are not safe
    // from a crash now.
    if (recoveryFailed_ || endingBySignal_) return;
    recoveryFailed_ = true;
    dialogs_->warning(this, QStringLiteral("Die Sicherungskopie der ungespeicherten Änderungen "
                                           "kann nicht geschrieben werden (%1). Bitte bald "
                                           "speichern.")
                                .arg(problem));
}

void TTobralux::endBySignal() {
    endingBySignal_ = true;
    if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
    writeRecoveryNow();
    QCoreApplication::exit(0);
}

bool TTobralux::mayLeaveLevel() {
    if (!modified()) return true;
    switch (dialogs_->askSaveChanges(this)) {
    case EditorDialogs::Changes::Save:
        return save(document.fileName());
    case EditorDialogs::Changes::Discard:
        // The copy stays until the level on screen is really replaced (a load, a new
        // level) or the editor closes: a cancelled dialog after this keeps the edits.
        return true;
    case EditorDialogs::Changes::Cancel:
        break;
    }
    return false;
}

void TTobralux::NeuClick() {
    // Only what would be lost is asked about: changes are offered for saving; an unchanged
    // level (saved, or as read) and an empty editor ask nothing, and Ctrl+Z brings the
    // level before back.
    if (modified() && !mayLeaveLevel()) return;
    Buchst->setCurrentIndex(0);
    NL->groesse->clear();
    NL->ask();
    dialogs_->runModal(NL);
    if (NL->chosen() < 0) return; // cancelled: nothing changes
    document.newLevel(NL->chosen());
    Gr->setText(NL->groesse->text()); // as typed
    // Unchanged as it stands; Ctrl+Z brings the level before back.
    setClean();
}

void TTobralux::LadenClick() {
    if (!mayLeaveLevel()) return;
    // The level stays as it is until a file was chosen and read (Cancel changes nothing).
    const QString name = dialogs_->openFileName(this, lastFolder_);
    if (name.isEmpty()) return;
    loadFile(name);
}

bool TTobralux::loadFile(const QString& name) {
    // Only regular files, read with the game's bound: a FIFO or a device is refused at
    // once instead of blocking the editor.
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        dialogs_->error(this, QStringLiteral("\"%1\" ist keine Datei, sondern ein Ordner, eine "
                                             "Pipe oder ein Gerät: keine Level-Datei.")
                                  .arg(name));
        return false;
    }
    std::string text, problem;
    int error = 0;
    if (!readFileBounded(name.toStdString(), MAX_LEVEL_FILE_BYTES, &text, &problem, &error)) {
        const QString why =
            error != 0 ? QString::fromStdString(systemReason(MessageLanguage::German, error))
                       : QStringLiteral("größer als %1 Bytes, keine Level-Datei")
                             .arg(MAX_LEVEL_FILE_BYTES);
        dialogs_->error(
            this, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, why));
        return false;
    }
    const QByteArray bytes = QByteArray::fromStdString(text);
    const LoadedLevel loaded = readEditorLevel(text, name.toStdString());
    if (!loaded.isLevel) {
        dialogs_->error(this, QStringLiteral("\"%1\" ist keine Level-Datei: %2")
                                  .arg(name, QString::fromStdString(loaded.refusal)));
        return false;
    }
    Buchst->setCurrentIndex(0);
    document.loaded(loaded.level, name, bytes);
    if (level.wall(level.start, level.start) || level.hasObject(level.start, level.start))
        dialogs_->warning(this,
                          QStringLiteral("Auf dem Startfeld (2, 2) steht etwas: im Spiel stirbt "
                                         "der Spieler dort gleich. Die rechte Maustaste "
                                         "räumt es weg."));
    if (loaded.utf8)
        dialogs_->warning(this, QStringLiteral("Die Datei ist in UTF-8 geschrieben; sie wird beim "
                                               "Speichern als Windows-1252 geschrieben, wie das "
                                               "Spiel sie liest."));
    if (!loaded.skipped.empty()) {
        QStringList skipped;
        for (const std::string& line : loaded.skipped) skipped << QString::fromStdString(line);
        dialogs_->warning(this, QStringLiteral("Diese Zeilen wurden übersprungen:\n") +
                                    skipped.join(QLatin1Char('\n')));
    }
    rememberFile(name);
    updateCaption();
    watchFile();
    return true;
}

void TTobralux::watchFile() {
    if (watcher_ == nullptr) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, &TTobralux::fileChangedOnDisk);
    }
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!document.fileName().isEmpty()) watcher_->addPath(document.fileName());
}

void TTobralux::fileChangedOnDisk(const QString& path) {
    // A save by rename replaces the file: it is watched anew.
    if (QFileInfo::exists(path) && !watcher_->files().contains(path)) watcher_->addPath(path);
    if (path != document.fileName() || askingReload_ || !QFileInfo::exists(path) ||
        LevelDocument::stampOf(path) == document.stamp)
        return;
    // Unsaved edits are kept: a save asks then. An unchanged level is offered anew.
    if (modified()) return;
    askingReload_ = true;
    const bool reload = dialogs_->confirm(
        this, QStringLiteral("Die Datei \"%1\" wurde außerhalb des Editors geändert. Neu laden?")
                  .arg(path));
    askingReload_ = false;
    if (reload)
        loadFile(path);
    else
        document.stamp = LevelDocument::stampOf(path); // asked once for this change
}

void TTobralux::SpeichernClick() {
    saveToOwnFile();
}

bool TTobralux::save(const QString& given) {
    const QString answer = document.text(3);
    if (answer.trimmed().isEmpty()) {
        dialogs_->warning(this,
                          QStringLiteral("Die Antwort muß mindestens aus einem Zeichen bestehen!"));
        return false;
    }
    for (QChar c : answer)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            dialogs_->warning(this,
                              QStringLiteral("Die Antwort darf nur aus Großbuchstaben bestehen!"));
            return false;
        }
    const QString missing = QString::fromStdString(
        outsideWindows1252(level.frage[0] + level.frage[1] + level.frage[2]));
    if (!missing.isEmpty()) {
        dialogs_->warning(this, QStringLiteral("Diese Zeichen kann eine Level-Datei (Windows-1252) "
                                               "nicht speichern: %1\nBitte ersetzen.")
                                    .arg(missing));
        return false;
    }
    const QStringList findings = runChecks(true);
    if (!findings.isEmpty() && !dialogs_->saveDespiteFindings(this, findings)) return false;
    QString name = given.isEmpty() ? dialogs_->saveFileName(this, document.fileName().isEmpty()
                                                                      ? lastFolder_
                                                                      : document.fileName())
                                   : given;
    if (name.isEmpty()) return false;
    // A name typed without an extension is a level file all the same.
    if (given.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".lev");
    // The level's own file, changed on disk since it was read or saved (a second editor
    // saved it): writing now would drop that change without a word.
    if (name == document.fileName() && QFileInfo::exists(name) &&
        LevelDocument::stampOf(name) != document.stamp) {
        const QString text =
            QStringLiteral("Die Datei \"%1\" wurde geändert, seit sie hier geladen oder "
                           "gespeichert wurde (von einem anderen Editor oder Programm).\n\n"
                           "Überschreiben verwirft jene Änderung, Neu laden diese hier.")
                .arg(name);
        switch (dialogs_->askChangedOnDisk(this, text)) {
        case EditorDialogs::DiskChange::Overwrite:
            break;
        case EditorDialogs::DiskChange::Reload:
            loadFile(name);
            return false;
        case EditorDialogs::DiskChange::Cancel:
            return false;
        }
    }
    // Another file than the one loaded, that exists: ask before writing over it.
    if (name != document.fileName() && QFile::exists(name) &&
        !dialogs_->confirm(
            this, QStringLiteral("Die Datei \"%1\" gibt es schon. Überschreiben?").arg(name)))
        return false;
    // Written beside the old file, synced and renamed over it, every step checked: a full
    // disk or a file size limit keeps the old file whole and says so.
    std::string problem;
    int error = 0;
    if (!writeFileAtomically(name.toStdString(), document.bytes().toStdString(), &problem,
                             &error)) {
        dialogs_->error(
            this,
            QStringLiteral("Die Datei \"%1\" wurde nicht gespeichert, sie bleibt wie "
                           "sie war: %2")
                .arg(name, QString::fromStdString(systemReason(MessageLanguage::German, error))));
        return false;
    }
    // Texts set by the program since the last step belong to what was saved.
    document.saved(name);
    rememberFile(name);
    updateCaption();
    watchFile();
    runChecks(); // of the file as it now is
    return true;
}
