// The level editor as a user drives it: clicks on the grid, the new-level dialog,
// loading and saving, and the game reading what the editor wrote.
#include "dialogs.h"
#include "main_window.h"

#include "levelfile/level_read.h"
#include "levelfile/level_write.h"
#include "mazes/level_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ScriptedDialogs final : public EditorDialogs {
  public:
    QString openResult, saveResult, quizResult, folderResult;
    bool confirmAnswer = true;
    QStringList warnings, errors, questions, notes;
    std::function<void(QDialog*)> modal;

    QString openFileName(QWidget*, const QString& folder) override {
        folders << folder;
        return openResult;
    }
    int saveAsked = 0;
    QString saveFileName(QWidget*, const QString& folder) override {
        folders << folder;
        ++saveAsked;
        return saveResult;
    }
    QStringList folders; // where the file dialogs were asked to start
    DiskChange diskAnswer = DiskChange::Cancel;
    QStringList diskQuestions;
    DiskChange askChangedOnDisk(QWidget*, const QString& text) override {
        diskQuestions << text;
        return diskAnswer;
    }
    bool saveAnyway = true;
    QStringList findingsShown;
    bool saveDespiteFindings(QWidget*, const QStringList& findings) override {
        findingsShown = findings;
        return saveAnyway;
    }
    bool confirm(QWidget*, const QString& text) override {
        questions << text;
        return confirmAnswer;
    }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    void runModal(QDialog* dialog) override {
        if (modal) modal(dialog);
    }
    QString quizFileName(QWidget*) override { return quizResult; }
    int folderAsked = 0;
    QString packFolder(QWidget*) override {
        ++folderAsked;
        return folderResult;
    }
    Difficulty difficultyResult = Difficulty::Normal;
    uint64_t seedResult = 1;
    bool optionsAnswer = true;
    bool keepOfferedOptions = false; // the dialog accepted as it opened
    bool quizOptions(QWidget*, Difficulty* difficulty, uint64_t* seed) override {
        if (!keepOfferedOptions) {
            *difficulty = difficultyResult;
            *seed = seedResult;
        }
        return optionsAnswer;
    }
    QStringList playOffers;
    bool playAnswer = false;
    bool offerToPlay(QWidget*, const QString& text) override {
        playOffers << text;
        return playAnswer;
    }
    void inform(QWidget*, const QString& text) override { notes << text; }
    Changes changesAnswer = Changes::Discard;
    int changesAsked = 0;
    Changes askSaveChanges(QWidget*) override {
        ++changesAsked;
        return changesAnswer;
    }
    bool recoveryAnswer = true;
    QStringList recoveryOffers;
    bool offerRecovery(QWidget*, const QString& text) override {
        recoveryOffers << text;
        return recoveryAnswer;
    }
    QString startedProgram;
    QStringList startedArguments;
    Finished startedFinished;
    bool startProgram(QWidget*, const QString& program, const QStringList& arguments,
                      Finished finished) override {
        startedProgram = program;
        startedArguments = arguments;
        startedFinished = std::move(finished);
        return true;
    }
};

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

    ScriptedDialogs* dialogs = nullptr;
    TTobralux* window = nullptr;
    QTemporaryDir dir;

    template <typename T> T* find(const char* name) {
        return window->findChild<T*>(QLatin1String(name));
    }
    QWidget* pb() { return find<QWidget>("PB"); }

    // Types the size into the dialog and presses OK, as the user would.
    void typeSize(QDialog* dialog, const QString& size) {
        auto* groesse = dialog->findChild<QLineEdit*>(QStringLiteral("groesse"));
        groesse->clear();
        QTest::keyClicks(groesse, size);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    }
    void newLevel(int n) {
        dialogs->modal = [&, n](QDialog* d) { typeSize(d, QString::number(n)); };
        QTest::mouseClick(find<QPushButton>("Neu"), Qt::LeftButton);
    }
    int cellSize() { return pb()->height() / (window->sizeN() + 1); }
    void clickCell(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        const int s = cellSize(), n = window->sizeN();
        QTest::mouseClick(pb(), button, {}, QPoint(x * s + s / 2, (n - y) * s + s / 2));
    }
    QColor pixelOf(int x, int y) {
        const int s = cellSize(), n = window->sizeN();
        return static_cast<PaintBox*>(pb())->canvas().pixelColor(x * s + s - 2,
                                                                 (n - y) * s + s - 2);
    }
    // A new 10 x 10 level with the answer AB, saved under name: its bytes.
    QByteArray savedSmallLevel(const char* name) {
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = dir.filePath(QLatin1String(name));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        return readAll(dialogs->saveResult);
    }
    void select(const char* mode) {
        QTest::mouseClick(find<QRadioButton>(mode), Qt::LeftButton, {}, QPoint(5, 8));
    }

    // Drags with the button held from cell (x0, y) to (x1, y).
    void dragRow(int x0, int x1, int y, Qt::MouseButton button = Qt::LeftButton) {
        const int s = cellSize(), n = window->sizeN();
        const int py = (n - y) * s + s / 2;
        QTest::mousePress(pb(), button, {}, QPoint(x0 * s + s / 2, py));
        QMouseEvent move(QEvent::MouseMove, QPointF(x1 * s + s / 2, py), QPointF(), Qt::NoButton,
                         button, {});
        QApplication::sendEvent(pb(), &move);
        QTest::mouseRelease(pb(), button, {}, QPoint(x1 * s + s / 2, py));
    }
    // Runs what with files limited to bytes (ulimit -f); the signal stays at its default,
    // which ends the process: the editor must not meet it.
    static void underFileSizeLimit(rlim_t bytes, const std::function<void()>& what) {
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
        what();
        setrlimit(RLIMIT_FSIZE, &before);
    }
    QByteArray saveAs(const char* name) {
        dialogs->saveResult = dir.filePath(QLatin1String(name));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        return readAll(dialogs->saveResult);
    }

  private slots:
    // The editor's own settings (recent files) go into the test's folder.
    void initTestCase() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    void init() {
        dialogs = new ScriptedDialogs;
        window = new TTobralux(dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        delete window;
        delete dialogs;
    }

    void gridIgnoresTheMouseBeforeNewOrLoad() {
        QVERIFY(!pb()->isEnabled());
        QVERIFY(!find<QPushButton>("Speichern")->isEnabled());
        QTest::mouseClick(pb(), Qt::LeftButton, {}, QPoint(50, 350));
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) QVERIFY(!window->level.wall(x, y));
    }

    void newLevelOfSize12() {
        find<QLineEdit>("Frage1")->setText(QStringLiteral("alt"));
        newLevel(12);
        QCOMPARE(dialogs->questions.size(), 0); // an empty editor has nothing to lose
        QCOMPARE(pb()->size(), QSize(390, 390));
        QCOMPARE(find<QLineEdit>("Gr")->text(), QStringLiteral("12"));
        QVERIFY(find<QLineEdit>("Frage1")->text().isEmpty());
        for (int k = 0; k <= 12; ++k)
            for (auto [x, y] : {std::pair{k, 0}, {k, 12}, {0, k}, {12, k}}) {
                QVERIFY(window->level.wall(x, y) && window->level.border(x, y));
                QCOMPARE(pixelOf(x, y), QColor(0, 128, 0));
            }
        QVERIFY(!window->level.wall(5, 5));
        QCOMPARE(pixelOf(5, 5), QColor(Qt::white));
        QCOMPARE(pixelOf(2, 2), QColor(Qt::black));
        QVERIFY(pb()->isEnabled());
        QVERIFY(find<QPushButton>("Speichern")->isEnabled());
    }

    // "Neu" asks only when something would be lost: a changed level "Änderungen
    // speichern?" (Abbrechen keeps it); an unchanged one nothing, Ctrl+Z bringing it back.
    void neuAsksOnlyWhenSomethingWouldBeLost() {
        savedSmallLevel("neu.lev");
        clickCell(6, 6);
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QVERIFY(!window->modified());
        dialogs->questions.clear();
        newLevel(14);
        QCOMPARE(dialogs->questions.size(), 0);
        QCOMPARE(find<QLineEdit>("Gr")->text(), QStringLiteral("14"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window->level.wall(6, 6)); // the saved level, back
        newLevel(12);
        const struct {
            bool changed;
            int sure, changes; // the questions asked
        } cases[] = {{true, 0, 1}};
        for (const auto& c : cases) {
            if (c.changed) clickCell(5, 5);
            dialogs->questions.clear();
            dialogs->changesAsked = 0;
            dialogs->confirmAnswer = false;
            dialogs->changesAnswer = EditorDialogs::Changes::Cancel;
            QTest::mouseClick(find<QPushButton>("Neu"), Qt::LeftButton);
            QCOMPARE(dialogs->questions.size(), c.sure);
            QCOMPARE(dialogs->changesAsked, c.changes);
            QCOMPARE(window->level.wall(5, 5), c.changed);
            QCOMPARE(find<QLineEdit>("Gr")->text(), QStringLiteral("12"));
        }
    }

    void sizeDialogAcceptsOnly10To27() {
        const struct {
            const char* text;
            bool accepted;
        } cases[] = {{"10", true},  {"27", true},    {"+15", true}, {" 12", true},  {"9", false},
                     {"28", false}, {"zehn", false}, {"", false},   {"12 ", false}, {"1a2", false}};
        for (const auto& c : cases) {
            dialogs->warnings.clear();
            bool accepted = false;
            dialogs->modal = [&](QDialog* d) {
                typeSize(d, QString::fromLatin1(c.text));
                accepted = d->result() == QDialog::Accepted;
                d->setResult(0);
            };
            QTest::mouseClick(find<QPushButton>("Neu"), Qt::LeftButton);
            QCOMPARE(accepted, c.accepted);
            QCOMPARE(dialogs->warnings.size(), c.accepted ? 0 : 1);
            if (!c.accepted)
                QCOMPARE(dialogs->warnings.front(),
                         QStringLiteral("Es sind nur ganze Zahlen zwischen 10 und 27 erlaubt!"));
            else
                QCOMPARE(find<QLineEdit>("Gr")->text(), QString::fromLatin1(c.text)); // as typed
        }
    }

    void cellSizesFollowTheLevelSize() {
        newLevel(27);
        QCOMPARE(cellSize(), 14);
        QCOMPARE(pb()->width(), 392);
        newLevel(10);
        QCOMPARE(cellSize(), 36);
        QCOMPARE(pb()->width(), 396);
    }

    void startCellNeverChanges() {
        newLevel(12);
        for (const char* mode : {"Mauer", "Monster", "Buchstabe"}) {
            select(mode);
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) clickCell(2, 2, b);
        }
        QVERIFY(!window->level.wall(2, 2));
        QVERIFY(!window->level.hasObject(2, 2));
        QCOMPARE(pixelOf(2, 2), QColor(Qt::black));
    }

    void wallsBorderAndTheRightButton() {
        newLevel(12);
        select("Mauer");
        clickCell(0, 5, Qt::RightButton);
        QVERIFY(window->level.wall(0, 5));
        QCOMPARE(pixelOf(0, 5), QColor(0, 128, 0));
        clickCell(5, 5);
        QVERIFY(window->level.wall(5, 5));
        clickCell(5, 5, Qt::RightButton);
        QVERIFY(!window->level.wall(5, 5));
        QCOMPARE(pixelOf(5, 5), QColor(Qt::white));
    }

    void eachModeRefusesTheOtherKinds() {
        newLevel(12);
        select("Mauer");
        clickCell(4, 4); // wall
        select("Monster");
        clickCell(5, 5); // monster
        select("Buchstabe");
        clickCell(6, 6); // letter A
        // Monster mode: not on a wall, not on a letter.
        select("Monster");
        clickCell(4, 4);
        clickCell(6, 6);
        QVERIFY(!window->level.hasObject(4, 4));
        QVERIFY(window->level.letter(6, 6) != 0);
        // Letter mode: not on a wall, not on a monster.
        select("Buchstabe");
        clickCell(4, 4);
        clickCell(5, 5);
        QVERIFY(window->level.monster(5, 5));
        QVERIFY(!window->level.hasObject(4, 4));
        // Wall mode: not on objects, with either button.
        select("Mauer");
        clickCell(5, 5);
        clickCell(6, 6, Qt::RightButton);
        QVERIFY(!window->level.wall(5, 5));
        QVERIFY(window->level.hasObject(6, 6));
        QCOMPARE(pixelOf(5, 5), QColor(0, 0, 255));
        QCOMPARE(pixelOf(6, 6), QColor(255, 0, 0));
    }

    void aLetterReplacesALetter() {
        newLevel(12);
        select("Buchstabe");
        QVERIFY(find<QComboBox>("Buchst")->isEnabled());
        clickCell(6, 6);
        find<QComboBox>("Buchst")->setCurrentIndex(7); // H
        clickCell(6, 6);
        QCOMPARE(window->level.letter(6, 6), 8);
        clickCell(6, 6, Qt::RightButton);
        QVERIFY(!window->level.hasObject(6, 6));
        select("Monster");
        QVERIFY(!find<QComboBox>("Buchst")->isEnabled());
    }

    void refreshShowsTheArrays() {
        newLevel(12);
        window->level.setWall(7, 3, true);
        window->level.setObject(8, 3, MONSTER_OBJECT);
        window->level.setObject(9, 3, 3);
        QCOMPARE(pixelOf(7, 3), QColor(Qt::white)); // not painted yet
        QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(pixelOf(7, 3), QColor(0, 128, 0));
        QCOMPARE(pixelOf(8, 3), QColor(0, 0, 255));
        QCOMPARE(pixelOf(9, 3), QColor(255, 0, 0));
        QCOMPARE(pixelOf(2, 2), QColor(Qt::black));
    }

    void saveWritesTheExactFormatAndTheCaption() {
        newLevel(12);
        QTest::keyClicks(find<QLineEdit>("Frage1"), QStringLiteral("Zehn Zchn."));
        QTest::keyClicks(find<QLineEdit>("Antwort"), QStringLiteral("HUND"));
        dialogs->saveResult = dir.filePath(QStringLiteral("neu.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Tobralux - Leveleditor [") + dialogs->saveResult + "]");
        const QList<QByteArray> lines = readAll(dialogs->saveResult).split('\n');
        QCOMPARE(lines[0], QByteArray(12, ' ') + "Zehn Zchn." + QByteArray(50, ' ') + "\r");
        QCOMPARE(lines[1], QByteArray(17, ' ') + QByteArray(50, ' ') + "\r");
        QCOMPARE(lines[3], QByteArray(";\r"));
        QCOMPARE(lines[4], QByteArray("HUND\r"));
        QCOMPARE(lines[5], QByteArray("13\r"));
        // The 48 border walls, x then y, the last without a line end.
        QCOMPARE(lines.size(), 6 + 48);
        QCOMPARE(lines[6], QByteArray(" 0, 0\r"));
        QCOMPARE(lines[7], QByteArray(" 0, 1\r"));
        QCOMPARE(lines[19], QByteArray(" 1, 0\r"));
        QCOMPARE(lines.back(), QByteArray("12,12"));
    }

    void answerChecksOfSaving() {
        newLevel(12);
        dialogs->saveResult = dir.filePath(QStringLiteral("x.lev"));
        const struct {
            const char* answer;
            int warning; // 0 none, 1 empty, 2 not capitals
        } cases[] = {{"HUND", 0},  {"", 1},     {"   ", 1},      {" HUND", 2},
                     {"HUND ", 2}, {"Hund", 2}, {"H\xc3\x9c", 2}};
        for (const auto& c : cases) {
            dialogs->warnings.clear();
            find<QLineEdit>("Antwort")->setText(QString::fromUtf8(c.answer));
            QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
            QCOMPARE(dialogs->warnings.size(), c.warning == 0 ? 0 : 1);
            if (c.warning == 1)
                QCOMPARE(dialogs->warnings.front(),
                         QStringLiteral("Die Antwort muß mindestens aus einem Zeichen bestehen!"));
            if (c.warning == 2)
                QCOMPARE(dialogs->warnings.front(),
                         QStringLiteral("Die Antwort darf nur aus Großbuchstaben bestehen!"));
        }
    }

    void roundTripIsByteForByte() {
        newLevel(15);
        find<QLineEdit>("Frage1")->setText(QStringLiteral("Wie heißt das größte"));
        find<QLineEdit>("Frage2")->setText(QStringLiteral("Säugetier der Welt?"));
        find<QLineEdit>("Antwort")->setText(QStringLiteral("WAL"));
        select("Buchstabe");
        for (auto [x, y, letter] : {std::tuple{3, 12, 22}, {5, 9, 0}, {12, 3, 11}}) {
            find<QComboBox>("Buchst")->setCurrentIndex(letter);
            clickCell(x, y);
        }
        select("Monster");
        clickCell(10, 4);
        select("Mauer");
        clickCell(7, 7);
        const QString first = dir.filePath(QStringLiteral("a.lev"));
        dialogs->saveResult = first;
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        dialogs->openResult = first;
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QCOMPARE(window->windowTitle(), QStringLiteral("Tobralux - Leveleditor [") + first + "]");
        QCOMPARE(find<QLineEdit>("Frage1")->text(), QStringLiteral("Wie heißt das größte"));
        QCOMPARE(saveAs("b.lev"), readAll(first)); // under a new name: Ctrl+Shift+S
        QVERIFY(readAll(first).contains("o23, 3.5,12.5,  0,W"));
        QVERIFY(readAll(first).contains("m 0,10.5, 4.5,  0"));
        QVERIFY(readAll(first).contains("\xdf")); // the sharp s in Windows-1252
    }

    // The editor reads levels as the game does: one, two or three question lines before
    // ";", the answer's first word, the size; files that are not levels are refused.
    void levelsAreReadAsTheGameReadsThem() {
        struct Case {
            QByteArray bytes;
            QString frage1, frage2, antwort, gr;
            bool letterA, wall;
        } cases[] = {
            {"Frage\r\n;\r\nAB\r\n11\r\no 1, 3.5, 3.5,  0,A", "Frage", "", "AB", "10", true, false},
            {"Wie heißt\ndas Tier?\n;\nKUH\n12\n 5, 5", "Wie heißt", "das Tier?", "KUH", "11",
             false, true},
            {"eins\r\nzwei\r\ndrei\r\n;\r\nAB  zwei\r\n15", "eins", "zwei", "AB", "14", false,
             false},
        };
        for (const Case& c : cases) {
            const QString path = dir.filePath(QStringLiteral("form.lev"));
            QVERIFY(writeAll(path, c.bytes));
            QVERIFY(window->loadFile(path));
            QCOMPARE(find<QLineEdit>("Frage1")->text(), c.frage1);
            QCOMPARE(find<QLineEdit>("Frage2")->text(), c.frage2);
            QCOMPARE(find<QLineEdit>("Antwort")->text(), c.antwort);
            QCOMPARE(find<QLineEdit>("Gr")->text(), c.gr);
            QCOMPARE(window->level.hasObject(3, 3), c.letterA);
            QCOMPARE(window->level.wall(5, 5), c.wall);
        }
        const QString junk = dir.filePath(QStringLiteral("junk.lev"));
        for (const QByteArray& bytes :
             {QByteArray("kein Level"), QByteArray(), QByteArray("Frage\n;\nAB\n99\n")}) {
            QVERIFY(writeAll(junk, bytes));
            const qsizetype errors = dialogs->errors.size();
            QVERIFY(!window->loadFile(junk));
            QCOMPARE(dialogs->errors.size(), errors + 1);
            QVERIFY(dialogs->errors.last().contains(QStringLiteral("keine Level-Datei")));
            QCOMPARE(find<QLineEdit>("Antwort")->text(), QStringLiteral("AB"));
            QVERIFY(!window->recentFiles().contains(junk));
        }
    }

    // Escape in the size dialog cancels "Neu": the level, its texts and steps stay.
    void newCanBeCancelled() {
        newLevel(12);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        select("Mauer");
        clickCell(4, 4);
        const int steps = window->document.steps();
        dialogs->modal = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
        QTest::mouseClick(find<QPushButton>("Neu"), Qt::LeftButton);
        QCOMPARE(window->sizeN(), 12);
        QVERIFY(window->level.wall(4, 4));
        QCOMPARE(find<QLineEdit>("Antwort")->text(), QStringLiteral("AB"));
        QCOMPARE(window->document.steps(), steps);
    }

    // "Laden" then Cancel keeps the level as it was: a save afterwards writes it whole.
    void cancelledOpenKeepsTheLevel() {
        newLevel(12);
        select("Mauer");
        clickCell(5, 5);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("A"));
        dialogs->saveResult = dir.filePath(QStringLiteral("vorher.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const QByteArray before = readAll(dialogs->saveResult);
        dialogs->openResult.clear();
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(window->level.border(0, 0));
        QCOMPARE(find<QLineEdit>("Gr")->text(), QStringLiteral("12"));
        QCOMPARE(saveAs("nachher.lev"), before);
    }

    // "Labyrinth erzeugen": a fair maze for the size and answer typed, saved as a level
    // that levelcheck passes; Ctrl+Z brings back the level before it in one step.
    void generatedMazeIsFairAndUndoneInOneStep() {
        newLevel(14);
        select("Mauer");
        clickCell(5, 5);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("HUND"));
        const EditLevel before = window->level;
        QTest::mouseClick(find<QPushButton>("Labyrinth"), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 0);
        QCOMPARE(dialogs->notes.size(), 1);
        int letters = 0, monsters = 0;
        for (int x = 0; x <= 14; ++x)
            for (int y = 0; y <= 14; ++y) {
                if (!window->level.hasObject(x, y)) continue;
                (window->level.monster(x, y) ? monsters : letters) += 1;
            }
        QVERIFY(letters >= 4);
        QVERIFY(monsters >= 1);
        QVERIFY(window->level.border(0, 0) && window->level.wall(14, 14));
        dialogs->saveResult = dir.filePath(QStringLiteral("erzeugt.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const std::vector<std::string> findings = checkLevel(dialogs->saveResult.toStdString());
        QVERIFY2(findings.empty(), findings.empty() ? "" : findings.front().c_str());
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        for (int x = 0; x < EDITOR_CELLS; ++x)
            for (int y = 0; y < EDITOR_CELLS; ++y) {
                QCOMPARE(window->level.wall(x, y), before.wall(x, y));
                QCOMPARE(window->level.hasObject(x, y), before.hasObject(x, y));
            }
        // The answer as the quiz tool takes it: written in the game's letters, or refused
        // with the same limits, in German.
        const struct {
            QString typed, answer, says; // answer empty: refused with what it says
        } cases[] = {
            {QStringLiteral("löwe"), QStringLiteral("LOEWE"), {}},
            {QStringLiteral("Señor"), QStringLiteral("SENOR"), {}},
            {QStringLiteral("Eh"), {}, QStringLiteral("nur 2 Buchstaben")},
            {QStringLiteral("R2D2"), {}, QStringLiteral("schreib die Zahl als Wort (2 → ZWEI)")},
            {QStringLiteral("Donaudampfschiff"), {}, QStringLiteral("höchstens 11")},
        };
        for (const auto& c : cases) {
            dialogs->warnings.clear();
            find<QLineEdit>("Antwort")->setText(c.typed);
            QTest::mouseClick(find<QPushButton>("Labyrinth"), Qt::LeftButton);
            if (c.answer.isEmpty()) {
                QCOMPARE(dialogs->warnings.size(), 1);
                QVERIFY2(dialogs->warnings[0].contains(c.says), qPrintable(dialogs->warnings[0]));
                QCOMPARE(find<QLineEdit>("Antwort")->text(), c.typed);
            } else {
                QCOMPARE(dialogs->warnings.size(), 0);
                QCOMPARE(find<QLineEdit>("Antwort")->text(), c.answer);
            }
        }
    }

    // "Quiz erzeugen…": the sample question file becomes a pack in the chosen folder.
    void quizFromAQuestionFileBecomesAPack() {
        dialogs->quizResult = QStringLiteral(TOBRALUX_SOURCE "/data/quiz/beispiel.txt");
        dialogs->folderResult = dir.filePath(QStringLiteral("quiz"));
        dialogs->difficultyResult = Difficulty::Leicht;
        dialogs->seedResult = 7;
        dialogs->playAnswer = true;
        QTest::mouseClick(find<QPushButton>("Quiz"), Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 0);
        QCOMPARE(dialogs->playOffers.size(), 1);
        QVERIFY(dialogs->playOffers[0].startsWith(QStringLiteral("12 Fragen als Level-Paket")));
        const std::vector<std::string> findings =
            checkLevelList(dir.filePath(QStringLiteral("quiz/tobralux.ini")).toStdString());
        QVERIFY2(findings.empty(), findings.empty() ? "" : findings.front().c_str());
        QCOMPARE(
            levelsOfList(dir.filePath(QStringLiteral("quiz/tobralux.ini")).toStdString()).size(),
            size_t(12));
        // "Jetzt spielen" starts the game on the pack.
        QVERIFY(dialogs->startedProgram.endsWith(QStringLiteral("/tobralux")));
        QCOMPARE(dialogs->startedArguments,
                 QStringList({QStringLiteral("--pack"), dialogs->folderResult}));
        // The same file, difficulty and seed as tobralux-quiz: the same pack.
        QProcess quiz;
        quiz.start(QStringLiteral(TOBRALUX_QUIZ),
                   {dialogs->quizResult, dir.filePath(QStringLiteral("tool")),
                    QStringLiteral("--difficulty"), QStringLiteral("leicht"),
                    QStringLiteral("--seed"), QStringLiteral("7")});
        QVERIFY(quiz.waitForFinished(60000));
        QCOMPARE(quiz.exitCode(), 0);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("tool/frage012.lev"))),
                 readAll(dir.filePath(QStringLiteral("quiz/frage012.lev"))));
        // A file with settings lines: the dialog opens with them, and accepted as it is
        // the pack is the tool's pack of the file without options, file for file.
        dialogs->quizResult = dir.filePath(QStringLiteral("eingestellt.tobralux"));
        QVERIFY(writeAll(dialogs->quizResult, "# Schwierigkeit: leicht\n# Startwert: 11\n\n"
                                              "Welches Tier miaut?\n= Katze\n\n"
                                              "Welches Tier bellt?\n= Hund\n"));
        dialogs->folderResult = dir.filePath(QStringLiteral("eingestellt"));
        dialogs->keepOfferedOptions = true;
        dialogs->playAnswer = false;
        QTest::mouseClick(find<QPushButton>("Quiz"), Qt::LeftButton);
        dialogs->keepOfferedOptions = false;
        QCOMPARE(dialogs->errors.size(), 0);
        QProcess plain;
        plain.start(QStringLiteral(TOBRALUX_QUIZ),
                    {dialogs->quizResult, dir.filePath(QStringLiteral("eingestellt-tool"))});
        QVERIFY(plain.waitForFinished(60000));
        QCOMPARE(plain.exitCode(), 0);
        const QStringList made = QDir(dir.filePath(QStringLiteral("eingestellt-tool")))
                                     .entryList(QDir::Files, QDir::Name);
        QCOMPARE(made.size(), 5); // two levels, the list, the manifest, the table
        QCOMPARE(QDir(dialogs->folderResult).entryList(QDir::Files, QDir::Name), made);
        for (const QString& name : made)
            QVERIFY2(readAll(dir.filePath(QStringLiteral("eingestellt-tool/") + name)) ==
                         readAll(dialogs->folderResult + QLatin1Char('/') + name),
                     qPrintable(name));
        // A file with errors: they are shown in German before a folder is asked for.
        dialogs->quizResult = dir.filePath(QStringLiteral("bad.txt"));
        QVERIFY(writeAll(dialogs->quizResult, "Frage?\n= ab\n"));
        dialogs->folderResult = dir.filePath(QStringLiteral("bad"));
        dialogs->folderAsked = 0;
        QTest::mouseClick(find<QPushButton>("Quiz"), Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors.front().contains(
                     QStringLiteral("bad.txt, Zeile 2: die Antwort „AB“ hat nur 2 Buchstaben")),
                 qPrintable(dialogs->errors.front()));
        QCOMPARE(dialogs->folderAsked, 0);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad"))));
    }

    // A long run shows its progress; "Abbrechen" half-way leaves nothing behind.
    void aQuizCancelledHalfWayLeavesNothing() {
        QByteArray many;
        for (int i = 0; i < 400; ++i) many += "Welches Tier bellt?\n= Hund\n\n";
        dialogs->quizResult = dir.filePath(QStringLiteral("viele.txt"));
        QVERIFY(writeAll(dialogs->quizResult, many));
        dialogs->folderResult = dir.filePath(QStringLiteral("abgebrochen"));
        int seenAt = -1;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("QuizProgress"));
            if (progress == nullptr || progress->value() < 20) return;
            seenAt = progress->value();
            for (QPushButton* b : progress->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Abbrechen")) QTest::mouseClick(b, Qt::LeftButton);
            watch.stop();
        });
        watch.start(20);
        QTest::mouseClick(find<QPushButton>("Quiz"), Qt::LeftButton);
        QVERIFY(seenAt >= 20 && seenAt < 400);
        QCOMPARE(dialogs->errors.size(), 0);
        QCOMPARE(dialogs->playOffers.size(), 0);
        QVERIFY(!QFileInfo::exists(dialogs->folderResult));
        for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden))
            QVERIFY2(!name.contains(QStringLiteral("abgebrochen")), qPrintable(name));
        // Run to the end: the pack, and the 399 repeated questions said in a few lines.
        QTest::mouseClick(find<QPushButton>("Quiz"), Qt::LeftButton);
        QCOMPARE(dialogs->playOffers.size(), 1);
        QVERIFY(QFileInfo::exists(dialogs->folderResult + QStringLiteral("/frage400.lev")));
        const QString offer = dialogs->playOffers[0];
        QVERIFY2(offer.endsWith(QStringLiteral("… und 389 weitere Hinweise")), qPrintable(offer));
        QCOMPARE(offer.count(QLatin1Char('\n')), 11);
    }

    // A 60-character question line is read whole and written back byte for byte;
    // typing still stops at 35 characters.
    void longQuestionLinesSurviveLoadAndSave() {
        QByteArray bytes = savedSmallLevel("kurz.lev");
        const QByteArray sixty(60, 'x');
        bytes.replace(0, bytes.indexOf("\r\n"), sixty + QByteArray(50, ' '));
        const QString longFile = dir.filePath(QStringLiteral("lang.lev"));
        QVERIFY(writeAll(longFile, bytes));
        QVERIFY(window->loadFile(longFile));
        QCOMPARE(find<QLineEdit>("Frage1")->text(), QString::fromLatin1(sixty));
        QCOMPARE(saveAs("wieder.lev"), bytes);
        QLineEdit* typed = find<QLineEdit>("Frage2");
        typed->clear();
        typed->setFocus();
        QTest::keyClicks(typed, QString(40, QLatin1Char('y')));
        QCOMPARE(typed->text().size(), 35);
    }

    // Characters Windows-1252 lacks refuse the save with their names; a UTF-8 file
    // loads with its umlauts and a note.
    void windows1252IsKeptAndUtf8IsRead() {
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        find<QLineEdit>("Frage1")->setText(QStringLiteral("Was heißt ω auf Deutsch? ☺"));
        dialogs->saveResult = dir.filePath(QStringLiteral("griechisch.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY(dialogs->warnings.front().contains(QStringLiteral("ω☺")));
        QVERIFY(!QFile::exists(dialogs->saveResult));
        const QString utf8 = dir.filePath(QStringLiteral("utf8.lev"));
        QVERIFY(writeAll(
            utf8, QStringLiteral("Wer schläft im Winter?\r\n\r\n\r\n;\r\nBAER\r\n11").toUtf8()));
        QVERIFY(window->loadFile(utf8));
        QCOMPARE(find<QLineEdit>("Frage1")->text(), QStringLiteral("Wer schläft im Winter?"));
        QCOMPARE(dialogs->warnings.size(), 2);
        QVERIFY(dialogs->warnings.last().contains(QStringLiteral("Windows-1252")));
    }

    // The new-level dialog's label shows its whole text.
    void newLevelLabelIsReadable() {
        auto* label = window->NL->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label != nullptr);
        QVERIFY(label->text().endsWith(QStringLiteral("(10 - 27):")));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QVERIFY(label->geometry().right() < window->NL->width());
    }

    // A changed level: the caption shows '*', and Beenden, Laden and Neu ask
    // "Änderungen speichern?" with its three answers.
    void unsavedChangesAreAskedFor() {
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = dir.filePath(QStringLiteral("erst.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QVERIFY(!window->windowTitle().endsWith(QStringLiteral("*")));
        select("Mauer");
        clickCell(5, 5);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("*")));
        // Cancel: nothing happens; the window stays.
        dialogs->changesAnswer = EditorDialogs::Changes::Cancel;
        dialogs->openResult = dialogs->saveResult;
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(!window->close());
        QCOMPARE(dialogs->changesAsked, 2);
        // Save: the file gets the change, then the load goes on (and reads it back).
        dialogs->changesAnswer = EditorDialogs::Changes::Save;
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(!window->modified());
        // Discard: a new change is dropped by Neu.
        clickCell(6, 6);
        dialogs->changesAnswer = EditorDialogs::Changes::Discard;
        newLevel(10);
        QVERIFY(!window->level.wall(6, 6));
        QCOMPARE(dialogs->changesAsked, 4);
        // Typing a question line is a change too; saving over another existing file asks.
        QTest::keyClicks(find<QLineEdit>("Frage1"), QStringLiteral("Neu"));
        QVERIFY(window->modified());
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->confirmAnswer = false;
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QVERIFY(window->modified()); // "erst.lev" exists and was not the file of this level
        QVERIFY(dialogs->questions.last().contains(QStringLiteral("Überschreiben")));
    }

    // F5: the level is saved to a temporary file and the game beside the editor plays it.
    void f5StartsTheGameOnTheLevel() {
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        select("Mauer");
        clickCell(5, 5);
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(dialogs->startedProgram.endsWith(QStringLiteral("/tobralux")));
        QCOMPARE(dialogs->startedArguments.size(), 2);
        QCOMPARE(dialogs->startedArguments[0], QStringLiteral("--level"));
        const LevelData level = readLevelFile(dialogs->startedArguments[1].toStdString());
        QVERIFY(level.usable);
        QCOMPARE(level.answer, std::string("AB"));
        bool wall = false;
        for (const LevelWall& w : level.walls) wall = wall || (w.x == 5 && w.y == 5);
        QVERIFY(wall);
        // One test-play at a time; when the game ends, the editor says how it went.
        dialogs->startedProgram.clear();
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(dialogs->startedProgram.isEmpty());
        QCOMPARE(dialogs->notes.last(), QStringLiteral("Das Probespiel läuft noch."));
        const std::pair<int, QString> ends[] = {{0, QStringLiteral("Probespiel: gelöst.")},
                                                {3, QStringLiteral("Probespiel: nicht gelöst.")},
                                                {-1, QStringLiteral("ohne Ergebnis (Code -1)")}};
        for (const auto& [code, says] : ends) {
            dialogs->startedFinished(code);
            QVERIFY2(dialogs->notes.last().contains(says), qPrintable(dialogs->notes.last()));
            QTest::keyClick(window, Qt::Key_F5);
            QVERIFY(dialogs->startedFinished != nullptr);
        }
    }

    // The platform's way of starting the game hands its exit code back when it ends.
    void aStartedProgramReportsItsExitCode() {
        QtEditorDialogs real;
        int got = -2;
        QVERIFY(real.startProgram(window, QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), QStringLiteral("exit 3")},
                                  [&got](int code) { got = code; }));
        QTRY_COMPARE(got, 3);
        QVERIFY(
            !real.startProgram(window, QStringLiteral("/nonexistent/tobralux"), {}, [](int) {}));
    }

    // Dragging with a button held paints (left) or clears (right) every cell crossed;
    // the border and the start cell keep their rules.
    void dragPaintsARowOfCells() {
        newLevel(12);
        select("Mauer");
        const int s = cellSize(), n = window->sizeN();
        const int y = (n - 5) * s + s / 2;
        QTest::mousePress(pb(), Qt::LeftButton, {}, QPoint(s / 2, y)); // on the border
        QMouseEvent move(QEvent::MouseMove, QPointF(11 * s + s / 2, y), QPointF(), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(pb(), &move);
        QTest::mouseRelease(pb(), Qt::LeftButton, {}, QPoint(11 * s + s / 2, y));
        for (int x = 0; x <= 12; ++x)
            QVERIFY2(window->level.wall(x, 5), qPrintable(QString::number(x)));
        QVERIFY(window->modified());
        // Clearing by dragging right from (1, 5) to (12, 5): the border wall stays.
        QTest::mousePress(pb(), Qt::RightButton, {}, QPoint(s + s / 2, y));
        QMouseEvent back(QEvent::MouseMove, QPointF(12 * s + s / 2, y), QPointF(), Qt::NoButton,
                         Qt::RightButton, {});
        QApplication::sendEvent(pb(), &back);
        QTest::mouseRelease(pb(), Qt::RightButton, {}, QPoint(12 * s + s / 2, y));
        for (int x = 1; x <= 11; ++x) QVERIFY(!window->level.wall(x, 5));
        QVERIFY(window->level.wall(12, 5) && window->level.wall(0, 5));
    }

    // Something on the start cell is shown inside the black square, said on loading,
    // and cleared by the right button.
    void startCellContentIsShownAndCleared() {
        QByteArray bytes = savedSmallLevel("start.lev");
        bytes += "\r\n 2, 2";
        QVERIFY(writeAll(dialogs->saveResult, bytes));
        QVERIFY(window->loadFile(dialogs->saveResult));
        QVERIFY(dialogs->warnings.last().contains(QStringLiteral("Startfeld")));
        QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton); // Refresh
        const int s = cellSize(), n = window->sizeN();
        QCOMPARE(
            static_cast<PaintBox*>(pb())->canvas().pixelColor(2 * s + s / 2, (n - 2) * s + s / 2),
            QColor(0, 128, 0));
        clickCell(2, 2, Qt::RightButton);
        QVERIFY(!window->level.wall(2, 2));
        QCOMPARE(
            static_cast<PaintBox*>(pb())->canvas().pixelColor(2 * s + s / 2, (n - 2) * s + s / 2),
            QColor(0, 0, 0));
    }

    // "Speichern" asks for a file only when the level has none; a name typed without an
    // extension gets ".lev"; the close question's "Speichern" and the button write to the
    // level's own file; Ctrl+Shift+S always asks.
    void saveGoesToTheLevelsOwnFile() {
        auto hasWall = [](const QString& path, int x, int y) {
            for (const LevelWall& w : readLevelFile(path.toStdString()).walls)
                if (w.x == x && w.y == y) return true;
            return false;
        };
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = dir.filePath(QStringLiteral("ohne"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const QString own = dir.filePath(QStringLiteral("ohne.lev"));
        QVERIFY(QFile::exists(own));
        QVERIFY(!QFile::exists(dialogs->saveResult));
        QCOMPARE(dialogs->saveAsked, 1);
        select("Mauer");
        clickCell(4, 4);
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QCOMPARE(dialogs->saveAsked, 1);
        QVERIFY(!window->modified());
        QVERIFY(hasWall(own, 4, 4));
        saveAs("anders.lev");
        QCOMPARE(dialogs->saveAsked, 2);
        QVERIFY(window->windowTitle().contains(QStringLiteral("anders.lev")));
        clickCell(5, 5);
        dialogs->changesAnswer = EditorDialogs::Changes::Save;
        QVERIFY(window->close());
        QCOMPARE(dialogs->saveAsked, 2);
        QVERIFY(hasWall(dialogs->saveResult, 5, 5));
        QVERIFY(!hasWall(own, 5, 5));
    }

    // Keys choose the kind and the letter; Ctrl+S saves to the level's own file.
    void keysChooseKindAndLetter() {
        newLevel(10);
        window->setFocus();
        QTest::keyClick(window, Qt::Key_2);
        QVERIFY(find<QRadioButton>("Buchstabe")->isChecked());
        QTest::keyClick(window, Qt::Key_K);
        QCOMPARE(find<QComboBox>("Buchst")->currentText(), QStringLiteral("K"));
        QTest::keyClick(window, Qt::Key_1);
        QVERIFY(find<QRadioButton>("Mauer")->isChecked());
        QTest::keyClick(window, Qt::Key_M);
        QVERIFY(find<QRadioButton>("Monster")->isChecked());
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = dir.filePath(QStringLiteral("eigen.lev"));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); // no file yet: asks
        QVERIFY(QFile::exists(dialogs->saveResult));
        clickCell(4, 4);
        dialogs->saveResult.clear(); // a second dialog would cancel
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->modified());
    }

    // A click gives the grid the keyboard: kind keys and letters go to the grid, not into
    // a text field; arrows move a cell cursor, Space puts and Delete clears there.
    void theGridTakesTheKeyboard() {
        newLevel(10);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        find<QLineEdit>("Frage1")->setFocus();
        select("Mauer");
        clickCell(4, 4);
        QVERIFY(pb()->hasFocus());
        QCOMPARE(window->cursorCell(), QPoint(4, 4));
        QVERIFY(window->level.wall(4, 4));
        const struct {
            Qt::Key key;
            QPoint cursor; // where the cursor is afterwards
        } keys[] = {
            {Qt::Key_B, {4, 4}},      {Qt::Key_K, {4, 4}},    {Qt::Key_Right, {5, 4}},
            {Qt::Key_Space, {5, 4}},  {Qt::Key_Up, {5, 5}},   {Qt::Key_1, {5, 5}},
            {Qt::Key_Space, {5, 5}},  {Qt::Key_Left, {4, 5}}, {Qt::Key_Down, {4, 4}},
            {Qt::Key_Delete, {4, 4}}, {Qt::Key_Left, {3, 4}}, {Qt::Key_Left, {2, 4}},
            {Qt::Key_Left, {1, 4}},   {Qt::Key_Left, {0, 4}}, {Qt::Key_Left, {0, 4}},
        };
        for (const auto& k : keys) {
            QTest::keyClick(pb(), k.key);
            QCOMPARE(window->cursorCell(), k.cursor);
        }
        QVERIFY(find<QLineEdit>("Frage1")->text().isEmpty());
        QCOMPARE(find<QComboBox>("Buchst")->currentText(), QStringLiteral("K"));
        QCOMPARE(window->level.letter(5, 4), 11);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(!window->level.wall(4, 4));  // Delete cleared it
        QVERIFY(window->level.border(0, 4)); // the border stays
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window->level.wall(4, 4)); // the Delete was one step
    }

    void brokenFilesAreLoadedSafelyWithOneWarning() {
        const QString path = dir.filePath(QStringLiteral("kaputt.lev"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Frage\r\n\r\n\r\n;\r\nAB\r\n12\r\no 1, 3.5, 3.5,  0,A\r\no99,150.5, 3.5,  "
                "0,Z\r\no 1\r\n\r\n 4\r\n"
                "120, 5\r\n 5, 5");
        f.close();
        dialogs->openResult = path;
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY(dialogs->warnings.front().contains(QStringLiteral("Zeile 8")));
        QVERIFY(window->level.hasObject(3, 3));
        QVERIFY(window->level.wall(5, 5));
        QCOMPARE(find<QLineEdit>("Gr")->text(), QStringLiteral("11"));
        dialogs->openResult = dir.filePath(QStringLiteral("fehlt.lev"));
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1);
    }

    // Parts beyond the level's grid are named with the file's lines and not taken; the
    // findings of an unchanged level are the file's, in German, with its line numbers.
    void partsOutsideTheGridAreNamedAndNotTaken() {
        const QString path = dir.filePath(QStringLiteral("draussen.lev"));
        QVERIFY(writeAll(path, "Wie heisst das Tier, das im Wald lebt und Eicheln frisst?\n;\n"
                               "AB\n12\n 5, 5\no 1, 3.5, 3.5,  0,A\no 2, 4.5, 3.5,  0,B\n"
                               "15, 3\nm 0, 3.5,20.5,  0\n"));
        dialogs->openResult = path;
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QCOMPARE(dialogs->warnings.size(), 1);
        const QString said[] = {
            QStringLiteral("Zeile 1: Fragezeile länger als 35 Zeichen"),
            QStringLiteral("Zeile 8: die Mauer (15, 3) liegt außerhalb des Gitters 0 bis 11"),
            QStringLiteral("Zeile 9: das Monster bei (3, 20) liegt außerhalb des Gitters 0 bis 11"),
        };
        QStringList listed;
        for (int i = 0; i < find<QListWidget>("Befunde")->count(); ++i)
            listed << find<QListWidget>("Befunde")->item(i)->text();
        for (const QString& s : said) {
            QVERIFY2(dialogs->warnings.front().contains(s), qPrintable(dialogs->warnings.front()));
            QVERIFY2(listed.join(QLatin1Char('\n')).contains(s),
                     qPrintable(listed.join(QLatin1Char('\n'))));
        }
        QVERIFY(!window->level.wall(15, 3));
        QVERIFY(!window->level.hasObject(3, 20));
        QVERIFY(window->level.wall(5, 5));
        // Saved, the file holds what the grid shows, and the findings follow it.
        dialogs->saveResult = dir.filePath(QStringLiteral("drinnen.lev"));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const LevelData saved = readLevelFile(dialogs->saveResult.toStdString());
        for (const LevelProblem& p : saved.problems) // the long question line stays as typed
            QVERIFY2(p.text.find("grid") == std::string::npos, p.text.c_str());
        for (int i = 0; i < find<QListWidget>("Befunde")->count(); ++i)
            QVERIFY(
                !find<QListWidget>("Befunde")->item(i)->text().contains(QStringLiteral("Gitter")));
    }

    // A long list of problems comes in a box that scrolls and fits the screen.
    void longListsScrollInABoxThatFits() {
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("Zeile %1: leere Zeile übersprungen").arg(i);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY(isLongText(text));
        QVERIFY(!isLongText(QStringLiteral("eins\nzwei\ndrei")));
        std::unique_ptr<QDialog> box(
            makeLongTextBox(window, QStringLiteral("Warnung"), text, {QStringLiteral("OK")}));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect room = window->screen()->availableGeometry();
        QVERIFY(box->frameGeometry().height() <= room.height());
        QVERIFY(box->frameGeometry().width() <= room.width());
        auto* field = box->findChild<QPlainTextEdit*>(QStringLiteral("LongText"));
        QVERIFY(field != nullptr);
        QCOMPARE(field->toPlainText(), text);
        QVERIFY(field->verticalScrollBar()->maximum() > 0);
    }

    // Unsaved edits outlive a crash: a copy written a moment after each change is offered
    // at the next start ("Wiederherstellen?") and restored as one step on the level's own
    // file; a save or a discard removes it.
    void unsavedEditsAreOfferedAfterACrash() {
        const QString folder = dir.filePath(QStringLiteral("recovery"));
        window->startRecovery(folder, 0);
        const QString own = dir.filePath(QStringLiteral("gerettet.lev"));
        newLevel(12);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = own;
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const QString copy = window->recoveryCopyPath();
        QVERIFY(copy.startsWith(
            folder + QStringLiteral("/editor-%1-").arg(QCoreApplication::applicationPid())));
        QVERIFY(!QFileInfo::exists(copy));
        select("Mauer");
        clickCell(5, 5);
        QTRY_VERIFY(QFileInfo::exists(copy));
        // Undone, the copy goes; the same edit again takes the undone step's place (the
        // history's count stays): the copy and the caption follow it all the same.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(!QFileInfo::exists(copy));
        QVERIFY(!window->modified());
        clickCell(5, 5);
        QVERIFY(window->modified());
        QVERIFY(window->windowTitle().contains(QLatin1Char('*')));
        QTRY_VERIFY(QFileInfo::exists(copy));
        QVERIFY(readLevelFile(copy.toStdString()).walls.size() >
                readLevelFile(own.toStdString()).walls.size());
        // The editor "killed": its copy left under another editor's name, no lock held.
        for (const char* suffix : {".lev", ".name"})
            QVERIFY(QFile::copy(copy.chopped(4) + QLatin1String(suffix),
                                folder + QStringLiteral("/editor-gone") + QLatin1String(suffix)));
        const struct { bool restore; } answers[] = {{false}, {true}};
        for (const auto& a : answers) {
            if (!QFileInfo::exists(folder + QStringLiteral("/editor-gone.lev")))
                for (const char* suffix : {".lev", ".name"})
                    QVERIFY(QFile::copy(copy.chopped(4) + QLatin1String(suffix),
                                        folder + QStringLiteral("/editor-gone") +
                                            QLatin1String(suffix)));
            dialogs->recoveryOffers.clear();
            dialogs->recoveryAnswer = a.restore;
            TTobralux next(dialogs);
            next.startRecovery(folder, 0);
            QCOMPARE(dialogs->recoveryOffers.size(), 1);
            QVERIFY(dialogs->recoveryOffers[0].contains(QStringLiteral("„gerettet.lev“")));
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/editor-gone.lev")));
            QCOMPARE(next.level.wall(5, 5), a.restore);
            QCOMPARE(next.modified(), a.restore);
            if (!a.restore) continue;
            QCOMPARE(next.document.fileName(), own);
            next.document.undo(); // the file as it was saved
            QVERIFY(!next.level.wall(5, 5));
            next.document.redo();
            QVERIFY(next.level.wall(5, 5));
        }
        // A copy left by a crashed editor that had this editor's process id (a container
        // gives every first process the same one) is offered, not taken for this
        // editor's own and deleted.
        const QString samePid =
            folder + QStringLiteral("/editor-%1").arg(QCoreApplication::applicationPid());
        for (const char* suffix : {".lev", ".name"})
            QVERIFY(QFile::copy(copy.chopped(4) + QLatin1String(suffix),
                                samePid + QLatin1String(suffix)));
        dialogs->recoveryOffers.clear();
        dialogs->recoveryAnswer = false;
        {
            TTobralux next(dialogs);
            next.startRecovery(folder, 0);
            QCOMPARE(dialogs->recoveryOffers.size(), 1);
            QVERIFY(dialogs->recoveryOffers[0].contains(QStringLiteral("„gerettet.lev“")));
        }
        // Saving removes this editor's copy.
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->modified());
        QVERIFY(!QFileInfo::exists(copy));
    }

    // A quit signal (a session that ends) while the editor offers a left copy: it ends at
    // once with exit code 0, and the copy stays for the next start.
    void aQuitSignalEndsTheEditorAndKeepsTheCopy() {
        const QString data = dir.filePath(QStringLiteral("xdg-data"));
        const QString folder = data + QStringLiteral("/tobralux/recovery");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray level = savedSmallLevel("links.lev");
        QVERIFY(writeAll(folder + QStringLiteral("/editor-gone.lev"), level));
        QVERIFY(writeAll(folder + QStringLiteral("/editor-gone.name"), QByteArray()));
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("xdg-config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);
        editor.start(QStringLiteral(TOBRALUX_EDITOR), {});
        QVERIFY(editor.waitForStarted());
        // Its own place in the folder is claimed just before it asks.
        const QString own = QStringLiteral("editor-%1-*.lock").arg(editor.processId());
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({own}, QDir::Files).isEmpty(), 20000);
        ::kill(static_cast<pid_t>(editor.processId()), SIGTERM);
        QVERIFY(editor.waitForFinished(20000));
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), 0);
        QCOMPARE(readAll(folder + QStringLiteral("/editor-gone.lev")), level);
    }

    void failedSaveKeepsTheOldFile() {
        newLevel(12);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        dialogs->saveResult = dir.filePath(QStringLiteral("nicht/da/x.lev"));
        const QString caption = window->windowTitle();
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QCOMPARE(dialogs->errors.size(), 1);
        QCOMPARE(window->windowTitle(), caption);
    }

    // A save that hits the file size limit (or a full disk) keeps the old bytes, says so
    // and keeps the '*'.
    void aSaveBeyondTheDiskKeepsTheOldFile() {
        newLevel(20);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        const QString own = dir.filePath(QStringLiteral("voll.lev"));
        dialogs->saveResult = own;
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const QByteArray old = readAll(own);
        QVERIFY(old.size() > 600);
        select("Mauer");
        dragRow(3, 17, 9);
        QVERIFY(window->modified());
        // The limit's signal keeps its default (the end of the process): the editor
        // itself must not die of it.
        const qsizetype errors = dialogs->errors.size();
        underFileSizeLimit(512, [&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(dialogs->errors.size(), errors + 1);
        QVERIFY(dialogs->errors.last().contains(QStringLiteral("nicht gespeichert")));
        // The system's reason in German.
        QVERIFY2(dialogs->errors.last().contains(QStringLiteral("größer, als das System erlaubt")),
                 qPrintable(dialogs->errors.last()));
        QCOMPARE(readAll(own), old);
        QVERIFY(window->modified());
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.tmp-*")}, QDir::Files).isEmpty());
    }

    // The recovery copy under a file size limit: the editor lives on and says once, in
    // the window, that its edits are not safe from a crash.
    void aCopyThatCannotBeWrittenIsSaid() {
        window->startRecovery(dir.filePath(QStringLiteral("recovery-limit")), 0);
        newLevel(27);
        QTest::keyClicks(find<QLineEdit>("Frage1"), QStringLiteral("Eine lange Frage"));
        const qsizetype warnings = dialogs->warnings.size();
        underFileSizeLimit(64, [&] {
            select("Mauer");
            clickCell(5, 5);
            window->writeRecoveryNow();
            clickCell(6, 6);
            window->writeRecoveryNow();
        });
        QCOMPARE(dialogs->warnings.size(), warnings + 1);
        QVERIFY(dialogs->warnings.last().contains(QStringLiteral("Sicherungskopie")));
        window->writeRecoveryNow();
        QVERIFY(QFileInfo::exists(window->recoveryCopyPath()));
    }

    // A stroke dragged past the grid's edge stops at the level's last cell: nothing
    // outside the level, nothing of it in the file.
    void strokesStopAtTheGridsEdge() {
        newLevel(12);
        select("Mauer");
        dragRow(9, 16, 5);
        for (int x = 13; x < EDITOR_CELLS; ++x)
            QVERIFY2(!window->level.wall(x, 5), qPrintable(QString::number(x)));
        QVERIFY(window->level.wall(11, 5));
        select("Monster");
        dragRow(9, 15, 7);
        for (int x = 13; x < EDITOR_CELLS; ++x) QVERIFY(!window->level.hasObject(x, 7));
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        const LevelData saved = parseLevel(saveAs("rand.lev").toStdString(), "rand.lev");
        for (const LevelWall& w : saved.walls) QVERIFY(w.x <= 12 && w.y <= 12);
        for (const LevelObject& o : saved.objects) QVERIFY(o.x < 13 && o.y < 13);
    }

    // The recovery copy goes only when the edits on screen go: a load or a new level that
    // is cancelled after "Verwerfen" keeps both; closing with "Verwerfen" removes it.
    void theRecoveryCopyStaysWhileTheEditsDo() {
        window->startRecovery(dir.filePath(QStringLiteral("recovery-keep")), 0);
        newLevel(12);
        select("Mauer");
        clickCell(5, 5);
        window->writeRecoveryNow();
        const QString copy = window->recoveryCopyPath();
        QVERIFY(QFileInfo::exists(copy));
        dialogs->changesAnswer = EditorDialogs::Changes::Discard;
        dialogs->openResult.clear(); // Esc in the file dialog
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(QFileInfo::exists(copy));
        dialogs->modal = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
        QTest::mouseClick(find<QPushButton>("Neu"), Qt::LeftButton);
        QVERIFY(window->level.wall(5, 5));
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(window->close());
        QVERIFY(!QFileInfo::exists(copy));
    }

    // The findings are those of the level shown after a redo and after "Wiederherstellen"
    // (they showed the file on disk).
    void findingsFollowRedoAndRestore() {
        QByteArray bytes = savedSmallLevel("ecke.lev");
        select("Mauer");
        clickCell(1, 2); // touches the start corner
        const auto findings = [&] {
            QStringList lines;
            auto* list = find<QListWidget>("Befunde");
            for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
            return lines.join(QLatin1Char('\n'));
        };
        QVERIFY(findings().contains(QStringLiteral("Startecke")));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!findings().contains(QStringLiteral("Startecke")));
        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(findings().contains(QStringLiteral("Startecke")), qPrintable(findings()));
        // The same wall restored from an editor that died.
        const QString folder = dir.filePath(QStringLiteral("recovery-findings"));
        QDir().mkpath(folder);
        QVERIFY(writeAll(folder + QStringLiteral("/editor-tot.lev"), window->document.bytes()));
        QVERIFY(
            writeAll(folder + QStringLiteral("/editor-tot.name"), dialogs->saveResult.toUtf8()));
        dialogs->recoveryAnswer = true;
        TTobralux next(dialogs);
        next.startRecovery(folder, 0);
        QVERIFY(next.level.wall(1, 2));
        auto* list = next.findChild<QListWidget*>(QStringLiteral("Befunde"));
        QString shown;
        for (int i = 0; i < list->count(); ++i) shown += list->item(i)->text();
        QVERIFY2(shown.contains(QStringLiteral("Startecke")), qPrintable(shown));
    }

    // Ctrl+Z after "Neu" brings the level back with its file: Ctrl+S saves there again
    // without asking for a name.
    void undoingNeuBringsTheFileNameBack() {
        const QByteArray saved = savedSmallLevel("zurueck.lev");
        const QString own = dialogs->saveResult;
        newLevel(14);
        QVERIFY(window->document.fileName().isEmpty());
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->document.fileName(), own);
        QCOMPARE(window->sizeN(), 10);
        const int asked = dialogs->saveAsked;
        select("Mauer");
        clickCell(5, 5);
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->saveAsked, asked);
        QVERIFY(readAll(own) != saved);
        QVERIFY(!window->modified());
    }

    // What is wrong is said in German words: an answer with an umlaut names its letter,
    // and files that are no level text say what they are.
    void problemsAreNamedAsTheyAre() {
        newLevel(10);
        QTest::keyClicks(find<QLineEdit>("Antwort"), QStringLiteral("LÖWE"));
        auto* list = find<QListWidget>("Befunde");
        QString shown;
        for (int i = 0; i < list->count(); ++i) shown += list->item(i)->text();
        QVERIFY2(shown.contains(QStringLiteral("„LÖWE“")) && shown.contains(QStringLiteral("„Ö“")),
                 qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Ã")));
        const struct {
            QByteArray bytes;
            const char* said;
        } files[] = {
            {QByteArray(), "leer"},
            {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Bilddatei"},
            {QByteArray("\xFF\xFEW\0a\0s\0?\0", 10), "UTF-16"},
            {QByteArray("W\0a\0s\0?\0\r\0\n\0", 12), "UTF-16"},
        };
        for (const auto& f : files) {
            const QString path = dir.filePath(QStringLiteral("art.lev"));
            QVERIFY(writeAll(path, f.bytes));
            dialogs->errors.clear();
            dialogs->openResult = path;
            dialogs->changesAnswer = EditorDialogs::Changes::Discard;
            QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
            QCOMPARE(dialogs->errors.size(), 1);
            QVERIFY2(dialogs->errors[0].contains(QLatin1String(f.said)),
                     qPrintable(dialogs->errors[0]));
        }
    }

    // Tab goes from the letter list to the grid (which shows its focus) and on to the
    // question: no stop without a visible focus between them.
    void theGridIsTheTabStop() {
        newLevel(10);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        select("Buchstabe");
        find<QComboBox>("Buchst")->setFocus();
        QCOMPARE(QApplication::focusWidget(), find<QComboBox>("Buchst"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pb());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find<QLineEdit>("Frage1"));
    }

    // An editor killed with kill -9 leaves its lock, name, temporary files and test-play
    // folder; the next editor clears them, and keeps a copy it will offer.
    void aDeadEditorsLeftoversAreCleared() {
        const QString folder = dir.filePath(QStringLiteral("recovery-left"));
        QDir().mkpath(folder + QStringLiteral("/editor-tot.play-abcdef"));
        for (const char* name :
             {"editor-tot.lock", "editor-tot.name", "editor-tot.lev.tmp-tobralux-abcdef",
              "editor-alt.lev", "editor-alt.name", "editor-alt.lock",
              "editor-alt.lev.tmp-tobralux-123456", "fremd.txt"})
            QVERIFY(writeAll(folder + QLatin1Char('/') + QLatin1String(name), "x"));
        QVERIFY(writeAll(folder + QStringLiteral("/editor-tot.play-abcdef/probe.lev"), "x"));
        dialogs->recoveryAnswer = false;
        dialogs->recoveryOffers.clear();
        {
            TTobralux next(dialogs);
            next.startRecovery(folder, 0);
            QCOMPARE(dialogs->recoveryOffers.size(), 1); // editor-alt's copy
        }
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.removeIf([](const QString& n) {
            return n.startsWith(QLatin1String("editor-")) && !n.contains(QLatin1String("tot")) &&
                   !n.contains(QLatin1String("alt"));
        });
        QCOMPARE(left, QStringList{QStringLiteral("fremd.txt")});
    }

    // Two editors on one file: the second's save does not drop the first's change
    // unasked; "Abbrechen" keeps the file, "Neu laden" shows it, "Überschreiben" writes.
    // An unchanged editor is offered the new file.
    void aFileChangedOnDiskIsNotOverwrittenUnasked() {
        const QByteArray first = savedSmallLevel("zwei.lev");
        const QString file = dialogs->saveResult;
        TTobralux other(dialogs);
        dialogs->openResult = file;
        QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("Laden")), Qt::LeftButton);
        QCOMPARE(other.sizeN(), 10);
        // The first editor saves a wall; the other, unchanged, is offered the new file.
        QTest::qWait(20); // a later modification time
        select("Mauer");
        clickCell(5, 5);
        dialogs->questions.clear();
        dialogs->confirmAnswer = true;
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        const QByteArray withWall = readAll(file);
        QVERIFY(withWall != first);
        QTRY_VERIFY(other.level.wall(5, 5)); // reloaded after its question
        QVERIFY(dialogs->questions.join(QString()).contains(QStringLiteral("Neu laden")));
        // The other now changes and saves while the first saved again in between.
        other.document.paint(EditTool::Wall, 0, EditButton::Put, 6, 6);
        other.recordEdit(QStringLiteral("Zeichnen"));
        dialogs->confirmAnswer = false; // no reload offered now: it has edits
        clickCell(7, 7);
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        const QByteArray firstAgain = readAll(file);
        const struct {
            EditorDialogs::DiskChange answer;
            bool written;
        } answers[] = {{EditorDialogs::DiskChange::Cancel, false},
                       {EditorDialogs::DiskChange::Overwrite, true}};
        for (const auto& a : answers) {
            dialogs->diskQuestions.clear();
            dialogs->diskAnswer = a.answer;
            other.SpeichernClick();
            QCOMPARE(dialogs->diskQuestions.size(), 1);
            QCOMPARE(readAll(file) != firstAgain, a.written);
        }
        QVERIFY(!other.modified());
    }

    // A FIFO, a folder or a device is refused at once (a watchdog ends a hang).
    void filesThatAreNoFilesAreRefusedAtOnce() {
        const QString fifo = dir.filePath(QStringLiteral("rohr.lev"));
        QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        alarm(20);
        for (const QString& name : {fifo, dir.path(), QStringLiteral("/dev/zero")}) {
            const qsizetype errors = dialogs->errors.size();
            QVERIFY(!window->loadFile(name));
            QCOMPARE(dialogs->errors.size(), errors + 1);
            QVERIFY(dialogs->errors.last().contains(QStringLiteral("keine Datei")));
            QVERIFY(!window->recentFiles().contains(QFileInfo(name).absoluteFilePath()));
        }
        alarm(0);
    }

    void theGamePlaysWhatTheEditorSaves() {
        newLevel(10);
        find<QLineEdit>("Frage1")->setText(QStringLiteral("Welches Tier bellt?"));
        find<QLineEdit>("Antwort")->setText(QStringLiteral("HUND"));
        select("Buchstabe");
        const int letters[4][3] = {{4, 2, 7}, {6, 2, 20}, {8, 2, 13}, {4, 5, 3}};
        for (const auto& l : letters) {
            find<QComboBox>("Buchst")->setCurrentIndex(l[2]);
            clickCell(l[0], l[1]);
        }
        select("Monster");
        clickCell(8, 8);
        dialogs->saveResult = dir.filePath(QStringLiteral("hund.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        const LevelData level = parseLevel(readAll(dialogs->saveResult).toStdString(), "hund.lev");
        QVERIFY(level.usable);
        QVERIFY(level.problems.empty());
        QCOMPARE(level.answer, std::string("HUND"));
        QCOMPARE(level.size, 11);
        QCOMPARE(level.objects.size(), size_t(5));
        QCOMPARE(level.objects[0].letter, 'H'); // x 4, y 2 comes first
        QCOMPARE(level.objects[4].kind, 'm');
        QCOMPARE(level.walls.size(), size_t(40));
        const std::vector<std::string> findings = checkLevel(dialogs->saveResult.toStdString());
        QVERIFY2(findings.empty(), findings.empty() ? "" : findings.front().c_str());
    }

    // Every edit is a step: undoing a mixed sequence gives the loaded file's exact bytes
    // back, redoing it the edited ones; a drag is one step, typing in a field one.
    void undoAndRedoRestoreTheExactBytes() {
        // A bordered level of size 14 with a letter, whose inner cells are free.
        LevelData fixture;
        fixture.questionLines = {"Hauptstadt?"};
        fixture.answer = "PARIS";
        fixture.size = 15;
        for (int x = 0; x <= 14; ++x)
            for (int y = 0; y <= 14; ++y)
                if (x == 0 || y == 0 || x == 14 || y == 14) fixture.walls.push_back({x, y, 0});
        fixture.objects.push_back({'o', 16, 5.5f, 10.5f, 0, 'P', 0});
        const QString loaded = dir.filePath(QStringLiteral("undo.lev"));
        const std::string fixtureBytes = levelFileText(fixture);
        QVERIFY(writeAll(loaded, QByteArray::fromStdString(fixtureBytes)));
        QVERIFY(window->loadFile(loaded));
        const QByteArray original = readAll(loaded);
        select("Mauer");
        clickCell(3, 3);
        dragRow(4, 9, 7);
        QCOMPARE(window->document.steps(), 2);
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_Q);
        clickCell(6, 3);
        select("Mauer");
        dragRow(8, 5, 7, Qt::RightButton);
        select("Monster");
        clickCell(11, 3);
        find<QLineEdit>("Frage1")->setFocus();
        QTest::keyClicks(find<QLineEdit>("Frage1"), QStringLiteral("xyz"));
        QCOMPARE(window->document.steps(), 6);
        QVERIFY(window->modified());
        const QByteArray edited = saveAs("undo-edited.lev");
        QVERIFY(edited != original);
        QVERIFY(!window->modified());
        // Ctrl+Z in the text field takes back the window's step, not only the field's.
        QTest::keyClick(find<QLineEdit>("Frage1"), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!find<QLineEdit>("Frage1")->text().contains(QStringLiteral("xyz")));
        for (int i = 1; i < 6; ++i) QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(saveAs("undo-back.lev"), original);
        for (int i = 0; i < 3; ++i) QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(saveAs("undo-again.lev"), edited);
        // A new level is a step too: undone, the loaded level is back.
        newLevel(12);
        QCOMPARE(window->sizeN(), 12);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(saveAs("undo-new.lev"), edited);
    }

    // The checks run as the level changes: the findings list names what is wrong, a
    // click marks the cell, and saving asks first ("Abbrechen" writes nothing).
    void findingsListForABrokenLevel() {
        newLevel(10);
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        select("Buchstabe");
        clickCell(3, 2);
        for (auto [x, y] : {std::pair{5, 6}, {7, 6}, {6, 5}, {6, 7}}) {
            select("Mauer");
            clickCell(x, y);
        }
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_B);
        clickCell(6, 6);
        auto* list = find<QListWidget>("Befunde");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("Der Buchstabe B ist vom Start aus nicht zu erreichen."));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(window->highlighted(), QPoint(6, 6));
        const int s = cellSize(), n = window->sizeN();
        QCOMPARE(static_cast<PaintBox*>(pb())->canvas().pixelColor(6 * s + 2, (n - 6) * s + 2),
                 QColor(255, 150, 0));
        dialogs->saveAnyway = false;
        dialogs->saveResult = dir.filePath(QStringLiteral("befund.lev"));
        QTest::mouseClick(find<QPushButton>("Speichern"), Qt::LeftButton);
        QCOMPARE(dialogs->findingsShown, QStringList{list->item(0)->text()});
        QVERIFY(!QFile::exists(dialogs->saveResult));
        // Two letters missing, a monster on the only way: each said.
        select("Mauer");
        clickCell(6, 7, Qt::RightButton);
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("Keine Befunde: das Level ist spielbar und fair."));
        find<QLineEdit>("Antwort")->setText(QStringLiteral("ABBA"));
        select("Monster");
        clickCell(6, 7);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        QCOMPARE(texts, (QStringList{
                            QStringLiteral("Die Antwort braucht 2 × A, im Labyrinth stehen 1."),
                            QStringLiteral("Die Antwort braucht 2 × B, im Labyrinth stehen 1."),
                        }));
        find<QLineEdit>("Antwort")->setText(QStringLiteral("AB"));
        QCOMPARE(window->runChecks(),
                 QStringList{QStringLiteral("Ein Monster startet auf dem einzigen Weg.")});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(window->highlighted(), QPoint(6, 7));
    }

    // The last 8 files loaded or saved, newest first; the dialogs start in the folder
    // used last; a recent file that is gone is said and dropped.
    void recentFilesAndTheLastFolder() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("recent")));
        delete window;
        window = new TTobralux(dialogs);
        const QByteArray bytes = savedSmallLevel("r0.lev");
        QCOMPARE(window->recentFiles(),
                 QStringList{QFileInfo(dialogs->saveResult).absoluteFilePath()});
        QStringList names;
        for (int i = 1; i <= 9; ++i) {
            names.prepend(dir.filePath(QStringLiteral("r%1.lev").arg(i)));
            QVERIFY(writeAll(names.first(), bytes));
            QVERIFY(window->loadFile(names.first()));
        }
        QCOMPARE(window->recentFiles(), names.mid(0, 8));
        // A new window finds them again.
        delete window;
        window = new TTobralux(dialogs);
        QCOMPARE(window->recentFiles(), names.mid(0, 8));
        dialogs->openResult.clear();
        QTest::mouseClick(find<QPushButton>("Laden"), Qt::LeftButton);
        QCOMPARE(dialogs->folders.last(), QFileInfo(names.first()).absolutePath());
        window->openRecent(names.at(3));
        QCOMPARE(window->sizeN(), 10);
        QCOMPARE(window->recentFiles().first(), names.at(3));
        QVERIFY(QFile::remove(names.at(5)));
        window->openRecent(names.at(5));
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(!window->recentFiles().contains(names.at(5)));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }

    // Drags with the button held from cell (x0, y0) to (x1, y1).
    void drag(int x0, int y0, int x1, int y1, Qt::MouseButton button = Qt::LeftButton) {
        const int s = cellSize(), n = window->sizeN();
        const QPoint from(x0 * s + s / 2, (n - y0) * s + s / 2),
            to(x1 * s + s / 2, (n - y1) * s + s / 2);
        QTest::mousePress(pb(), button, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(), Qt::NoButton, button, {});
        QApplication::sendEvent(pb(), &move);
        QTest::mouseRelease(pb(), button, {}, to);
    }
    QString wallsIn(int x0, int y0, int x1, int y1) { // rows from y1 down, '#' a wall
        QString rows;
        for (int y = y1; y >= y0; --y) {
            for (int x = x0; x <= x1; ++x) rows += window->level.wall(x, y) ? '#' : '.';
            rows += '/';
        }
        return rows;
    }

    // The shapes: a rectangle's outline and a line from press to release, a fill of the
    // touching cells of a kind, an object moved along; each one step to undo. A letter of
    // the answer placed, the letter list moves on to the next letter the maze lacks.
    void shapesAreOneStepEachAndLettersMoveOn() {
        newLevel(10);
        auto* form = find<QComboBox>("Form");
        form->setCurrentIndex(1); // Rechteck
        drag(3, 3, 6, 6);
        QCOMPARE(wallsIn(3, 3, 6, 6), QStringLiteral("####/#..#/#..#/####/"));
        form->setCurrentIndex(3); // Füllen: the room's inside
        clickCell(4, 4);
        QCOMPARE(wallsIn(3, 3, 6, 6), QStringLiteral("####/####/####/####/"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(wallsIn(3, 3, 6, 6), QStringLiteral("####/#..#/#..#/####/"));
        form->setCurrentIndex(2); // Linie, cleared with the right button
        drag(3, 3, 6, 6, Qt::RightButton);
        QCOMPARE(wallsIn(3, 3, 6, 6), QStringLiteral("###./#..#/#..#/.###/"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(wallsIn(3, 3, 6, 6), QStringLiteral("..../..../..../..../"));
        form->setCurrentIndex(0); // Stift
        QTest::keyClicks(find<QLineEdit>("Antwort"), QStringLiteral("HALLO"));
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_H);
        const char* next = "ALLO";
        for (int i = 0; i < 4; ++i) {
            clickCell(2 + i, 8);
            QCOMPARE(find<QComboBox>("Buchst")->currentText(), QString(QLatin1Char(next[i])));
        }
        // Verschieben: the H goes along to a free cell, over a letter it stops; one step.
        form->setCurrentIndex(4);
        drag(2, 8, 2, 5);
        QVERIFY(!window->level.hasObject(2, 8));
        QCOMPARE(window->level.letter(2, 5), 'H' - 'A' + 1);
        drag(2, 5, 3, 8); // (3, 8) holds the A: the H stops on the free cell before it
        QCOMPARE(window->level.letter(3, 7), 'H' - 'A' + 1);
        QCOMPARE(window->level.letter(3, 8), 1);
        QVERIFY(!window->level.hasObject(2, 5));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->level.letter(2, 5), 'H' - 'A' + 1);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->level.letter(2, 8), 'H' - 'A' + 1);
        // The status line names the cell under the pointer; F1 lists the keys.
        const int s = cellSize(), n = window->sizeN();
        QTest::mouseMove(pb(), QPoint(3 * s + s / 2, (n - 8) * s + s / 2));
        QCOMPARE(find<QLabel>("Feld")->text(), QStringLiteral("Feld (3, 8): Buchstabe A"));
        QTest::mouseMove(pb(), QPoint(3 * s + s / 2, (n - 3) * s + s / 2));
        QCOMPARE(find<QLabel>("Feld")->text(), QStringLiteral("Feld (3, 3): frei"));
        QTest::keyClick(window, Qt::Key_F1);
        QVERIFY(!dialogs->notes.isEmpty() && dialogs->notes.last().contains("Strg+R Weg zeigen"));
        // A key for each form, named in F1's list.
        const Qt::Key keys[] = {Qt::Key_R, Qt::Key_L, Qt::Key_F, Qt::Key_V, Qt::Key_A, Qt::Key_S};
        const int forms[] = {1, 2, 3, 4, 5, 0};
        for (size_t i = 0; i < std::size(keys); ++i) {
            QTest::keyClick(window, keys[i], Qt::AltModifier);
            QCOMPARE(form->currentIndex(), forms[i]);
            QVERIFY(dialogs->notes.last().contains(form->itemText(forms[i]) + " Alt+" +
                                                   QKeySequence(keys[i]).toString()));
        }
    }

    // The counter of objects beside the grid, red at the game's 19; a rectangle of letters
    // that would pass it puts none and the line below the grid says why.
    void aShapePastNineteenObjectsPutsNone() {
        newLevel(12);
        auto* counter = find<QLabel>("Objekte");
        QCOMPARE(counter->text(), QStringLiteral("Objekte: 0 / 19"));
        select("Buchstabe");
        auto* form = find<QComboBox>("Form");
        form->setCurrentIndex(1); // Rechteck
        drag(2, 4, 10, 10);       // 28 cells of outline
        QCOMPARE(counter->text(), QStringLiteral("Objekte: 0 / 19"));
        QVERIFY(find<QLabel>("Feld")->text().startsWith(QStringLiteral("Die Form setzt nichts")));
        QVERIFY(!window->modified());
        drag(3, 4, 6, 7); // 12 cells fit
        QCOMPARE(counter->text(), QStringLiteral("Objekte: 12 / 19"));
        form->setCurrentIndex(0); // Stift: seven more, then the 20th is refused
        for (int x = 3; x <= 9; ++x) clickCell(x, 9);
        QCOMPARE(counter->text(), QStringLiteral("Objekte: 19 / 19"));
        QVERIFY(counter->styleSheet().contains(QStringLiteral("#c00000")));
        clickCell(3, 10);
        QVERIFY(!window->level.hasObject(3, 10));
        form->setCurrentIndex(0);
    }

    // Auswahl: a region copied (as text, for any editor) and pasted at the grid's cursor,
    // or cut; the level resized; the grid zoomed; each change one step to undo.
    void aRegionIsCopiedCutAndPasted() {
        newLevel(10);
        auto* form = find<QComboBox>("Form");
        form->setCurrentIndex(1);
        drag(2, 3, 4, 5); // a room
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_K);
        form->setCurrentIndex(0);
        clickCell(3, 4);          // a K inside
        form->setCurrentIndex(5); // Auswahl
        drag(2, 3, 4, 5);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("tobralux-cells 3 3\n###\n#K#\n###\n"));
        clickCell(6, 6); // the cursor: the pasted region's lower left corner
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(wallsIn(6, 6, 8, 8), QStringLiteral("###/#.#/###/"));
        QCOMPARE(window->level.letter(7, 7), 'K' - 'A' + 1);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(wallsIn(6, 6, 8, 8), QStringLiteral(".../.../.../"));
        QVERIFY(!window->level.hasObject(7, 7));
        drag(2, 3, 4, 5);
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(wallsIn(2, 3, 4, 5), QStringLiteral(".../.../.../"));
        QVERIFY(!window->level.hasObject(3, 4));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->level.letter(3, 4), 'K' - 'A' + 1);
        // Dragged from inside, the chosen region moves with its cells: one step.
        const int before = window->document.edit.history().index();
        drag(3, 4, 5, 6);
        QCOMPARE(wallsIn(2, 3, 6, 7), QStringLiteral("..###/..#.#/..###/...../...../"));
        QCOMPARE(window->level.letter(5, 6), 'K' - 'A' + 1);
        QVERIFY(!window->level.hasObject(3, 4));
        QCOMPARE(window->document.edit.history().index(), before + 1);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier); // the region went along
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("tobralux-cells 3 3\n###\n#K#\n###\n"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(wallsIn(2, 3, 6, 7), QStringLiteral("...../...../###../#.#../###../"));
        QCOMPARE(window->level.letter(3, 4), 'K' - 'A' + 1);
        // The size typed into "Größe" and Enter: the level grows, its inside at the start
        // corner; a size out of range is refused; one step to undo.
        auto* gr = find<QLineEdit>("Gr");
        QVERIFY(gr->isEnabled());
        gr->setText(QStringLiteral("14"));
        QTest::keyClick(gr, Qt::Key_Return);
        QCOMPARE(window->sizeN(), 14);
        QCOMPARE(window->level.letter(3, 4), 'K' - 'A' + 1);
        gr->setText(QStringLiteral("5"));
        QTest::keyClick(gr, Qt::Key_Return);
        QCOMPARE(window->sizeN(), 14);
        QVERIFY(dialogs->warnings.last().contains("zwischen 10 und 27"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->sizeN(), 10);
        QCOMPARE(gr->text(), QStringLiteral("10"));
        // "Größe 12 2 1": the inside moves two cells right and one up as the level grows.
        gr->setText(QStringLiteral("12 2 1"));
        QTest::keyClick(gr, Qt::Key_Return);
        QCOMPARE(window->sizeN(), 12);
        QCOMPARE(window->level.letter(5, 5), 'K' - 'A' + 1);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->level.letter(3, 4), 'K' - 'A' + 1);
        // Zoomed in (Ctrl +, Ctrl and the wheel) the cells grow and the view scrolls; a
        // click still lands on its cell; Ctrl - goes back.
        QCOMPARE(cellSize(), 36);
        QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(cellSize(), 72);
        QWheelEvent wheel(QPointF(10, 10), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pb(), &wheel);
        QCOMPARE(cellSize(), 109); // 1200 pixels for 11 cells
        form->setCurrentIndex(0);
        select("Mauer");
        clickCell(6, 2);
        QVERIFY(window->level.wall(6, 2));
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(cellSize(), 36);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        // A text that is no region pastes nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("Hallo"));
        const int steps = window->document.steps();
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document.steps(), steps);
    }

    // "Weg zeigen" (Strg+R): the route from the start through the answer's letters over
    // the grid, following every edit and undo; a wall that shuts the letter off greys out
    // the cells out of reach.
    void theRouteIsShownAndFollowsEveryEdit() {
        newLevel(10);
        QTest::keyClicks(find<QLineEdit>("Antwort"), QStringLiteral("A"));
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_A);
        clickCell(2, 6);
        const auto centre = [&](int x, int y) {
            const int s = cellSize(), n = window->sizeN();
            return static_cast<PaintBox*>(pb())->canvas().pixelColor(x * s + s / 2,
                                                                     (n - y) * s + s / 2);
        };
        const QColor yellow(255, 220, 0), grey(150, 150, 150), white(255, 255, 255);
        QCOMPARE(centre(2, 4), white);
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(find<QCheckBox>("WegZeigen")->isChecked());
        QCOMPARE(centre(2, 4), yellow);
        QCOMPARE(centre(5, 5), white);
        select("Mauer");
        dragRow(1, 9, 4); // a wall across the level: the letter is out of reach
        QCOMPARE(centre(2, 5), grey);
        QCOMPARE(centre(5, 7), grey);
        QCOMPARE(centre(5, 3), white); // on the start's side
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(centre(2, 5), yellow);
        QCOMPARE(centre(5, 7), white);
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(centre(2, 5), white);
    }

    // The form's size draws as the form does; a larger window gives a larger grid with
    // thin lines and large centred letters, and the controls move along.
    void theGridGrowsWithTheWindow() {
        newLevel(10);
        select("Buchstabe");
        QTest::keyClick(window, Qt::Key_H);
        clickCell(5, 5);
        QCOMPARE(cellSize(), 36);
        QCOMPARE(pixelOf(7, 7), QColor(255, 255, 255)); // no grid lines at the form's size
        const int buchstX = find<QComboBox>("Buchst")->x();
        window->resize(1031, 900);
        QCOMPARE(cellSize(), 72);
        QCOMPARE(find<QComboBox>("Buchst")->x(), buchstX + 400);
        QCOMPARE(find<QListWidget>("Befunde")->width(), 800);
        const QImage& canvas = static_cast<PaintBox*>(pb())->canvas();
        const int n = window->sizeN();
        QCOMPARE(canvas.pixelColor(7 * 72, (n - 7) * 72 + 36), QColor(200, 200, 200));
        // The H's bar crosses the cell's middle; its corner stays red.
        QCOMPARE(canvas.pixelColor(5 * 72 + 36, (n - 5) * 72 + 36), QColor(0, 0, 0));
        QCOMPARE(canvas.pixelColor(5 * 72 + 4, (n - 5) * 72 + 4), QColor(255, 0, 0));
        // Clicks land on the larger cells.
        select("Mauer");
        clickCell(8, 8);
        QVERIFY(window->level.wall(8, 8));
        window->resize(631, 500);
        QCOMPARE(cellSize(), 36);
    }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
