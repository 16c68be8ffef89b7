// The pupil's name in a quiz run's results: given on the command line, or asked once per
// program run before the first question of a quiz ("Wie heißt du?"), and kept with the
// names this device used before in the settings.
#pragma once

#include <string>
#include <vector>

// ask: whether a quiz run asks for the name while none is known (a window does; headless
// only when asked); given: the command line's name (UTF-8, checked), empty when none;
// known: the names this device used before, the last first.
void setPupilNamePolicy(bool ask, const std::string& given, const std::vector<std::string>& known);
// Whether the next quiz run asks the name first.
bool pupilNameDue();
// The name (UTF-8); empty before one is given or entered.
const std::string& pupilName();
// The name the pupil entered: it counts from now on and leads the known names, which
// the settings keep.
void takePupilName(const std::string& name);
const std::vector<std::string>& knownPupilNames();
