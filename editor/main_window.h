// The editor's main window: the maze grid in a paint box, the cell kind, the
// question, answer and size, and the buttons.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs.h"
#include "level_text.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TNL;

// The paint box: a canvas image that the handlers paint into, shown as it is.
class PaintBox final : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent);
    QImage& canvas() { return canvas_; }
    void resizeBox(int width, int height);

  signals:
    void mouseDown(Qt::MouseButton button, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Dragging with a button held paints every cell the pointer crosses.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage canvas_;
    Qt::MouseButton dragging_ = Qt::NoButton;
    QPoint lastPoint_;
};

class TTobralux final : public QWidget {
    Q_OBJECT
  public:
    explicit TTobralux(EditorDialogs* dialogs, QWidget* parent = nullptr);

    EditorLevel level;
    TNL* NL = nullptr;

    // The handlers, by their control and event.
    void FormCreate();
    void FormActivate();
    void drawLabyrinth();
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
    void undoLabyrinth();
    // A level pack from a question file, as tobralux-quiz makes it.
    void QuizClick();
    // F5: the level saved to a temporary file and played alone by the game beside the
    // editor ("tobralux --level FILE").
    void testPlay();
    // Whether the level changed since it was loaded or saved (the caption shows '*').
    bool modified() const { return modified_; }
    void setModified(bool modified);
    // The paint box for a maze of size n: trunc(400 / (n + 1)) pixels a cell.
    void sizePaintBox(int n);
    // The integer of Gr's text.
    int sizeN() const;
    EditorDialogs* dialogs() const { return dialogs_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // 1/2/3 or W/B/M choose Mauer/Buchstabe/Monster; with Buchstabe chosen a letter
    // A-Z picks it in the list.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void paintCell(int cx, int cy, int s, const QColor& colour);
    void writeLetter(int x, int y, int s, int index);
    // Asks "Änderungen speichern?" when the level changed: false when the user cancels
    // (or the save fails), so that what was about to happen does not.
    bool mayLeaveLevel();
    // Writes the level to the file chosen in the save dialog, or to name when given;
    // false when it was not saved.
    bool save(const QString& name = QString());
    // Ctrl+S: to the level's own file when it has one, else as "Speichern".
    void saveToOwnFile() { save(fileName_); }
    void updateCaption();
    EditorDialogs* dialogs_;
    uint64_t mazeSeed_ = 1;
    bool modified_ = false;
    QString fileName_; // the file loaded or last saved

  public:
    QFrame* Panel1;
    PaintBox* PB;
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

  private:
    // The level before the last generated maze, for its undo.
    struct Snapshot {
        std::unique_ptr<EditorLevel> level;
        QString frage[3], antwort;
    } beforeMaze_;
};

// The new-level dialog: asks for the size 10..27.
class TNL final : public QDialog {
    Q_OBJECT
  public:
    TNL(TTobralux* main, EditorDialogs* dialogs);
    QLineEdit* groesse;
    void OKClick();

  protected:
    // The dialog has no cancel: Escape does not close it.
    void reject() override {}

  private:
    TTobralux* main_;
    EditorDialogs* dialogs_;
};
