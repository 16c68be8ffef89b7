#include "main_window.h"

#include "levelfile/answer_rule.h"
#include "levelfile/level_read.h"
#include "mazes/level_check.h"
#include "mazes/maze_generator.h"
#include "mazes/pack_plan.h"
#include "platform/file_read.h"
#include "tools/quiz/quiz_pack.h"

#include <chrono>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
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
#include <QSaveFile>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>
#include <QValidator>

namespace {

// Accepts what typing makes up to a length; text set by the program may be longer, and
// such a line may still be shortened.
class TypingLimit final : public QValidator {
  public:
    TypingLimit(int limit, QLineEdit* edit) : QValidator(edit), limit_(limit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return input.size() <= limit_ || input.size() < edit_->text().size() ? Acceptable : Invalid;
    }

  private:
    int limit_;
    QLineEdit* edit_;
};

const QColor WALL_GREEN(0, 128, 0);
const QColor LETTER_RED(255, 0, 0);
const QColor MONSTER_BLUE(0, 0, 255);
const QColor EMPTY_WHITE(255, 255, 255);
const QColor START_BLACK(0, 0, 0);
const QColor GRID_GREY(200, 200, 200);
const QColor HIGHLIGHT_ORANGE(255, 150, 0);
// The grid's side at the form's size, and the form's size.
constexpr int GRID_PIXELS = 400;
constexpr int FORM_WIDTH = 631, FORM_HEIGHT = 500;
constexpr int RECENT_FILES = 8;
const QString CAPTION = QStringLiteral("Tobralux - Leveleditor");

template <typename T> T* control(QWidget* parent, const char* name, int x, int y, int w, int h) {
    T* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, h);
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                    int h) {
    QPushButton* b = control<QPushButton>(parent, name, x, y, w, h);
    b->setText(caption);
    return b;
}

QSettings editorSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tobralux"),
                     QStringLiteral("editor"));
}

// A finding in the designer's words.
QString findingText(const LevelFinding& f) {
    using Kind = LevelFinding::Kind;
    switch (f.kind) {
    case Kind::FileProblem:
        return QStringLiteral("Datei: ") + QString::fromStdString(f.text);
    case Kind::StartWall:
        return QStringLiteral("Auf dem Startfeld (2, 2) steht eine Mauer.");
    case Kind::StartObject:
        return QStringLiteral("Auf dem Startfeld (2, 2) steht ein Buchstabe oder Monster.");
    case Kind::StartCorner:
        return QStringLiteral("Die Mauer bei (%1, %2) berührt die Startecke: sie füllt beim Start "
                              "die halbe Sicht.")
            .arg(f.x)
            .arg(f.y);
    case Kind::BorderOpen:
        return QStringLiteral("Der Rand hat eine Lücke: der Start ist nicht eingeschlossen.");
    case Kind::LetterMissing:
        return QStringLiteral("Die Antwort braucht %1 × %2, im Labyrinth stehen %3.")
            .arg(f.needed)
            .arg(QLatin1Char(f.letter))
            .arg(f.present);
    case Kind::LetterUnreachable:
        return QStringLiteral("Der Buchstabe %1 ist vom Start aus nicht zu erreichen.")
            .arg(QLatin1Char(f.letter));
    case Kind::WrongLetter:
        return QStringLiteral("Auf dem einzigen Weg muß ein falscher Buchstabe gegessen werden.");
    case Kind::MonsterOnRoute:
        return QStringLiteral("Ein Monster startet auf dem einzigen Weg.");
    case Kind::TooLong:
        return QStringLiteral("Der Weg dauert geschätzt %1 s, mehr als 75 s.")
            .arg(static_cast<int>(f.seconds + 0.5));
    }
    return QString::fromStdString(f.text);
}

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeBox(GRID_PIXELS, GRID_PIXELS);
}

