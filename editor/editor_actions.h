// What the editor's action buttons do, on the level document: a maze for the size and
// answer, a quiz pack from a question file, the test-play of F5.
#pragma once

#include "dialogs.h"
#include "level_document.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

// "Labyrinth erzeugen": a fair maze for the document's size (10..27) and answer, with
// its letters, decoys and monsters. False with the reason in message (nothing changes);
// true with what was made (the caller records the step).
bool generateMaze(LevelDocument& document, uint64_t seed, QString* message);
// "Quiz erzeugen…": asks for a question file and a folder and writes the pack there.
void makeQuiz(QWidget* parent, EditorDialogs* dialogs);
// The test-play of F5: where its level is written and whether the game still runs.
struct TestPlay {
    std::unique_ptr<QTemporaryDir> folder; // private, made on first use
    QString pattern; // where it is made (beside the recovery copy); empty: the system's temp
    bool running = false;
};
// F5: the level written into the test-play's folder and played alone by the game beside
// the editor ("tobralux --level FILE": no title, no menu, no mode dialog); when the game
// ends the editor says "gelöst" or "nicht gelöst". One test-play at a time.
void startTestPlay(QWidget* parent, EditorDialogs* dialogs, const LevelDocument& document,
                   TestPlay* play);
