// "Wie heißt du?": the pupil's name before a quiz run's first question, typed (letters
// with Ä Ö Ü ß, digits, blank, hyphen; on a touch device the page's letter row) or chosen
// with the arrows from the names this device used before.
#pragma once

#include <string>
#include <vector>

// Opens the entry with the name shown first (UTF-8; may be empty) and the names known.
void openNameEntry(const std::string& name, const std::vector<std::string>& known);
bool nameEntryOpen();
// A character typed while the entry is open: a character a name may hold is added,
// Backspace takes the last one away. True when the entry took it.
bool typeIntoNameEntry(int charCode);
// One pass of the entry's keys: true when Enter ended it with a name (then
// enteredPupilName() holds it); Enter with no name leaves it open.
bool nameEntryTick();
void drawNameEntry();
// The name Enter ended the entry with (UTF-8, as the results keep it).
const std::string& enteredPupilName();