void PaintBox::resizeBox(int width, int height) {
    setGeometry(0, 0, width, height);
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(Qt::white);
    QPainter p(&next);
    p.drawImage(0, 0, canvas_);
    canvas_ = next;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    dragging_ = event->button();
    lastPoint_ = pos;
    emit mouseDown(event->button(), pos.x(), pos.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == Qt::NoButton || !(event->buttons() & dragging_)) return;
    // Every cell along the way, also when the pointer moves fast: steps of a pixel.
    const QPoint to = event->position().toPoint();
    const QPoint d = to - lastPoint_;
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    for (int i = 1; i <= steps; ++i)
        emit mouseDown(dragging_, lastPoint_.x() + d.x() * i / steps,
                       lastPoint_.y() + d.y() * i / steps);
    lastPoint_ = to;
}

void PaintBox::mouseReleaseEvent(QMouseEvent*) {
    if (dragging_ == Qt::NoButton) return;
    dragging_ = Qt::NoButton;
    emit strokeEnded();
}

TTobralux::TTobralux(EditorDialogs* dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Tobralux"));
    setWindowTitle(CAPTION);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    // Outer size 639 x 478 with the frame; the client area below. It may grow.
    setMinimumSize(FORM_WIDTH, FORM_HEIGHT);
    resize(FORM_WIDTH, FORM_HEIGHT);
    move(255, 190);

    Panel1 = control<QFrame>(this, "Panel1", 8, 24, 400, 400);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PB = new PaintBox(Panel1);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setEnabled(false);
    connect(PB, &PaintBox::mouseDown, this, &TTobralux::PBMouseDown);
    connect(PB, &PaintBox::strokeEnded, this, [this] { recordEdit(QStringLiteral("Zeichnen")); });

    GroupBox1 = control<QGroupBox>(this, "GroupBox1", 456, 24, 145, 129);
    GroupBox1->setTitle(QStringLiteral("Typ"));
    Mauer = control<QRadioButton>(GroupBox1, "Mauer", 16, 24, 73, 17);
    Mauer->setText(QStringLiteral("Mauer"));
    Mauer->setChecked(true);
    Buchstabe = control<QRadioButton>(GroupBox1, "Buchstabe", 16, 56, 89, 17);
    Buchstabe->setText(QStringLiteral("Buchstabe"));
    Monster = control<QRadioButton>(GroupBox1, "Monster", 16, 88, 73, 17);
    Monster->setText(QStringLiteral("Monster"));
    connect(Mauer, &QRadioButton::clicked, this, &TTobralux::MauerClick);
    connect(Buchstabe, &QRadioButton::clicked, this, &TTobralux::BuchstabeClick);
    connect(Monster, &QRadioButton::clicked, this, &TTobralux::MonsterClick);

    Buchst = control<QComboBox>(this, "Buchst", 552, 80, 41, 22);
    for (char c = 'A'; c <= 'Z'; ++c) Buchst->addItem(QString(QLatin1Char(c)));
    Buchst->setEnabled(false);

    label(this, "Label1", QStringLiteral("Frage:"), 424, 160);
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

    Neu = button(this, "Neu", QStringLiteral("Neu"), 488, 296, 75, 25);
    Laden = button(this, "Laden", QStringLiteral("Laden"), 424, 328, 75, 25);
    Speichern = button(this, "Speichern", QStringLiteral("Speichern"), 552, 328, 75, 25);
    Speichern->setEnabled(false);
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
        QString* text = i < 3 ? &document.frage[i] : &document.antwort;
        connect(fields[i], &QLineEdit::textChanged, this,
                [text](const QString& now) { *text = now; });
        connect(fields[i], &QLineEdit::textEdited, this, [this, i, text](const QString& now) {
            *text = now;
            recordEdit(QStringLiteral("Text"), i + 1);
        });
        fields[i]->installEventFilter(this);
    }
    // Below the grid: what the checks find; a click marks the cell.
    Befunde = control<QListWidget>(this, "Befunde", 8, 432, GRID_PIXELS, 62);
    connect(Befunde, &QListWidget::itemClicked, this, &TTobralux::showFinding);
    // Shortcuts of the buttons.
    const std::pair<QKeySequence, void (TTobralux::*)()> keys[] = {
        {QKeySequence::New, &TTobralux::NeuClick},
        {QKeySequence::Open, &TTobralux::LadenClick},
        {QKeySequence::Save, &TTobralux::saveToOwnFile},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TTobralux::SpeichernClick},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), &TTobralux::BeendenClick},
    };
    for (const auto& [key, handler] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, handler);
    auto* play = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(play, &QShortcut::activated, this, &TTobralux::testPlay);
    QUndoStack* steps = &document.undoStack();
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, steps,
            &QUndoStack::undo);
    for (QKeySequence redo :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(redo, this), &QShortcut::activated, steps, &QUndoStack::redo);
    connect(steps, &QUndoStack::cleanChanged, this, [this] { updateCaption(); });
    connect(&document, &LevelDocument::changed, this, &TTobralux::showDocument);
    // The controls right of the grid keep their places relative to it.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() >= GRID_PIXELS + 16) besideGrid_.push_back({w, w->pos()});
    QSettings settings = editorSettings();
    recent_ = settings.value(QStringLiteral("recentFiles")).toStringList();
    lastFolder_ = settings.value(QStringLiteral("lastFolder")).toString();

    // Tab order: the kind (Buchstabe, Monster, Mauer), Buchst, the grid, the texts,
    // then the buttons.
    Panel1->setFocusPolicy(Qt::TabFocus);
    QWidget* order[] = {Buchstabe, Monster, Mauer,     Buchst,  Panel1, Frage1, Frage2, Frage3,
                        Antwort,   Laden,   Speichern, Beenden, Neu,    Gr,     Button1};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    NL = new TNL(this, dialogs_);
    FormCreate();
}

