/*
 * Builds the level editor's form and turns its clicks, keys and mouse strokes into changes of one
 * shared LevelDocument. A handler changes the document first and then calls recordEdit, which
 * makes the change an undo step. The way back runs through the document's signals: changed refills
 * the widgets through showDocument, and stepsChanged refreshes the caption, the recovery copy and
 * the findings. The constructor has to create the controls before it notes their places and sets
 * the tab order, because resizeEvent later computes the layout from those noted places.
 */
#include "main_window.h"

#include "editor_actions.h"
#include "form_controls.h"

#include "levelfile/level_read.h"
#include "mazes/level_check.h"
#include "mazes/maze_generator.h"
#include "mazes/pack_plan.h"
#include "quiz/quiz_pack.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>
#include <QValidator>

namespace {

// Accepts what typing makes up to a length; text set by the program may be longer, and
// such a line may still be shortened.
class TypingLimit final : public QValidator {
  public:
    // The line edit is also the QObject parent, so it deletes the validator along with itself and
    // edit_ does not outlive it.
    TypingLimit(int limit, QLineEdit* edit) : QValidator(edit), limit_(limit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return input.size() <= limit_ || input.size() < edit_->text().size() ? Acceptable : Invalid;
    }

  private:
    int limit_;
    QLineEdit* edit_;
};

// The form's size.
constexpr int FORM_WIDTH = 631, FORM_HEIGHT = 500;
constexpr int RECENT_FILES = 8;
const QString CAPTION = QStringLiteral("Tobralux - Leveleditor");

// QSettings can be neither copied nor moved; returning the temporary works because C++17 builds it
// directly in the caller. Each call opens a fresh object, and what was set is written out at the
// latest when that object is destroyed.
QSettings editorSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tobralux"),
                     QStringLiteral("editor"));
}

} // namespace

