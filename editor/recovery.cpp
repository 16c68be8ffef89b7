/*
 * Keeps a crash copy of one editor's unsaved level and finds the copies that dead editors left in
 * the same folder. Each store makes an id, and its files all begin with that id and a dot; the
 * lock on the id's ".lock" file is held as long as the store lives, so a free lock marks an editor
 * that is gone. The constructor takes the lock before it clears leftovers. After that, write() and
 * clear() touch only the store's own files, while leftCopies() and discard() deal with those of
 * others.
 */
#include "recovery.h"

#include "levelfile/level_limits.h"
#include "levelfile/messages.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another process holds the lock file (flock: released when its holder dies,
// also by kill -9).
bool heldByAnother(const QString& lockPath) {
    // Opened without O_CREAT: a missing lock file counts as not held, and asking leaves no new
    // file behind.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB answers at once instead of waiting for a living editor to end. A lock gained here is
    // only a probe, and the close gives it back.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace

QString defaultRecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tobralux/recovery");
}

RecoveryStore::RecoveryStore(const QString& folder) : folder_(folder) {
    if (!QDir().mkpath(folder_)) return;
    // The process id and a random number: a new editor that gets the id of one that
    // crashed (as in every container, where the first process is always 1 or 7) must not
    // take that editor's copy for its own.
    id_ = QStringLiteral("editor-%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const QString lock = path(id_, ".lock");
    lockFd_ = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (usable()) clearLeftovers();
}

void RecoveryStore::clearLeftovers() const {
    const QDir folder(folder_);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (!name.startsWith(QLatin1String("editor-"))) continue;
        // The id ends at the first dot, so "editor-7-0000abcd.lev" and a folder
        // "editor-7-0000abcd.play-..." both lead to the lock "editor-7-0000abcd.lock".
        const QString id = name.section(QLatin1Char('.'), 0, 0);
        if (id == id_ || heldByAnother(path(id, ".lock"))) continue;
        const bool copyLeft = QFileInfo::exists(path(id, ".lev"));
        // Folders and half-written temporary files go even when their editor left a copy, since
        // restoring needs neither.
        const bool part = entry.isDir() || name.contains(QLatin1String(".tmp-tobralux-"));
        // A copy to offer keeps its level, name and lock until it is restored or declined.
        if (copyLeft && !part) continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// The id in front lets clearLeftovers() of a later editor match the folder to its lock and remove
// it.
QString RecoveryStore::ownFolderPattern(const QString& what) const {
    return folder_ + QLatin1Char('/') + id_ + QLatin1Char('.') + what + QStringLiteral("-XXXXXX");
}

RecoveryStore::~RecoveryStore() {
    if (lockFd_ < 0) return;
    // A copy still here was not saved or discarded: it stays for the next start.
    if (!hasCopy()) QFile::remove(path(id_, ".lock"));
    ::close(lockFd_);
}

QString RecoveryStore::path(const QString& id, const char* suffix) const {
    return folder_ + QLatin1Char('/') + id + QLatin1String(suffix);
}

bool RecoveryStore::write(const QByteArray& level, const QString& fileName, QString* problem) {
    if (!usable()) {
        *problem = QStringLiteral("kein eigener Platz in ") + folder_;
        return false;
    }
    std::string why;
    int error = 0;
    // The name goes first: leftCopies() looks for ".lev" files, so a new copy is not found before
    // its name is there. If the name fails, the level is not written.
    const bool ok =
        writeFileAtomically(path(id_, ".name").toStdString(), fileName.toUtf8().toStdString(), &why,
                            &error) &&
        writeFileAtomically(path(id_, ".lev").toStdString(), level.toStdString(), &why, &error);
    if (!ok) *problem = QString::fromStdString(systemReason(MessageLanguage::German, error));
    return ok;
}

void RecoveryStore::clear() {
    if (!usable()) return;
    QFile::remove(path(id_, ".lev"));
    QFile::remove(path(id_, ".name"));
}

QString RecoveryStore::copyPath() const {
    return path(id_, ".lev");
}

bool RecoveryStore::hasCopy() const {
    return usable() && QFileInfo::exists(path(id_, ".lev"));
}

std::vector<RecoveryCopy> RecoveryStore::leftCopies() const {
    std::vector<RecoveryCopy> copies;
    // QDir::Time puts the newest first, and startRecovery() relies on that when it takes the front
    // one.
    const QFileInfoList levels =
        QDir(folder_).entryInfoList({QStringLiteral("*.lev")}, QDir::Files, QDir::Time);
    for (const QFileInfo& level : levels) {
        const QString id = level.completeBaseName();
        if (id == id_ || heldByAnother(path(id, ".lock"))) continue;
        std::string bytes, name, problem;
        if (!readFileBounded(level.filePath().toStdString(), MAX_LEVEL_FILE_BYTES, &bytes,
                             &problem))
            continue;
        // The result is not checked: the level is worth offering without its name, and an empty
        // name stands for a level never saved.
        readFileBounded(path(id, ".name").toStdString(), 4096, &name, &problem);
        copies.push_back({id, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          QByteArray::fromStdString(bytes), level.lastModified()});
    }
    return copies;
}

void RecoveryStore::discard(const RecoveryCopy& copy) const {
    for (const char* suffix : {".lev", ".name", ".lock"}) QFile::remove(path(copy.id, suffix));
}