void TTobralux::FormCreate() {
    Buchst->setCurrentIndex(0);
    level.start = 2;
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            level.mauern[x][y] = false;
            level.objekte[x][y].belegt = false;
        }
}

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
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TTobralux::drawLabyrinth() {
    QImage& canvas = PB->canvas();
    QPainter p(&canvas);
    const int h = canvas.height();
    p.fillRect(canvas.rect(), EMPTY_WHITE);
    const int n = sizeN();
    const int s = n + 1 > 0 ? gridPixels_ / (n + 1) : gridPixels_;
    const bool large = largeCells();
    p.setFont(font());
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const QRect square(x * s, h - (y + 1) * s, s, s);
            if (!square.intersects(canvas.rect())) continue;
            if (level.mauern[x][y]) p.fillRect(square, WALL_GREEN);
            const obj& o = level.objekte[x][y];
            if (!o.belegt) continue;
            if (o.typ == QLatin1String("o")) {
                p.fillRect(square, LETTER_RED);
                if (large) {
                    drawLetter(p, square, o.nr - 1);
                } else {
                    p.setPen(Qt::black);
                    p.drawText(square, Qt::AlignLeft | Qt::AlignTop, Buchst->itemText(o.nr - 1));
                }
            } else {
                p.fillRect(square, MONSTER_BLUE);
            }
        }
    const QRect start(level.start * s, h - (level.start + 1) * s, s, s);
    p.fillRect(start, START_BLACK);
    // Something on the start cell shows inside the black square.
    const obj& onStart = level.objekte[level.start][level.start];
    const int inset = std::max(1, s / 4);
    if (onStart.belegt)
        p.fillRect(start.adjusted(inset, inset, -inset, -inset),
                   onStart.typ == QLatin1String("o") ? LETTER_RED : MONSTER_BLUE);
    else if (level.mauern[level.start][level.start])
        p.fillRect(start.adjusted(inset, inset, -inset, -inset), WALL_GREEN);
    if (large) {
        p.setPen(GRID_GREY);
        for (int i = 0; i <= n + 1; ++i) {
            p.drawLine(i * s, 0, i * s, (n + 1) * s);
            p.drawLine(0, i * s, (n + 1) * s, i * s);
        }
    }
    // The cell of the finding clicked last.
    if (highlight_.x() >= 0) {
        p.setPen(QPen(HIGHLIGHT_ORANGE, std::max(2, s / 6)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            QRect(highlight_.x() * s, h - (highlight_.y() + 1) * s, s, s).adjusted(1, 1, -1, -1));
    }
    PB->update();
}