// dialogs is kept as a plain pointer and used by later handlers, so it must outlive the window;
// main sees to that by declaring it first. Controls that need a level (PB, Gr, Speichern) start
// disabled, and showDocument enables them once the document has one.
TTobralux::TTobralux(EditorDialogs* dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Tobralux"));
    setWindowTitle(CAPTION);
    QFont font(QStringLiteral("MS Sans Serif"));
    // Sized in pixels, not points, because the controls are placed in pixels too: a point size
    // would grow with the screen's resolution and no longer fit them.
    font.setPixelSize(11);
    setFont(font);
    // Outer size 639 x 478 with the frame; the client area below. It may grow.
    setMinimumSize(FORM_WIDTH, FORM_HEIGHT);
    // The window is still hidden, so Qt holds the resize event back until it is shown. That
    // matters, as resizeEvent uses Panel1, Befunde and Feld, which do not exist yet.
    resize(FORM_WIDTH, FORM_HEIGHT);
    move(255, 190);

    // The grid in a view that scrolls once it is zoomed in (Ctrl+wheel, Ctrl +/-).
    auto* view = control<QScrollArea>(this, "Panel1", 8, 24, 400, 400);
    view->setFrameStyle(QFrame::NoFrame);
    Panel1 = view;
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    PB = new PaintBox(nullptr);
    view->setWidget(PB);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setEnabled(false);
    connect(PB, &PaintBox::mouseDown, this, &TTobralux::PBMouseDown);
    // The step is recorded when the stroke ends, not per cell, so a whole drag is undone at once.
    // shapeStarted_ is read before it is reset, since it decides the step's name: the chosen entry
    // of Form for a shape, "Zeichnen" for plain drawing.
    connect(PB, &PaintBox::strokeEnded, this, [this] {
        const bool shape = shapeStarted_;
        shapeStarted_ = false;
        draggedRegion_ = QRect();
        recordEdit(shape ? Form->currentText() : QStringLiteral("Zeichnen"));
    });
    // The grid by keyboard: arrows move the cell cursor, Space puts, Delete clears.
    connect(PB, &PaintBox::cursorMoved, this, [this](int dx, int dy) {
        // n is -1 while there is no level. std::clamp is undefined when its upper bound is below
        // its lower one, hence the max(0, n) that leaves cell 0 as the whole range.
        const int n = sizeN();
        cursor_ = QPoint(std::clamp(cursor_.x() + dx, 0, std::max(0, n)),
                         std::clamp(cursor_.y() + dy, 0, std::max(0, n)));
        placeCursor(); // an overlay: the grid's picture stays
    });
    connect(PB, &PaintBox::cursorEdit, this, [this](Qt::MouseButton button) {
        if (editCell(button, cursor_.x(), cursor_.y())) drawLabyrinth();
        recordEdit(QStringLiteral("Zeichnen"));
    });

    WegZeigen = control<QCheckBox>(this, "WegZeigen", 424, 4, 201, 18);
    WegZeigen->setText(QStringLiteral("Weg zeigen (Strg+R)"));
    WegZeigen->setToolTip(QStringLiteral(
        "Der kürzeste Weg durch die Buchstaben der Antwort (gelb; orange, wenn er über "
        "Monster oder falsche Buchstaben führt), unerreichbare Felder grau, Monster auf dem "
        "Weg umkreist, unerreichbare Buchstaben durchgestrichen"));
    connect(WegZeigen, &QCheckBox::toggled, this, [this] { drawLabyrinth(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated,
            WegZeigen, &QCheckBox::toggle);
    GroupBox1 = control<QGroupBox>(this, "GroupBox1", 456, 24, 145, 129);
    GroupBox1->setTitle(QStringLiteral("Typ"));
    Mauer = control<QRadioButton>(GroupBox1, "Mauer", 16, 20, 73, 17);
    Mauer->setText(QStringLiteral("Mauer"));
    Mauer->setChecked(true);
    Buchstabe = control<QRadioButton>(GroupBox1, "Buchstabe", 16, 46, 89, 17);
    Buchstabe->setText(QStringLiteral("Buchstabe"));
    Monster = control<QRadioButton>(GroupBox1, "Monster", 16, 72, 73, 17);
    // What a press and drag draws: cell by cell, a rectangle's outline, a line, a fill.
    Form = control<QComboBox>(GroupBox1, "Form", 16, 98, 113, 22);
    Form->addItems({QStringLiteral("Stift"), QStringLiteral("Rechteck"), QStringLiteral("Linie"),
                    QStringLiteral("Füllen"), QStringLiteral("Verschieben"),
                    QStringLiteral("Auswahl")});
    Form->setToolTip(QStringLiteral(
        "Stift (Alt+S): jedes überstrichene Feld; Rechteck (Alt+R): die Umrandung vom Drücken "
        "bis zum Loslassen; Linie (Alt+L): eine gerade Linie; Füllen (Alt+F): die "
        "zusammenhängenden Felder der Art unter dem Zeiger; Verschieben (Alt+V): einen "
        "Buchstaben oder ein Monster mitnehmen; Auswahl (Alt+A): ein Rechteck für Strg+C, "
        "Strg+X und Strg+V. Jede Form ist ein Schritt zum Rückgängigmachen."));
    // A key for each form, in the list's order.
    const Qt::Key formKeys[] = {Qt::Key_S, Qt::Key_R, Qt::Key_L, Qt::Key_F, Qt::Key_V, Qt::Key_A};
    // The index i ties a key to an entry of Form: Key_F is number 3 and so picks "Füllen". An
    // entry added or moved in the list needs the same change in formKeys.
    for (int i = 0; i < static_cast<int>(std::size(formKeys)); ++i)
        connect(new QShortcut(QKeySequence(Qt::ALT | formKeys[i]), this), &QShortcut::activated,
                Form, [this, i] { Form->setCurrentIndex(i); });
    Monster->setText(QStringLiteral("Monster"));
    connect(Mauer, &QRadioButton::clicked, this, &TTobralux::MauerClick);
    connect(Buchstabe, &QRadioButton::clicked, this, &TTobralux::BuchstabeClick);
    connect(Monster, &QRadioButton::clicked, this, &TTobralux::MonsterClick);

    Buchst = control<QComboBox>(this, "Buchst", 552, 66, 41, 22);
    for (char c = 'A'; c <= 'Z'; ++c) Buchst->addItem(QString(QLatin1Char(c)));
    // Matches Mauer being preselected above. setChecked emits no clicked signal, so MauerClick
    // does not do this at the start.
    Buchst->setEnabled(false);

    label(this, "Label1", QStringLiteral("Frage:"), 424, 160);
    Objekte = label(this, "Objekte", QString(), 520, 158);
    Objekte->resize(105, 16);
    Objekte->setToolTip(QStringLiteral("Buchstaben und Monster: das Spiel nimmt höchstens 19"));
    Frage1 = control<QLineEdit>(this, "Frage1", 424, 176, 201, 21);
    Frage2 = control<QLineEdit>(this, "Frage2", 424, 200, 201, 21);
    Frage3 = control<QLineEdit>(this, "Frage3", 424, 224, 201, 21);
    // 35 characters for typing; a longer line from a file is kept whole (setMaxLength
    // would cut it).
    for (QLineEdit* f : {Frage1, Frage2, Frage3}) f->setValidator(new TypingLimit(35, f));
    label(this, "Label2", QStringLiteral("Antwort:"), 424, 248);
    Antwort = control<QLineEdit>(this, "Antwort", 424, 264, 121, 21);
    label(this, "Groesse", QStringLiteral("Größe:"), 576, 248);
    Gr = control<QLineEdit>(this, "Gr", 576, 264, 49, 21);
    Gr->setEnabled(false);
    Gr->setToolTip(QStringLiteral("Eine neue Größe (10 - 27) und Enter: das Labyrinth wächst "
                                  "oder schrumpft, sein Inneres bleibt an der Startecke; "
                                  "\"14 2 1\" verschiebt das Innere dabei um 2 nach rechts "
                                  "und 1 nach oben"));
    connect(Gr, &QLineEdit::returnPressed, this, [this] {
        // "N" or "N dx dy": the size, and where the old inside goes.
        const QStringList parts = Gr->text().simplified().split(QLatin1Char(' '));
        // One number is a size alone, three are a size and a shift: "14 2 1" becomes size 14, dx
        // 2, dy 1. Any other count leaves ok false, which also keeps the loop below from writing
        // past numbers[3]. An empty field splits into one empty part, which toInt refuses.
        bool ok = parts.size() == 1 || parts.size() == 3;
        int numbers[3] = {0, 0, 0};
        for (int i = 0; ok && i < parts.size(); ++i) numbers[i] = parts[i].toInt(&ok);
        const int size = numbers[0], dx = numbers[1], dy = numbers[2];
        // Unreadable input and an unchanged size both put the current size back and record
        // nothing, so Enter alone adds no undo step. The same size with a shift is a real change
        // and goes on to resize.
        if (!ok || (size == document.size() && dx == 0 && dy == 0)) {
            Gr->setText(QString::number(document.size()));
            return;
        }
        // A refused size returns before recordEdit, so the undo list gets no step for it.
        if (!document.resize(size, dx, dy)) {
            dialogs_->warning(this, QStringLiteral("Die Größe muss zwischen 10 und 27 liegen."));
            Gr->setText(QString::number(document.size()));
            return;
        }
        recordEdit(QStringLiteral("Größe"));
    });

    Neu = button(this, "Neu", QStringLiteral("Neu"), 488, 296, 75, 25);
    Laden = button(this, "Laden", QStringLiteral("Laden"), 424, 328, 75, 25);
    Speichern = button(this, "Speichern", QStringLiteral("Speichern"), 552, 328, 75, 25);
    Speichern->setEnabled(false);
    Speichern->setToolTip(
        QStringLiteral("In die Datei des Levels speichern (Strg+S); Speichern unter… mit "
                       "Strg+Umschalt+S"));
    Beenden = button(this, "Beenden", QStringLiteral("Beenden"), 488, 360, 75, 25);
    Button1 = button(this, "Button1", QStringLiteral("Refresh"), 424, 400, 201, 25);
    connect(Neu, &QPushButton::clicked, this, &TTobralux::NeuClick);
    connect(Laden, &QPushButton::clicked, this, &TTobralux::LadenClick);
    connect(Speichern, &QPushButton::clicked, this, &TTobralux::SpeichernClick);
    connect(Beenden, &QPushButton::clicked, this, &TTobralux::BeendenClick);
    connect(Button1, &QPushButton::clicked, this, &TTobralux::Button1Click);
    // Beside "Laden": the files loaded or saved lately.
    Zuletzt = control<QToolButton>(this, "Zuletzt", 501, 328, 18, 25);
    Zuletzt->setArrowType(Qt::DownArrow);
    Zuletzt->setToolTip(QStringLiteral("Zuletzt geöffnet"));
    Zuletzt->setPopupMode(QToolButton::InstantPopup);
    ZuletztMenu = new QMenu(Zuletzt);
    Zuletzt->setMenu(ZuletztMenu);
    // Filled each time it opens, so changes to recent_ need no update of the menu.
    connect(ZuletztMenu, &QMenu::aboutToShow, this, &TTobralux::fillRecentMenu);
    // Below the form: a maze at the push of a button, and a whole quiz.
    LabyrinthErzeugen =
        button(this, "Labyrinth", QStringLiteral("Labyrinth erzeugen"), 424, 432, 201, 25);
    QuizErzeugen = button(this, "Quiz", QStringLiteral("Quiz erzeugen…"), 424, 464, 201, 25);
    connect(LabyrinthErzeugen, &QPushButton::clicked, this, &TTobralux::LabyrinthClick);
    connect(QuizErzeugen, &QPushButton::clicked, this, &TTobralux::QuizClick);
    // Typing in one field is one step until another edit comes between.
    QLineEdit* fields[] = {Frage1, Frage2, Frage3, Antwort};
    for (int i = 0; i < 4; ++i) {
        // textChanged also comes when the program sets the text, for instance in showDocument. It
        // keeps the document in step with the field but records nothing, or an undo would itself
        // become a new step.
        connect(fields[i], &QLineEdit::textChanged, this,
                [this, i](const QString& now) { document.setText(i, now); });
        // textEdited comes from the user's typing alone. Qt emits it before textChanged, so the
        // document must take the text here as well; otherwise recordEdit would store the step with
        // the text from before the keystroke.
        connect(fields[i], &QLineEdit::textEdited, this, [this, i](const QString& now) {
            document.setText(i, now);
            // The merge ids 1 to 4 stand for the four fields and differ from the default -1, so
            // typing in Frage1 does not merge with typing in Antwort.
            recordEdit(QStringLiteral("Text"), i + 1);
        });
        // Lets eventFilter keep undo and redo keys away from the field.
        fields[i]->installEventFilter(this);
    }
    // Below the grid: what the checks find; a click marks the cell.
    Befunde = control<QListWidget>(this, "Befunde", 8, 444, GRID_PIXELS, 50);
    // Between the grid and the findings: the cell under the pointer and what stands there.
    Feld = label(this, "Feld", QString(), 8, 426);
    Feld->resize(GRID_PIXELS, 16);
    connect(PB, &PaintBox::pointerMoved, this, &TTobralux::showCellAt);
    connect(Befunde, &QListWidget::itemClicked, this, &TTobralux::showFinding);
    // Shortcuts of the buttons.
    const std::pair<QKeySequence, void (TTobralux::*)()> keys[] = {
        {QKeySequence::New, &TTobralux::NeuClick},
        {QKeySequence::Open, &TTobralux::LadenClick},
        {QKeySequence::Save, &TTobralux::saveToOwnFile},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TTobralux::saveUnderNewName},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), &TTobralux::BeendenClick},
    };
    for (const auto& [key, handler] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, handler);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TTobralux::showKeys);
    // Ctrl + (as the layout types it) and Ctrl =; one shortcut per sequence (two alike
    // would both stay silent).
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    for (const QKeySequence& more :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        if (!zoomIn.contains(more)) zoomIn << more;
    for (const QKeySequence& in : zoomIn)
        connect(new QShortcut(in, this), &QShortcut::activated, this, [this] { zoomBy(1); });
    QList<QKeySequence> zoomOut = QKeySequence::keyBindings(QKeySequence::ZoomOut);
    if (!zoomOut.contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)))
        zoomOut << QKeySequence(Qt::CTRL | Qt::Key_Minus);
    for (const QKeySequence& out : zoomOut)
        connect(new QShortcut(out, this), &QShortcut::activated, this, [this] { zoomBy(-1); });
    connect(PB, &PaintBox::zoomAsked, this, &TTobralux::zoomBy);
    // The grid's region through the clipboard (a text field keeps its own Ctrl+C/X/V).
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            [this] { copySelection(false); });
    connect(new QShortcut(QKeySequence::Cut, this), &QShortcut::activated, this,
            [this] { copySelection(true); });
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this,
            &TTobralux::pasteCells);
    auto* play = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(play, &QShortcut::activated, this, &TTobralux::testPlay);
    // Undo and redo go straight to the document, past the window's own handlers; the display
    // follows through the two signals connected below.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated,
            &document, &LevelDocument::undo);
    for (QKeySequence redo :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(redo, this), &QShortcut::activated, &document, &LevelDocument::redo);
    connect(&document, &LevelDocument::changed, this, &TTobralux::showDocument);
    // A step done, undone, redone or saved changes what is unsaved, and the findings of
    // the level as it stands (while the document changes, its steps do not know yet
    // whether the level is the file on disk).
    connect(&document, &LevelDocument::stepsChanged, this, [this] {
        updateCaption();
        scheduleRecovery();
        runChecks();
    });
    // The controls right of the grid keep their places relative to it.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() >= GRID_PIXELS + 16) besideGrid_.push_back({w, w->pos()});
    QSettings settings = editorSettings();
    recent_ = settings.value(QStringLiteral("recentFiles")).toStringList();
    lastFolder_ = settings.value(QStringLiteral("lastFolder")).toString();

    // Tab order: the kind (Buchstabe, Monster, Mauer), Buchst, the grid, the texts,
    // then the buttons.
    // The grid's frame takes no focus: the grid itself does, and shows it.
    Panel1->setFocusPolicy(Qt::NoFocus);
    QWidget* order[] = {Buchstabe, Monster, Mauer,     Buchst,  PB,  Frage1, Frage2, Frage3,
                        Antwort,   Laden,   Speichern, Beenden, Neu, Gr,     Button1};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    NL = new TNL(this, dialogs_);
    FormCreate();
}

