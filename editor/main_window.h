// The editor's main window: the maze grid in a paint box, the cell kind, the
// question, answer and size, and the buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs.h"
#include "editor_actions.h"
#include "grid_clip.h"
#include "grid_shapes.h"
#include "grid_view.h"
#include "level_document.h"
#include "new_level_dialog.h"
#include "recovery.h"

#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

class TTobralux final : public QWidget {
    Q_OBJECT
  public:
    explicit TTobralux(EditorDialogs* dialogs, QWidget* parent = nullptr);
    // The document's signals and the grid's focus leaving as the widgets go are not
    // followed.
    ~TTobralux() override;

    // The level being edited; the window shows it.
    LevelDocument document;
    EditLevel& level = document.level;
    TNL* NL = nullptr;

    // The handlers, by their control and event.
    void FormCreate();
    void FormActivate();
    void drawLabyrinth();
    // The keyboard's cell on the grid's picture (an overlay: no redraw of the grid).
    void placeCursor();
    void PBMouseDown(Qt::MouseButton button, int x, int y);
    void MauerClick();
    void MonsterClick();
    void BuchstabeClick();
    void Button1Click();
    void BeendenClick();
    void NeuClick();
    void LadenClick();
    // Reads a level file into the window; false (with a message box) when it cannot.
    bool loadFile(const QString& name);
    void SpeichernClick();
    // A maze for the size and the answer typed, with its letters, decoys and monsters;
    // Ctrl+Z takes it back in one step.
    void LabyrinthClick();
    // A level pack from a question file, as tobralux-quiz makes it.
    void QuizClick();
    // F5: the level saved to a temporary file and played alone by the game beside the
    // editor ("tobralux --level FILE").
    void testPlay();
    // The current tool at a level cell: Put (left button, Space) or Clear; true when
    // the level changed.
    bool editCell(Qt::MouseButton button, int x, int y);
    // Whether the level changed since it was loaded or saved (the caption shows '*').
    bool modified() const { return document.modified(); }
    // A step of the document, then the caption and the checks follow it.
    void recordEdit(const QString& text, int mergeId = -1);
    // The document shown anew: texts, size, grid, checks.
    void showDocument();
    // The checks of the level into the findings list: of the file itself while nothing
    // changed since it was read or saved, else (and always with toBeSaved) of what a save
    // would write. The messages in order.
    QStringList runChecks(bool toBeSaved = false);
    // The cell a clicked finding marks, (-1, -1) for none.
    QPoint highlighted() const { return highlight_; }
    // The keyboard's cell in the grid (level cells, y up).
    QPoint cursorCell() const { return cursor_; }
    // The files loaded or saved lately, newest first (at most 8).
    QStringList recentFiles() const { return recent_; }
    void openRecent(const QString& name);
    // The paint box for a maze of size n: trunc(side / (n + 1)) pixels a cell, side 400
    // at the form's size and more in a larger window.
    void sizePaintBox(int n);
    // The level's size n (cells 0..n), -1 before "Neu" or "Laden".
    int sizeN() const { return document.size(); }
    EditorDialogs* dialogs() const { return dialogs_; }