bool TTobralux::largeCells() const {
    const int n = sizeN();
    return n + 1 > 0 && gridPixels_ / (n + 1) > GRID_PIXELS / (n + 1);
}

void TTobralux::drawLetter(QPainter& p, const QRect& square, int index) {
    QFont big = font();
    big.setBold(true);
    big.setPixelSize(std::max(8, square.height() * 7 / 10));
    p.setFont(big);
    p.setPen(Qt::black);
    p.drawText(square, Qt::AlignCenter, Buchst->itemText(index));
    p.setFont(font());
}

void TTobralux::paintCell(int cx, int cy, int s, const QColor& colour) {
    QPainter p(&PB->canvas());
    p.fillRect(QRect(cx * s, cy * s, s, s), colour);
    if (largeCells()) {
        p.setPen(GRID_GREY);
        p.drawRect(QRect(cx * s, cy * s, s, s));
    }
}

void TTobralux::writeLetter(int x, int y, int s, int index) {
    QPainter p(&PB->canvas());
    if (largeCells()) {
        drawLetter(p, QRect(x, y - 1, s, s), index);
        return;
    }
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, s, s), Qt::AlignLeft | Qt::AlignTop, Buchst->itemText(index));
}

void TTobralux::PBMouseDown(Qt::MouseButton button, int x, int y) {
    const int n = sizeN();
    if (n + 1 <= 0) return;
    const int s = PB->height() / (n + 1);
    if (s <= 0 || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    const EditTool tool = Mauer->isChecked()       ? EditTool::Wall
                          : Buchstabe->isChecked() ? EditTool::Letter
                                                   : EditTool::Monster;
    const EditButton edit = button == Qt::LeftButton ? EditButton::Put : EditButton::Clear;
    if (document.paint(tool, Buchst->currentIndex(), edit, x / s, n - y / s)) drawLabyrinth();
    // A click is a step of its own; a stroke becomes one when the button is let go.
    if (!PB->stroking()) recordEdit(QStringLiteral("Zeichnen"));
}

void TTobralux::MauerClick() {
    Buchst->setEnabled(false);
}
void TTobralux::MonsterClick() {
    Buchst->setEnabled(false);
}
void TTobralux::BuchstabeClick() {
    Buchst->setEnabled(true);
}
void TTobralux::Button1Click() {
    drawLabyrinth();
}
void TTobralux::BeendenClick() {
    close();
}

void TTobralux::closeEvent(QCloseEvent* event) {
    if (mayLeaveLevel())
        event->accept();
    else
        event->ignore();
}

void TTobralux::setClean() {
    document.undoStack().setClean();
    updateCaption();
}

void TTobralux::showDocument() {
    const QString texts[] = {document.frage[0], document.frage[1], document.frage[2],
                             document.antwort};
    QLineEdit* fields[] = {Frage1, Frage2, Frage3, Antwort};
    for (int i = 0; i < 4; ++i)
        if (fields[i]->text() != texts[i]) fields[i]->setText(texts[i]);
    Gr->setText(document.hasLevel() ? QString::number(document.n) : QString());
    PB->setEnabled(document.hasLevel());
    Speichern->setEnabled(document.hasLevel());
    sizePaintBox(sizeN());
    drawLabyrinth();
    updateCaption();
    runChecks();
}

void TTobralux::recordEdit(const QString& text, int mergeId) {
    const int before = document.undoStack().index();
    document.record(text, mergeId);
    updateCaption();
    if (document.undoStack().index() != before || mergeId >= 0) runChecks();
}

QStringList TTobralux::runChecks() {
    const bool marked = highlight_.x() >= 0;
    highlight_ = QPoint(-1, -1);
    if (marked) drawLabyrinth();
    Befunde->clear();
    if (!document.hasLevel()) return {};
    if (document.antwort.trimmed().isEmpty()) {
        new QListWidgetItem(QStringLiteral("Die Antwort fehlt."), Befunde);
        return {QStringLiteral("Die Antwort fehlt.")};
    }
    const QByteArray bytes = document.bytes();
    const std::string name =
        document.fileName.isEmpty() ? std::string("Level") : document.fileName.toStdString();
    QStringList lines;
    for (const LevelFinding& f :
         findLevelProblems(parseLevel(std::string(bytes.constData(), bytes.size()), name))) {
        auto* item = new QListWidgetItem(findingText(f), Befunde);
        if (f.x >= 0) item->setData(Qt::UserRole, QPoint(f.x, f.y));
        lines << item->text();
    }
    if (lines.isEmpty())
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
    const QString path = QFileInfo(name).absoluteFilePath();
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
        connect(ZuletztMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name)),
                &QAction::triggered, this, [this, name] { openRecent(name); });
    }
}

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
    const int side = std::max(GRID_PIXELS, std::min(width() - (FORM_WIDTH - GRID_PIXELS),
                                                    height() - (FORM_HEIGHT - GRID_PIXELS)));
    if (side == gridPixels_ && Befunde->height() == height() - (side + 38)) return;
    gridPixels_ = side;
    Panel1->setGeometry(8, 24, side, side);
    for (const auto& [w, at] : besideGrid_) w->move(at.x() + side - GRID_PIXELS, at.y());
    Befunde->setGeometry(8, side + 32, side, height() - (side + 38));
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
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTobralux::updateCaption() {
    setWindowTitle(CAPTION +
                   (document.fileName.isEmpty()
                        ? QString()
                        : QStringLiteral(" [") + document.fileName + QStringLiteral("]")) +
                   (modified() ? QStringLiteral(" *") : QString()));
}