// level is a reference to document.level, so this prepares the document's own cells directly and
// records no undo step.
void TTobralux::FormCreate() {
    Buchst->setCurrentIndex(0);
    level.start = START_CELL;
    level.clearGrid();
}

// Painting, showing and activating the window all lead here. As drawLabyrinth thus runs inside a
// paint event, anything in it that asked this window to repaint would bring on the next one,
// without end.
void TTobralux::FormActivate() {
    drawLabyrinth();
}

void TTobralux::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    FormActivate();
}

void TTobralux::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TTobralux::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends ActivationChange for losing the focus as well as for gaining it; isActiveWindow
    // picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TTobralux::MauerClick() {
    Buchst->setEnabled(false);
}
void TTobralux::MonsterClick() {
    Buchst->setEnabled(false);
}
// Like its two siblings, reached by a mouse click and by keyPressEvent, which calls click() on the
// button. The letter list is usable only while letters are being placed.
void TTobralux::BuchstabeClick() {
    Buchst->setEnabled(true);
}
void TTobralux::Button1Click() {
    drawLabyrinth();
}
void TTobralux::BeendenClick() {
    // Goes through closeEvent, so the question about unsaved changes is asked here as well.
    close();
}

// The members, document among them, are destroyed after this body, and the child widgets only
// later, in QWidget's destructor. A signal from PB in that time would run a handler on members
// that are gone, so both senders are cut off first. This also covers the lambdas, as they were
// connected with this as their context.
TTobralux::~TTobralux() {
    document.disconnect(this);
    if (PB != nullptr) PB->disconnect(this);
}

