// The editor's modal dialogs and message boxes, behind an interface that tests can
// answer.
#pragma once

#include "mazes/pack_plan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QDialog;
class QWidget;

class EditorDialogs {
  public:
    virtual ~EditorDialogs() = default;
    // A level file to open or to save to, starting in folder; empty when the user
    // cancelled.
    virtual QString openFileName(QWidget* parent, const QString& folder) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& folder) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Shows a dialog modally until it closes.
    virtual void runModal(QDialog* dialog) = 0;
    // A question file (text) to read, and a folder for a new pack (a new name may be
    // typed, or an empty folder chosen); empty when cancelled.
    virtual QString quizFileName(QWidget* parent) = 0;
    virtual QString packFolder(QWidget* parent) = 0;
    // The quiz's difficulty and seed; false when cancelled.
    virtual bool quizOptions(QWidget* parent, Difficulty* difficulty, uint64_t* seed) = 0;
    // The pack is made: "Jetzt spielen" (true) or "Schließen".
    virtual bool offerToPlay(QWidget* parent, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // "Änderungen speichern?" with Speichern / Verwerfen / Abbrechen.
    enum class Changes { Save, Discard, Cancel };
    virtual Changes askSaveChanges(QWidget* parent) = 0;
    // Unsaved edits of an editor that did not end normally: "Wiederherstellen" (true,
    // the default) or "Verwerfen".
    virtual bool offerRecovery(QWidget* parent, const QString& text) = 0;
    // The level's file changed on disk since it was loaded or saved (another editor, a
    // text editor): "Überschreiben", "Neu laden" (the file as it is now) or "Abbrechen".
    enum class DiskChange { Overwrite, Reload, Cancel };
    virtual DiskChange askChangedOnDisk(QWidget* parent, const QString& text) = 0;
    // The checks found problems: "Trotzdem speichern" (true) or "Abbrechen".
    virtual bool saveDespiteFindings(QWidget* parent, const QStringList& findings) = 0;
    // Starts another program (the game for a test-play) beside the editor; finished gets
    // its exit code (-1 when it crashed) once it ends. False when it cannot start.
    using Finished = std::function<void(int exitCode)>;
    virtual bool startProgram(QWidget* parent, const QString& program, const QStringList& arguments,
                              Finished finished) = 0;
};

// A box for a long text (more lines than a message box shows well): the text in a
// scrolling field, the box no taller than 60 % of the screen, one button per name (the
// first accepts; the default is the last unless given). Not shown yet.
QDialog* makeLongTextBox(QWidget* parent, const QString& title, const QString& text,
                         const QStringList& buttons, int defaultButton = -1);
// Whether a text is long enough for that box.
bool isLongText(const QString& text);

// The platform's standard dialogs.
class QtEditorDialogs final : public EditorDialogs {
  public:
    QString openFileName(QWidget* parent, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& folder) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void runModal(QDialog* dialog) override;
    QString quizFileName(QWidget* parent) override;
    QString packFolder(QWidget* parent) override;
    bool quizOptions(QWidget* parent, Difficulty* difficulty, uint64_t* seed) override;
    bool offerToPlay(QWidget* parent, const QString& text) override;
    void inform(QWidget* parent, const QString& text) override;
    Changes askSaveChanges(QWidget* parent) override;
    bool offerRecovery(QWidget* parent, const QString& text) override;
    DiskChange askChangedOnDisk(QWidget* parent, const QString& text) override;
    bool saveDespiteFindings(QWidget* parent, const QStringList& findings) override;
    bool startProgram(QWidget* parent, const QString& program, const QStringList& arguments,
                      Finished finished) override;
};
