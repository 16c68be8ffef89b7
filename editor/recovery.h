// Unsaved edits kept beside the editor: a copy of the level written safely a few seconds
// after each change, removed on save or discard. An editor that ended without either
// (kill -9, a power cut, a quit signal) leaves its copy for the next start to offer.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// The recovery folder: $XDG_DATA_HOME/tobralux/recovery (~/.local/share/...).
QString defaultRecoveryFolder();

// A copy left by an editor that no longer runs.
struct RecoveryCopy {
    QString id;       // the files' common name in the folder
    QString fileName; // the level's own file, empty when it had none
    QByteArray bytes; // the level as a save would have written it
    QDateTime written;
};

class RecoveryStore {
  public:
    // Claims a place of its own in folder (made when missing): a lock held while this
    // editor runs, so that no other editor takes this copy for a left one.
    explicit RecoveryStore(const QString& folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    bool usable() const { return lockFd_ >= 0; }
    // Writes this editor's copy (name file first, then the level; each synced and renamed).
    bool write(const QByteArray& level, const QString& fileName, QString* problem);
    // Removes this editor's copy.
    void clear();
    bool hasCopy() const;
    // Where this editor's copy of the level goes ("<folder>/editor-<pid>-<random>.lev").
    QString copyPath() const;
    // A pattern for this editor's own folders beside its copy (the test-play's): they go
    // with the editor's other files when it is gone.
    QString ownFolderPattern(const QString& what) const;

    // The copies of editors that no longer run (their lock is free), newest first.
    std::vector<RecoveryCopy> leftCopies() const;
    // Removes a left copy (restored or declined).
    void discard(const RecoveryCopy& copy) const;

  private:
    QString path(const QString& id, const char* suffix) const;
    // Removes what editors that no longer run left besides a copy to offer: their locks,
    // names and temporary files without a copy, and their folders (kill -9 leaves them).
    void clearLeftovers() const;
    QString folder_;
    QString id_;
    int lockFd_ = -1;
};
