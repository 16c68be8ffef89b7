/*
 * Holds the quiz player's name for the whole program run and passes each change on to the quiz
 * results. The policy is set first; while it asks and the name is empty, a name is due, and
 * entering one that is not empty ends that.
 */
#include "game/core/pupil_name.h"

#include "game/screens/quiz_results.h"
#include "platform/settings.h"

#include <algorithm>
#include <cstdio>

namespace {

bool asks = false;
std::string name;
std::vector<std::string> known;

} // namespace

void setPupilNamePolicy(bool ask, const std::string& given, const std::vector<std::string>& names) {
    asks = ask;
    name = given;
    known = names;
    setResultsPupil(name);
}

bool pupilNameDue() {
    return asks && name.empty();
}

const std::string& pupilName() {
    return name;
}

void takePupilName(const std::string& entered) {
    name = entered;
    setResultsPupil(name);
    // Removing the name first moves it instead of doubling it: B entered into A, B, C gives B, A,
    // C.
    known.erase(std::remove(known.begin(), known.end(), entered), known.end());
    known.insert(known.begin(), entered);
    if (known.size() > KEPT_PUPIL_NAMES) known.resize(KEPT_PUPIL_NAMES);
    std::string problem;
    if (!settingsFile().empty() && !savePupilNames(settingsFile(), known, &problem))
        std::fprintf(stderr, "tobralux: %s; the name is not kept for the next start\n",
                     problem.c_str());
}

const std::vector<std::string>& knownPupilNames() {
    return known;
}