// Asks before anything is removed: on a cancel the event is ignored, and window and recovery copy
// both stay. After a quit signal the copy is kept, as it is what the next start offers. recovery_
// is null until startRecovery has run.
void TTobralux::closeEvent(QCloseEvent* event) {
    if (!mayLeaveLevel()) {
        event->ignore();
        return;
    }
    // Saved or discarded: no copy is left for the next start.
    if (recovery_ != nullptr && !endingBySignal_) recovery_->clear();
    event->accept();
}

void TTobralux::setClean() {
    document.setClean();
}

void TTobralux::showDocument() {
    QLineEdit* fields[] = {Frage1, Frage2, Frage3, Antwort};
    // Set only where the text differs: setText moves the cursor to the end, which would disturb
    // someone typing in the middle of a line.
    for (int i = 0; i < 4; ++i)
        if (fields[i]->text() != document.text(i)) fields[i]->setText(document.text(i));
    Gr->setText(document.hasLevel() ? QString::number(document.size()) : QString());
    Gr->setEnabled(document.hasLevel());
    PB->setEnabled(document.hasLevel());
    Speichern->setEnabled(document.hasLevel());
    // Before drawLabyrinth, so that the grid is drawn at the box's new size.
    sizePaintBox(sizeN());
    drawLabyrinth();
    updateCaption();
    runChecks();
}

