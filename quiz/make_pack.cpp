/*
 * Turns the bytes of a question file into a pack held in memory, stage by stage: size check,
 * reading, settings, levels, identity, files. A stage that finds problems ends the run, and what
 * was filled in before stays in the result.
 */
#include "quiz/make_pack.h"

#include "platform/file_write.h"
#include "quiz/sha256.h"

PackIdentity quizIdentity(const std::string& bytes, const std::string& name,
                          const PackOptions& options) {
    PackIdentity identity;
    identity.name = options.quizName ? *options.quizName : utf8OfPath(pathOfUtf8(name).stem());
    // packFolderOf puts this name first in a folder name, where a leading dot would hide the
    // folder.
    if (identity.name.empty() || identity.name[0] == '.') identity.name = "quiz";
    identity.key = sha256Hex(bytes);
    return identity;
}

MadePack makePack(const std::string& bytes, const std::string& name, const PackOptions& options,
                  const PackProgress& progress) {
    MadePack pack;
    // The same bound as a file read from disk, wherever the bytes come from (the page's
    // paste, the editor).
    if (bytes.size() > MAX_QUIZ_BYTES) {
        pack.problems.push_back(
            name + ": " +
            message(options.language, MessageId::QuizTooLarge,
                    {std::to_string(bytes.size()), std::to_string(MAX_QUIZ_BYTES)}));
        return pack;
    }
    pack.quiz = readQuiz(bytes, name, options.language);
    pack.problems = pack.quiz.errors;
    if (!pack.problems.empty()) return pack; // a file without questions is one of them
    std::string problem;
    if (!packFitsTheGame(pack.quiz.questions.size(), &problem, options.language)) {
        pack.problems.push_back(name + ": " + problem);
        return pack;
    }
    pack.used = pack.quiz.settings;
    if (options.difficulty) pack.used.difficulty = *options.difficulty;
    if (options.seed) pack.used.seed = *options.seed;
    // Options can switch learning mode on but not off, unlike difficulty and seed, which they
    // replace.
    pack.used.learning = pack.used.learning || options.learning;
    pack.levels = generatePack(pack.quiz.questions, pack.used.difficulty, pack.used.seed, progress);
    // There is at least one question here, so an empty result can only mean that progress stopped
    // the run.
    if (pack.levels.empty()) {
        pack.cancelled = true;
        return pack;
    }
    // Levels and questions share their index. The loop goes on after a failure so that one run
    // names every question without a usable maze.
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        if (pack.levels[i].usable) continue;
        const QuizQuestion& q = pack.quiz.questions[i];
        pack.problems.push_back(
            message(options.language, MessageId::AtLine, {name, std::to_string(q.line)}) +
            message(options.language, MessageId::NoFairMaze, {q.answer}));
    }
    if (!pack.problems.empty()) return pack;
    pack.identity = quizIdentity(bytes, name, options);
    pack.files = packFiles(pack.levels, pack.used, pack.identity);
    return pack;
}
