#include "editor_actions.h"

#include "levelfile/answer_rule.h"
#include "platform/file_read.h"
#include "quiz/make_pack.h"
#include "quiz/quiz_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>

#include <atomic>
#include <thread>

bool generateMaze(LevelDocument& document, uint64_t seed, QString* message) {
    std::string text;
    const bool made = generateMazeInto(document.level, seed, &text);
    *message = QString::fromStdString(text);
    if (made) emit document.changed();
    return made;
}

namespace {

// The quiz reader's warnings, each on a line of its own after a line break; the first
// ten, and how many more there are.
QString notesText(const std::vector<std::string>& notes) {
    constexpr size_t SHOWN = 10;
    QString text;
    for (size_t i = 0; i < notes.size() && i < SHOWN; ++i)
        text += QStringLiteral("\n") + QString::fromStdString(notes[i]);
    if (notes.size() > SHOWN)
        text += QStringLiteral("\n… und %1 weitere Hinweise").arg(notes.size() - SHOWN);
    return text;
}

} // namespace

namespace {

// The mazes made on a worker thread while a progress box shows how far it is; its
// "Abbrechen" stops the run. False when it was stopped.
// The pack made from the file's bytes with the dialog's choices, on a worker thread
// while a progress dialog with Abbrechen stands.
MadePack makeWithProgress(QWidget* parent, const std::string& bytes, const std::string& name,
                          size_t questions, const PackOptions& options) {
    const int total = static_cast<int>(questions);
    QProgressDialog progress(QStringLiteral("Die Labyrinthe werden erzeugt …"),
                             QStringLiteral("Abbrechen"), 0, total, parent);
    progress.setObjectName(QStringLiteral("QuizProgress"));
    progress.setWindowTitle(QStringLiteral("Quiz erzeugen"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    QEventLoop loop;
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop = true; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (progress.wasCanceled()) stop = true;
        progress.setLabelText(QStringLiteral("Labyrinth %1 von %2 …").arg(done.load()).arg(total));
        progress.setValue(done);
    });
    tick.start(100);
    MadePack pack;
    std::thread worker([&] {
        pack = makePack(bytes, name, options, [&](size_t k, size_t) {
            done = static_cast<int>(k);
            return !stop;
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (stop) pack.cancelled = true;
    return pack;
}

} // namespace

void makeQuiz(QWidget* parent, EditorDialogs* dialogs) {
    // The question file first, checked before anything else is asked.
    const QString questions = dialogs->quizFileName(parent);
    if (questions.isEmpty()) return;
    std::string bytes, problem;
    if (!readFileBounded(questions.toStdString(), MAX_QUIZ_BYTES, &bytes, &problem)) {
        dialogs->error(parent, questions + QStringLiteral(": ") + QString::fromStdString(problem));
        return;
    }
    const Quiz quiz = readQuiz(bytes, questions.toStdString(), MessageLanguage::German);
    if (!quiz.errors.empty()) {
        QStringList lines;
        for (const std::string& e : quiz.errors) lines << QString::fromStdString(e);
        dialogs->error(parent, QStringLiteral("Die Fragen-Datei hat Fehler:\n") +
                                   lines.join(QLatin1Char('\n')));
        return;
    }
    if (!packFitsTheGame(quiz.questions.size(), &problem, MessageLanguage::German)) {
        dialogs->error(parent, questions + QStringLiteral(": ") + QString::fromStdString(problem));
        return;
    }
    const QString folder = dialogs->packFolder(parent);
    if (folder.isEmpty()) return;
    // The file's own settings are offered; its learning mode goes into the pack.
    Difficulty difficulty = quiz.settings.difficulty;
    uint64_t seed = quiz.settings.seed;
    if (!dialogs->quizOptions(parent, &difficulty, &seed)) return;
    PackOptions options;
    options.difficulty = difficulty;
    options.seed = seed;
    options.language = MessageLanguage::German;
    const MadePack pack =
        makeWithProgress(parent, bytes, questions.toStdString(), quiz.questions.size(), options);
    if (pack.cancelled) return; // nothing made
    if (!pack.made()) {
        QStringList lines;
        for (const std::string& p : pack.problems) lines << QString::fromStdString(p);
        dialogs->error(parent, lines.join(QLatin1Char('\n')));
        return;
    }
    const std::vector<LevelData>& levels = pack.levels;
    if (!writePack(pack.files, folder.toStdString(), &problem)) {
        dialogs->error(parent, QStringLiteral("Das Paket wurde nicht geschrieben: ") +
                                   QString::fromStdString(problem));
        return;
    }
    const QString made = QStringLiteral("%1 Fragen als Level-Paket in „%2“ geschrieben.%3")
                             .arg(levels.size())
                             .arg(folder)
                             .arg(notesText(quiz.notes));
    if (!dialogs->offerToPlay(parent, made)) return;
    const QString game =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tobralux"));
    if (!dialogs->startProgram(parent, game, {QStringLiteral("--pack"), folder}, [](int) {}))
        dialogs->error(parent, QStringLiteral("Das Spiel \"%1\" startet nicht.").arg(game));
}

void startTestPlay(QWidget* parent, EditorDialogs* dialogs, const LevelDocument& document,
                   TestPlay* play) {
    if (play->running) {
        dialogs->inform(parent, QStringLiteral("Das Probespiel läuft noch."));
        return;
    }
    if (!document.hasLevel() || document.size() < 1 ||
        !answerProblem(document.level.antwort).empty()) {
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
            !play->pattern.isEmpty() ? play->pattern
                                     : QDir::temp().filePath(QStringLiteral("tobralux-XXXXXX")));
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