void TTobralux::recordEdit(const QString& text, int mergeId) {
    document.record(text, mergeId);
}

// Rebuilds the list from nothing. Befunde owns its items and clear() deletes them, so an item
// pointer is not valid past the next check.
QStringList TTobralux::runChecks(bool toBeSaved) {
    // A marked cell belongs to an old finding and may no longer fit the level. The mark is
    // dropped, and the grid is redrawn only if there was one.
    const bool marked = highlight_.x() >= 0;
    highlight_ = QPoint(-1, -1);
    if (marked) drawLabyrinth();
    Befunde->clear();
    QStringList lines;
    for (const EditFinding& f : documentFindings(document.edit, toBeSaved)) {
        auto* item = new QListWidgetItem(QString::fromStdString(f.text), Befunde);
        // A finding about the level as a whole has a negative x and gets no cell; showFinding then
        // reads an invalid QVariant and clears the mark.
        if (f.x >= 0) item->setData(Qt::UserRole, QPoint(f.x, f.y));
        lines << item->text();
    }
    // This line is for the eye: it is not added to lines, so callers can take an empty result as
    // "no findings". Without item flags it cannot be clicked like a finding.
    if (lines.isEmpty() && document.hasLevel())
        (new QListWidgetItem(QStringLiteral("Keine Befunde: das Level ist spielbar und fair."),
                             Befunde))
            ->setFlags(Qt::NoItemFlags);
    return lines;
}

