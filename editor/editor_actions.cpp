#include "editor_actions.h"

#include "levelfile/answer_rule.h"
#include "mazes/maze_generator.h"
#include "mazes/pack_plan.h"
#include "mazes/route.h"
#include "platform/file_read.h"
#include "tools/quiz/quiz_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

bool generateMaze(LevelDocument& document, uint64_t seed, QString* message) {
    const int n = document.n;
    if (!document.hasLevel() || n < 10 || n > 27) {
        *message = QStringLiteral("Erst mit „Neu“ eine Größe von 10 bis 27 wählen.");
        return false;
    }
    // The answer as the quiz tool takes it: lower case, umlauts, accents, 3 to 11 letters.
    std::string answer, problem;
    if (!normaliseAnswer(document.antwort.toStdU32String(), &answer, &problem,
                         MessageLanguage::German)) {
        *message = QStringLiteral("Kein Labyrinth: ") + QString::fromStdString(problem) +
                   QStringLiteral(".");
        return false;
    }
    const LevelData made = generateLevel(planForSize(answer, n), {}, seed);
    if (!made.usable) {
        *message = QStringLiteral("Für diese Größe und Antwort fand sich kein faires Labyrinth; "
                                  "eine größere Größe hilft.");
        return false;
    }
    document.antwort = QString::fromStdString(answer);
    EditorLevel& level = document.level;
    level.clearGrid();
    level.buildBorder(n);
    for (const LevelWall& w : made.walls) level.mauern[w.x][w.y] = true;
    for (const LevelObject& o : made.objects) {
        obj& cell = level.objekte[static_cast<int>(o.x)][static_cast<int>(o.y)];
        cell.typ = QString(QLatin1Char(o.kind));
        cell.nr = o.model;
        cell.belegt = true;
    }
    emit document.changed();
    const Route route = findRoute(made);
    *message = QStringLiteral("Labyrinth erzeugt: der kürzeste faire Weg führt über %1 Felder, "
                              "etwa %2 Sekunden. Strg+Z nimmt es zurück.")
                   .arg(route.steps)
                   .arg(static_cast<int>(route.seconds + 0.5));
    return true;
}

namespace {

// The quiz reader's warnings, each on a line of its own after a line break.
QString notesText(const std::vector<std::string>& notes) {
    QString text;
    for (const std::string& n : notes) text += QStringLiteral("\n") + QString::fromStdString(n);
    return text;
}

} // namespace

void makeQuiz(QWidget* parent, EditorDialogs* dialogs) {
    const QString questions = dialogs->quizFileName(parent);
    if (questions.isEmpty()) return;
    const QString folder = dialogs->packFolder(parent);
    if (folder.isEmpty()) return;
    std::string bytes, problem;
    if (!readFileBounded(questions.toStdString(), MAX_QUIZ_BYTES, &bytes, &problem)) {
        dialogs->error(parent, questions + QStringLiteral(": ") + QString::fromStdString(problem));
        return;
    }
    const Quiz quiz = readQuiz(bytes, questions.toStdString());
    if (!quiz.errors.empty()) {
        QStringList lines;
        for (const std::string& e : quiz.errors) lines << QString::fromStdString(e);
        dialogs->error(parent, QStringLiteral("Die Fragen-Datei hat Fehler:\n") +
                                   lines.join(QLatin1Char('\n')));
        return;
    }
    if (!packFitsTheGame(quiz.questions.size(), &problem)) {
        dialogs->error(parent, questions + QStringLiteral(": ") + QString::fromStdString(problem));
        return;
    }
    const std::vector<LevelData> levels = generatePack(quiz.questions, Difficulty::Normal, 1);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].usable) {
            dialogs->error(parent,
                           QStringLiteral("Für die Antwort %1 fand sich kein faires Labyrinth.")
                               .arg(QString::fromStdString(quiz.questions[i].answer)));
            return;
        }
    if (!writePack(levels, folder.toStdString(), &problem)) {
        dialogs->error(parent, QString::fromStdString(problem));
        return;
    }
    dialogs->inform(parent, QStringLiteral("%1 Fragen als Level-Paket in %2 geschrieben.%3\n"
                                           "Spielen mit: tobralux --pack \"%2\"")
                                .arg(levels.size())
                                .arg(folder)
                                .arg(notesText(quiz.notes)));
}

void startTestPlay(QWidget* parent, EditorDialogs* dialogs, const LevelDocument& document,
                   TestPlay* play) {
    if (play->running) {
        dialogs->inform(parent, QStringLiteral("Das Probespiel läuft noch."));
        return;
    }
    if (!document.hasLevel() || document.n < 1 ||
        !answerProblem(document.antwort.toStdString()).empty()) {
        dialogs->warning(parent, QStringLiteral("Zum Probespielen braucht das Level eine Größe "
                                                "und eine Antwort aus Großbuchstaben."));
        return;
    }
    // A folder of the editor's own (mode 0700, removed when the editor ends): no other
    // user can place a link where the level is written, and editors side by side do not
    // share a file.
    std::unique_ptr<QTemporaryDir>& folder = play->folder;
    if (folder == nullptr || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("tobralux-XXXXXX")));
    const QString file = folder->filePath(QStringLiteral("probe.lev"));
    QSaveFile out(file);
    if (!folder->isValid() || !out.open(QIODevice::WriteOnly) || out.write(document.bytes()) < 0 ||
        !out.commit()) {
        dialogs->error(parent, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(file, out.errorString()));
        return;
    }
    const QString game =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tobralux"));
    // The game's exit code: 0 solved, 3 not solved (time out, a monster, Esc).
    auto finished = [parent, dialogs, play](int exitCode) {
        play->running = false;
        dialogs->inform(parent, exitCode == 0   ? QStringLiteral("Probespiel: gelöst.")
                                : exitCode == 3 ? QStringLiteral("Probespiel: nicht gelöst.")
                                                : QStringLiteral("Das Spiel endete ohne Ergebnis "
                                                                 "(Code %1).")
                                                      .arg(exitCode));
    };
    if (!dialogs->startProgram(parent, game, {QStringLiteral("--level"), file}, finished)) {
        dialogs->error(parent, QStringLiteral("Das Spiel \"%1\" startet nicht.").arg(game));
        return;
    }
    play->running = true;
}