bool TTobralux::mayLeaveLevel() {
    if (!modified()) return true;
    switch (dialogs_->askSaveChanges(this)) {
    case EditorDialogs::Changes::Save:
        return save();
    case EditorDialogs::Changes::Discard:
        return true;
    case EditorDialogs::Changes::Cancel:
        break;
    }
    return false;
}

void TTobralux::sizePaintBox(int n) {
    const int s = n + 1 > 0 ? gridPixels_ / (n + 1) : gridPixels_;
    const int side = n + 1 > 0 ? s * (n + 1) : gridPixels_;
    PB->resizeBox(side, side);
}

void TTobralux::NeuClick() {
    if (!mayLeaveLevel()) return;
    if (!dialogs_->confirm(
            this, QStringLiteral("Sind sie sicher, daß sie ein neues Level machen wollen?")))
        return;
    Buchst->setCurrentIndex(0);
    NL->groesse->clear();
    NL->ask();
    dialogs_->runModal(NL);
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
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs_->error(this, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                                  .arg(name, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.read(MAX_EDITOR_FILE_BYTES + 1);
    if (bytes.size() > MAX_EDITOR_FILE_BYTES) {
        dialogs_->error(this,
                        QStringLiteral("Die Datei \"%1\" ist zu groß für einen Level.").arg(name));
        return false;
    }
    EditorLevel read;
    const LoadedLevel loaded = readEditorLevel(bytes, &read, name);
    if (!loaded.isLevel) {
        dialogs_->error(
            this, QStringLiteral("\"%1\" ist keine Level-Datei: %2").arg(name, loaded.refusal));
        return false;
    }
    Buchst->setCurrentIndex(0);
    document.loaded(read, loaded, name);
    if (level.mauern[level.start][level.start] || level.objekte[level.start][level.start].belegt)
        dialogs_->warning(this,
                          QStringLiteral("Auf dem Startfeld (2, 2) steht etwas: im Spiel stirbt "
                                         "der Spieler dort gleich. Die rechte Maustaste "
                                         "räumt es weg."));
    if (loaded.utf8)
        dialogs_->warning(this, QStringLiteral("Die Datei ist in UTF-8 geschrieben; sie wird beim "
                                               "Speichern als Windows-1252 geschrieben, wie das "
                                               "Spiel sie liest."));
    if (!loaded.skipped.isEmpty())
        dialogs_->warning(this, QStringLiteral("Diese Zeilen wurden übersprungen:\n") +
                                    loaded.skipped.join(QLatin1Char('\n')));
    rememberFile(name);
    updateCaption();
    return true;
}

void TTobralux::SpeichernClick() {
    save();
}

bool TTobralux::save(const QString& given) {
    const QString answer = document.antwort;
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
    const QString missing =
        outsideWindows1252(document.frage[0] + document.frage[1] + document.frage[2]);
    if (!missing.isEmpty()) {
        dialogs_->warning(this, QStringLiteral("Diese Zeichen kann eine Level-Datei (Windows-1252) "
                                               "nicht speichern: %1\nBitte ersetzen.")
                                    .arg(missing));
        return false;
    }
    const QStringList findings = runChecks();
    if (!findings.isEmpty() && !dialogs_->saveDespiteFindings(this, findings)) return false;
    const QString name = given.isEmpty() ? dialogs_->saveFileName(this, document.fileName.isEmpty()
                                                                            ? lastFolder_
                                                                            : document.fileName)
                                         : given;
    if (name.isEmpty()) return false;
    // Another file than the one loaded, that exists: ask before writing over it.
    if (name != document.fileName && QFile::exists(name) &&
        !dialogs_->confirm(
            this, QStringLiteral("Die Datei \"%1\" gibt es schon. Überschreiben?").arg(name)))
        return false;
    // Written beside the old file and renamed over it, so a failed save keeps it whole.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.bytes()) < 0 || !file.commit()) {
        dialogs_->error(this, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                  .arg(name, file.errorString()));
        return false;
    }
    // Texts set by the program since the last step belong to what was saved.
    document.saved(name);
    rememberFile(name);
    updateCaption();
    return true;
}

TNL::TNL(TTobralux* main, EditorDialogs* dialogs) : QDialog(main), main_(main), dialogs_(dialogs) {
    setObjectName(QStringLiteral("NL"));
    setWindowTitle(QStringLiteral("Neues Level"));
    // No system menu and so no close button; there is no cancel either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(main->font());
    move(345, 313);
    QLabel* text = new QLabel(
        QStringLiteral("Bitte die Größe des neuen Labyrinths eingeben (10 - 27):"), this);
    text->setObjectName(QStringLiteral("Label1"));
    // As wide as its text in the fonts the system has, so that "(10 - 27):" shows.
    text->move(16, 16);
    text->adjustSize();
    setFixedSize(std::max(305, text->width() + 32), 106);
    groesse = control<QLineEdit>(this, "groesse", 128, 40, 49, 21);
    QPushButton* ok = button(this, "OK", QStringLiteral("OK"), 40, 72, 225, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TNL::OKClick);
}

void TNL::OKClick() {
    int n = 0;
    if (!isWholeNumber(groesse->text(), &n) || n < 10 || n > 27) {
        dialogs_->warning(this,
                          QStringLiteral("Es sind nur ganze Zahlen zwischen 10 und 27 erlaubt!"));
        return;
    }
    chosen_ = n;
    accept();
}

void TTobralux::LabyrinthClick() {
    const int n = sizeN();
    if (Gr->text().isEmpty() || n < 10 || n > 27) {
        dialogs_->warning(this, QStringLiteral("Erst mit „Neu“ eine Größe von 10 bis 27 wählen."));
        return;
    }
    const QString answer = Antwort->text();
    if (!answerProblem(answer.toStdString()).empty()) {
        dialogs_->warning(this, QStringLiteral("Die Antwort muß aus 1 bis 11 Großbuchstaben "
                                               "bestehen, damit ein Labyrinth entstehen kann."));
        return;
    }
    const LevelPlan plan = planForSize(answer.toStdString(), n);
    const LevelData made = generateLevel(plan, {}, mazeSeed_++);
    if (!made.usable) {
        dialogs_->warning(this, QStringLiteral("Für diese Größe und Antwort fand sich kein faires "
                                               "Labyrinth; eine größere Größe hilft."));
        return;
    }
    level.clearGrid();
    level.buildBorder(n);
    for (const LevelWall& w : made.walls) level.mauern[w.x][w.y] = true;
    for (const LevelObject& o : made.objects) {
        obj& cell = level.objekte[static_cast<int>(o.x)][static_cast<int>(o.y)];
        cell.typ = QString(QLatin1Char(o.kind));
        cell.nr = o.model;
        cell.belegt = true;
    }
    const Route route = findRoute(made);
    drawLabyrinth();
    recordEdit(QStringLiteral("Labyrinth erzeugen"));
    dialogs_->inform(this, QStringLiteral("Labyrinth erzeugt: der kürzeste faire Weg führt über %1 "
                                          "Felder, etwa %2 Sekunden. Strg+Z nimmt es zurück.")
                               .arg(route.steps)
                               .arg(static_cast<int>(route.seconds + 0.5)));
}

void TTobralux::QuizClick() {
    const QString questions = dialogs_->quizFileName(this);
    if (questions.isEmpty()) return;
    const QString folder = dialogs_->packFolder(this);
    if (folder.isEmpty()) return;
    std::string bytes, problem;
    if (!readFileBounded(questions.toStdString(), MAX_QUIZ_BYTES, &bytes, &problem)) {
        dialogs_->error(this, questions + QStringLiteral(": ") + QString::fromStdString(problem));
        return;
    }
    const Quiz quiz = readQuiz(bytes, questions.toStdString());
    if (!quiz.errors.empty()) {
        QStringList lines;
        for (const std::string& e : quiz.errors) lines << QString::fromStdString(e);
        dialogs_->error(this, QStringLiteral("Die Fragen-Datei hat Fehler:\n") +
                                  lines.join(QLatin1Char('\n')));
        return;
    }
    const std::vector<LevelData> levels = generatePack(quiz.questions, Difficulty::Normal, 1);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].usable) {
            dialogs_->error(this,
                            QStringLiteral("Für die Antwort %1 fand sich kein faires Labyrinth.")
                                .arg(QString::fromStdString(quiz.questions[i].answer)));
            return;
        }
    if (!writePack(levels, folder.toStdString(), &problem)) {
        dialogs_->error(this, QString::fromStdString(problem));
        return;
    }
    dialogs_->inform(this, QStringLiteral("%1 Fragen als Level-Paket in %2 geschrieben.%3\n"
                                          "Spielen mit: tobralux --pack \"%2\"")
                               .arg(levels.size())
                               .arg(folder)
                               .arg(quiz.note.empty() ? QString()
                                                      : QStringLiteral("\n") +
                                                            QString::fromStdString(quiz.note)));
}

void TTobralux::testPlay() {
    const int n = sizeN();
    const QString answer = Antwort->text();
    if (Gr->text().isEmpty() || n < 1 || !answerProblem(answer.toStdString()).empty()) {
        dialogs_->warning(this, QStringLiteral("Zum Probespielen braucht das Level eine Größe und "
                                               "eine Antwort aus Großbuchstaben."));
        return;
    }
    const QString frage[3] = {Frage1->text(), Frage2->text(), Frage3->text()};
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("tobralux-probe.lev"));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(writeEditorLevel(level, frage, answer, n)) < 0 || !out.commit()) {
        dialogs_->error(this, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                  .arg(file, out.errorString()));
        return;
    }
    const QString game =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tobralux"));
    if (!dialogs_->startProgram(game, {QStringLiteral("--level"), file}))
        dialogs_->error(this, QStringLiteral("Das Spiel \"%1\" startet nicht.").arg(game));
}

void TTobralux::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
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
    kind->click();
}