void TTobralux::showFinding(QListWidgetItem* item) {
    const QVariant cell = item->data(Qt::UserRole);
    highlight_ = cell.isValid() ? cell.toPoint() : QPoint(-1, -1);
    drawLabyrinth();
}

void TTobralux::rememberFile(const QString& name) {
    // The absolute path makes one entry of a file that was named in different relative ways.
    const QString path = QFileInfo(name).absoluteFilePath();
    // Removing before prepending moves a known file to the front without a duplicate. With eight
    // entries, reopening the third keeps eight; a new file makes nine, and the oldest drops out.
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > RECENT_FILES) recent_.removeLast();
    lastFolder_ = QFileInfo(path).absolutePath();
    QSettings settings = editorSettings();
    settings.setValue(QStringLiteral("recentFiles"), recent_);
    settings.setValue(QStringLiteral("lastFolder"), lastFolder_);
}

void TTobralux::fillRecentMenu() {
    ZuletztMenu->clear();
    if (recent_.isEmpty()) ZuletztMenu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    for (int i = 0; i < recent_.size(); ++i) {
        const QString name = recent_.at(i);
        // The number becomes the entry's access key, a single digit as long as RECENT_FILES stays
        // below 10. The path is filled in last, so a "%1" inside it is not replaced. The lambda
        // holds its own copy of name, because openRecent changes recent_ while it runs.
        connect(ZuletztMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name)),
                &QAction::triggered, this, [this, name] { openRecent(name); });
    }
}

// The question about unsaved edits comes first, so a cancel changes neither the level nor the
// list. A file that is gone is taken off the list, also in the settings, and the current level
// stays.
void TTobralux::openRecent(const QString& name) {
    if (!mayLeaveLevel()) return;
    if (!QFileInfo(name).isFile()) {
        dialogs_->error(this, QStringLiteral("Die Datei \"%1\" gibt es nicht mehr.").arg(name));
        recent_.removeAll(name);
        editorSettings().setValue(QStringLiteral("recentFiles"), recent_);
        return;
    }
    loadFile(name);
}

