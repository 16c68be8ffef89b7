/*
 * Passes the views' requests on to the editing core, converting between Qt's and the standard
 * library's strings, and signals what changed. Where both signals are sent, changed comes before
 * stepsChanged. The file's stamp is taken anew on loading and saving.
 */
#include "level_document.h"

#include <QDateTime>
#include <QFileInfo>

LevelDocument::DiskStamp LevelDocument::stampOf(const QString& file) {
    const QFileInfo info(file);
    // A missing file gives the stamp (-1, -1), which differs from that of an existing one.
    if (!info.exists()) return {};
    return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

QString LevelDocument::text(int field) const {
    return QString::fromStdString(field < 3 ? level.frage[field] : level.antwort);
}

void LevelDocument::setText(int field, const QString& text) {
    (field < 3 ? level.frage[field] : level.antwort) = text.toStdString();
}

// A refused resize sends no signal. After a successful one stepsChanged is left to record, which
// the caller has to call.
bool LevelDocument::resize(int newN, int dx, int dy) {
    if (!resizeLevel(level, newN, dx, dy)) return false;
    emit changed();
    return true;
}

void LevelDocument::newLevel(int n) {
    edit.newLevel(n);
    emit changed();
    emit stepsChanged();
}

void LevelDocument::loaded(const EditLevel& read, const QString& name, const QByteArray& bytes) {
    edit.loaded(read, name.toStdString(), bytes.toStdString());
    stamp = stampOf(name);
    emit changed();
    emit stepsChanged();
}

void LevelDocument::saved(const QString& name) {
    edit.saved(name.toStdString());
    // The file must already be written when this runs; a stamp taken earlier would make the
    // editor's own save look like someone else's change.
    stamp = stampOf(name);
    emit stepsChanged();
}

void LevelDocument::record(const QString& text, int mergeId) {
    if (edit.record(text.toStdString(), mergeId)) emit stepsChanged();
}

void LevelDocument::undo() {
    if (!edit.undo()) return;
    emit changed();
    emit stepsChanged();
}

void LevelDocument::redo() {
    if (!edit.redo()) return;
    emit changed();
    emit stepsChanged();
}

void LevelDocument::setClean() {
    edit.setClean();
    emit stepsChanged();
}

// Sends no stepsChanged, since no step is made.
void LevelDocument::restore(const EditLevel& state) {
    edit.restore(state);
    emit changed();
}

void LevelDocument::replaceBy(const EditLevel& state, const QString& text) {
    edit.replaceBy(state, text.toStdString());
    emit changed();
    emit stepsChanged();
}

QByteArray LevelDocument::bytes() const {
    const std::string b = edit.bytes();
    // The size is passed along, so the copy doesn't stop at a zero byte.
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

QByteArray LevelDocument::onDisk() const {
    return QByteArray(edit.onDisk.data(), static_cast<qsizetype>(edit.onDisk.size()));
}