    // Unsaved edits kept in folder (see recovery.h), written delayMs after the last
    // change; a copy that an editor left there is offered ("Wiederherstellen?").
    void startRecovery(const QString& folder, int delayMs = 2000);
    // Writes the recovery copy at once (while the level has unsaved edits).
    void writeRecoveryNow();
    // Where this editor's recovery copy goes; empty before startRecovery.
    QString recoveryCopyPath() const;
    // A quit signal (SIGTERM, SIGHUP, SIGINT): the unsaved edits kept as a recovery copy,
    // then the editor ends without asking (a session that ends cannot answer).
    void endBySignal();
    bool endedBySignal() const { return endingBySignal_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The grid grows with the window; the controls beside it move along.
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl+Z in a text field undoes the window's steps, not the field's own.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // 1/2/3 or W/B/M choose Mauer/Buchstabe/Monster; with Buchstabe chosen a letter
    // A-Z picks it in the list.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Asks "Änderungen speichern?" when the level changed: false when the user cancels
    // (or the save fails), so that what was about to happen does not.
    bool mayLeaveLevel();
    // Writes the level to the file chosen in the save dialog, or to name when given;
    // false when it was not saved.
    bool save(const QString& name = QString());
    // Ctrl+S: to the level's own file when it has one, else as "Speichern".
    // "Speichern" (the button, Ctrl+S): the level's own file, asked for when it has none.
    void saveToOwnFile() { save(document.fileName()); }
    // "Speichern unter…" (Ctrl+Shift+S): always asks for the file.
    void saveUnderNewName() { save(); }
    void updateCaption();
    void setClean();
    // Notes a file loaded or saved: the recent list and the last folder.
    void rememberFile(const QString& name);
    void fillRecentMenu();
    void showFinding(QListWidgetItem* item);
    // Whether cells are drawn larger than the form draws them (the window was enlarged):
    // then with grid lines and large centred letters.
    bool largeCells() const;
    // After a change: the recovery copy written a moment later, or removed when nothing
    // is left unsaved.
    void scheduleRecovery();
    // A left copy as one step on the level's own file (or on an empty editor).
    void restoreCopy(const RecoveryCopy& copy);
    EditorDialogs* dialogs_;
    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    bool recoveryFailed_ = false; // said once until a copy is written again
    // The level's file, watched for changes by others (another editor's save).
    QFileSystemWatcher* watcher_ = nullptr;
    bool askingReload_ = false;
    void watchFile();
    void fileChangedOnDisk(const QString& path);
    bool endingBySignal_ = false;
    uint64_t mazeSeed_ = 1;
    TestPlay testPlay_; // F5
    QPoint highlight_{-1, -1};
    // The route over the grid, while "Weg zeigen" is ticked: made anew at each drawing.
    RouteOverlay route_;
    // A shape being drawn (rectangle, line, fill): where it began and the level before it.
    bool shapeStarted_ = false;
    GridCell shapeStart_{0, 0};
    EditLevel shapeBase_;
    // Draws the chosen shape from where the button went down to cell.
    void shapeEdit(Qt::MouseButton button, QPoint cell);
    // With a letter of the answer placed, the letter list moves on to the first letter of
    // the answer the maze does not hold yet.
    void nextAnswerLetter();
    // The status line: "Feld (x, y): what stands there" for the box's pixel (x, y);
    // empty for (-1, -1).
    void showCellAt(int x, int y);
    // F1: the keys of the editor.
    void showKeys();
    // The grid drawn zoom_ times its size (1 to MAX_ZOOM), scrolled in its view.
    static constexpr int MAX_ZOOM = 4;
    int zoom_ = 1;
    void zoomBy(int steps);
    // The region chosen with "Auswahl" (cells; empty: none; dragged from inside, it moves
    // with its cells, one step), and the clipboard's part: Ctrl+C copies it, Ctrl+X cuts
    // it (one step), Ctrl+V pastes at the grid's cursor (its lower left corner; one step),
    // also a region copied in another editor.
    QRect selection_;
    QRect draggedRegion_; // the region as it was when a drag inside it began
    void copySelection(bool cut);
    void pasteCells();
    QPoint cursor_{1, 1};
    QStringList recent_;
    QString lastFolder_;
    int gridPixels_ = 400;
    std::vector<std::pair<QWidget*, QPoint>> besideGrid_; // controls and their form places

    // The form's controls, by their names (tests find them by object name).
    QFrame* Panel1;
    PaintBox* PB = nullptr;
    QGroupBox* GroupBox1;
    QRadioButton* Mauer;
    QRadioButton* Buchstabe;
    QRadioButton* Monster;
    QComboBox* Buchst;
    QLineEdit* Frage1;
    QLineEdit* Frage2;
    QLineEdit* Frage3;
    QLineEdit* Antwort;
    QLineEdit* Gr;
    QPushButton* Neu;
    QPushButton* Laden;
    QPushButton* Speichern;
    QPushButton* Beenden;
    QPushButton* Button1;
    QPushButton* LabyrinthErzeugen;
    QPushButton* QuizErzeugen;
    QToolButton* Zuletzt; // the recent files, beside "Laden"
    QMenu* ZuletztMenu;
    QListWidget* Befunde; // the checks' findings, below the grid
    QCheckBox* WegZeigen; // the route over the grid (Strg+R)
    QComboBox* Form;      // what the mouse draws: Stift, Rechteck, Linie, Füllen, Verschieben
    QLabel* Feld;         // the cell under the pointer, below the grid
    QLabel* Objekte;      // "Objekte: n / 19", red at the limit
};