void TTobralux::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid is a square that leaves the form's original margins: 231 pixels in width, 100 in
    // height. A window of 1000 x 800 gives min(769, 700) = 700; the form's own 631 x 500 gives
    // 400, the lower limit.
    const int side = std::max(GRID_PIXELS, std::min(width() - (FORM_WIDTH - GRID_PIXELS),
                                                    height() - (FORM_HEIGHT - GRID_PIXELS)));
    // Nothing moves when the square and the findings list keep their sizes, for example when a
    // 1000 x 800 window only gets wider. The list's height is compared too, because a window can
    // grow taller while its width still limits the square.
    if (side == gridPixels_ && Befunde->height() == height() - (side + 50)) return;
    gridPixels_ = side;
    Panel1->setGeometry(8, 24, side, side);
    // Computed from the noted form places, not from the present ones, so repeated resizing adds up
    // no error. With side 700 a control at x = 488 goes to 788.
    for (const auto& [w, at] : besideGrid_) w->move(at.x() + side - GRID_PIXELS, at.y());
    Befunde->setGeometry(8, side + 44, side, height() - (side + 50));
    Feld->setGeometry(8, side + 26, side, 16);
    sizePaintBox(sizeN());
    drawLabyrinth();
}

bool TTobralux::eventFilter(QObject* watched, QEvent* event) {
    // A text field would take Ctrl+Z for its own undo; left unaccepted, the window's
    // shortcut gets it.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combination = key->keyCombination();
        if (combination == QKeyCombination(Qt::CTRL, Qt::Key_Z) ||
            combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
            combination == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            // Returning true keeps the event from the field, which would accept it and so claim
            // the key; ignored, it lets Qt go on to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With a file maze.lev and unsaved edits the title reads "Tobralux - Leveleditor [maze.lev] *".
void TTobralux::updateCaption() {
    setWindowTitle(CAPTION +
                   (document.fileName().isEmpty()
                        ? QString()
                        : QStringLiteral(" [") + document.fileName() + QStringLiteral("]")) +
                   (modified() ? QStringLiteral(" *") : QString()));
}

// Rounds the box down to whole cells, so no strip is left at its edge. For n = 14 at 400 pixels a
// cell has 400 / 15 = 26 and the box 390; zoomed twice it is 800 / 15 = 53 and 795. Without a
// level n + 1 is 0, and the test avoids the division and takes the full size.
void TTobralux::sizePaintBox(int n) {
    const int pixels = gridPixels_ * zoom_;
    const int s = n + 1 > 0 ? pixels / (n + 1) : pixels;
    const int side = n + 1 > 0 ? s * (n + 1) : pixels;
    PB->resizeBox(side, side);
}

void TTobralux::LabyrinthClick() {
    QString message;
    // The seed moves on with every click, also after a failure, so another try starts from a
    // different one. It begins at 1 in each new window.
    if (!generateMaze(document, mazeSeed_++, &message)) {
        dialogs_->warning(this, message);
        return;
    }
    // Recorded before the message opens, so the new maze is already an undo step while the dialog
    // waits.
    recordEdit(QStringLiteral("Labyrinth erzeugen"));
    dialogs_->inform(this, message);
}

void TTobralux::QuizClick() {
    makeQuiz(this, dialogs_);
}

void TTobralux::testPlay() {
    startTestPlay(this, dialogs_, document, &testPlay_);
}

// Gets the keys that the focused control did not use; a text field keeps its letters. The order of
// the tests matters: with Buchstabe chosen, W, B and M pick letters, and only 1, 2 and 3 still
// change the kind. So M selects entry 12 of Buchst then, but Monster while Mauer is chosen.
void TTobralux::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Combinations with Ctrl or Alt are passed on, so that Ctrl+B, say, does not change the kind.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (Buchstabe->isChecked() && key >= Qt::Key_A && key <= Qt::Key_Z) {
        Buchst->setCurrentIndex(key - Qt::Key_A);
        return;
    }
    QRadioButton* kind = key == Qt::Key_1 || key == Qt::Key_W   ? Mauer
                         : key == Qt::Key_2 || key == Qt::Key_B ? Buchstabe
                         : key == Qt::Key_3 || key == Qt::Key_M ? Monster
                                                                : nullptr;
    if (kind == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    // click() instead of setChecked, because it emits clicked and so runs the handler that enables
    // or disables Buchst.
    kind->click();
}
