/*
 * Keeps the level being edited with its undo steps, its file name and the bytes last read or
 * saved, and words the level checks' findings in German. An edit changes level first; record then
 * compares it with committed_, the state at the last step, and stores both as a new step. Loading,
 * saving, undo and redo bring level and committed_ together again, so the next record sees only
 * what changed since. documentFindings checks the level in its text form, not the edited object
 * itself.
 */
#include "edit_document.h"

#include <cstdio>
#include <utility>

EditDocument::EditDocument() {
    committed_ = level;
}

void EditDocument::newLevel(int n) {
    const std::string before = fileName;
    makeNewLevel(level, n);
    fileName.clear();
    // Nothing to undo: the level already was this empty one and had no file name to lose. With a
    // name, a step is needed even for an equal level, as the name changes.
    if (level == committed_ && before.empty()) return;
    // A step of its own: undo brings the level before back, with its file's name.
    EditStep step{"Neues Level", committed_, level, -1, true, before, fileName};
    history_.push(std::move(step));
    committed_ = level;
}

void EditDocument::loaded(const EditLevel& read, const std::string& name,
                          const std::string& bytes) {
    onDisk = bytes;
    level = read;
    fileName = name;
    // The file as read is where the steps begin.
    history_.clear();
    // Without this, the next record would take the whole loaded level for an edit.
    committed_ = level;
}

void EditDocument::saved(const std::string& name) {
    fileName = name;
    onDisk = bytes();
    // Edits not yet recorded become a step before the clean mark is set. The other way round, that
    // step would come after the mark and the level just saved would count as modified.
    record("Text");
    history_.setClean();
}

bool EditDocument::record(const std::string& text, int mergeId) {
    // A change is judged by the level itself: the history's count stays the same when a
    // step takes the place of an undone one, or when the oldest goes at the limit.
    if (level == committed_) return false;
    history_.push({text, committed_, level, mergeId, false, {}, {}});
    committed_ = level;
    return true;
}

// A null step, when there is nothing to undo or redo, changes nothing and gives false. Only a step
// that carries a file touches the name, so undoing an ordinary edit after saving under a new name
// keeps the new name.
bool EditDocument::putBack(const EditStep* step, bool after) {
    if (step == nullptr) return false;
    if (step->carriesFile) fileName = after ? step->fileAfter : step->fileBefore;
    // Both are set, or the next record would store the undo itself as a new edit.
    level = committed_ = after ? step->after : step->before;
    return true;
}

bool EditDocument::undo() {
    return putBack(history_.undo(), false);
}

bool EditDocument::redo() {
    return putBack(history_.redo(), true);
}

// Leaves committed_ alone, so no step is made yet: the next record stores the difference as one.
// replaceBy does both at once.
void EditDocument::restore(const EditLevel& state) {
    level = state;
}

void EditDocument::replaceBy(const EditLevel& state, const std::string& text) {
    level = state;
    record(text);
}

std::string findingText(const LevelFinding& f) {
    using Kind = LevelFinding::Kind;
    const auto cell = [&f] { return "(" + std::to_string(f.x) + ", " + std::to_string(f.y) + ")"; };
    switch (f.kind) {
    case Kind::FileProblem:
        // A line of 0 or less means the finding belongs to no line, and the prefix is left out.
        return f.line > 0 ? "Zeile " + std::to_string(f.line) + ": " + f.german : f.german;
    case Kind::StartWall:
        return "Auf dem Startfeld (2, 2) steht eine Mauer.";
    case Kind::StartObject:
        return "Auf dem Startfeld (2, 2) steht ein Buchstabe oder Monster.";
    case Kind::StartCorner:
        return "Die Mauer bei " + cell() +
               " berührt die Startecke: sie füllt beim Start die "
               "halbe Sicht.";
    case Kind::BorderOpen:
        return "Der Rand hat eine Lücke: der Start ist nicht eingeschlossen.";
    case Kind::LetterMissing:
        return "Die Antwort braucht " + std::to_string(f.needed) + " × " + f.letter +
               ", im Labyrinth stehen " + std::to_string(f.present) + ".";
    case Kind::LetterUnreachable:
        // The std::string is needed: adding a char to a plain literal would move the pointer
        // instead of joining text.
        return std::string("Der Buchstabe ") + f.letter + " ist vom Start aus nicht zu erreichen.";
    case Kind::WrongLetter:
        return "Auf dem einzigen Weg muß ein falscher Buchstabe gegessen werden.";
    case Kind::MonsterOnRoute:
        return "Ein Monster startet auf dem einzigen Weg.";
    case Kind::MonsterWalksOnto:
        return "Ein Monster läuft auf den Weg: sein erster gerader Lauf von " + cell() +
               " führt auf ihn.";
    case Kind::QuestionUtf8:
        return "Zeile " + std::to_string(f.line) + ": UTF-8-Text; das Spiel zeigt ihn als „" +
               f.shown + "“.";
    case Kind::QuestionByte: {
        char hex[8];
        // Without the cast, a byte such as 0xE4 is negative where char is signed and would print
        // as 0xFFFFFFE4.
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(f.letter));
        return "Zeile " + std::to_string(f.line) + ": das Zeichen " + hex +
               " kann die Schrift des Spiels nicht zeigen.";
    }
    case Kind::TooLong:
        return "Der Weg braucht in ruhigem Tempo etwa " +
               std::to_string(static_cast<int>(f.seconds + 0.5)) +
               " s, mehr als 70 % der 101 s eines Levels.";
    }
    // Reached only by a kind that no case above handles.
    return f.text;
}

std::vector<EditFinding> documentFindings(const EditDocument& document, bool toBeSaved) {
    if (!document.hasLevel()) return {};
    // Without an answer this is the only finding; the other checks are not run.
    if (questionLineText(document.level.antwort).empty()) return {{"Die Antwort fehlt."}};
    // Unchanged since it was read or saved: the file itself, so that line numbers and
    // what the editor could not take (parts outside the grid) are the file's.
    const bool asOnDisk = !toBeSaved && !document.modified() && !document.fileName.empty();
    const std::string name = document.fileName.empty() ? "Level" : document.fileName;
    std::vector<EditFinding> found;
    // With toBeSaved the text is always made anew from the level, so the findings fit what a save
    // would write.
    for (const LevelFinding& f :
         findLevelProblems(parseLevel(asOnDisk ? document.onDisk : document.bytes(), name)))
        found.push_back({findingText(f), f.x, f.y});
    return found;
}
