/*
 * Turns the world's state into JSON text with its keys in a fixed order and writes it to a file.
 * Writer separates the top-level entries, and the append functions make each single value valid
 * JSON. Writer knows no nesting, so stateJson writes the object list by hand into the same text
 * and closes the outer brace itself. writeStateFile adds the backend's time and reports failures
 * on stderr.
 */
#include "game/core/state_file.h"

#include "game/core/game_screens.h"
#include "game/core/world_state.h"
#include "platform/backend.h"
#include "platform/file_write.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void appendString(std::string* out, const char* text, size_t capacity) {
    *out += '"';
    for (size_t i = 0; i < capacity && text[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            *out += '\\';
            *out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            *out += buf;
        } else {
            *out += static_cast<char>(c);
        }
    }
    *out += '"';
}

void appendFloat(std::string* out, float v) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) {
        *out += "null";
        return;
    }
    char buf[32];
    // Nine significant digits are enough to read the same float back.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    *out += buf;
}

void appendInt(std::string* out, long long v) {
    *out += std::to_string(v);
}

// The text starts with the opening brace, and whoever uses the writer must add the closing one.
// Keys go in unescaped, so they must hold no quotes, backslashes or control characters.
struct Writer {
    std::string text = "{";
    bool first = true;
    void key(const char* name) {
        if (!first) text += ",";
        first = false;
        text += "\n  \"";
        text += name;
        text += "\": ";
    }
    void integer(const char* name, long long v) {
        key(name);
        appendInt(&text, v);
    }
    void real(const char* name, float v) {
        key(name);
        appendFloat(&text, v);
    }
    void string(const char* name, const char* v, size_t capacity) {
        key(name);
        appendString(&text, v, capacity);
    }
};

} // namespace

std::string stateJson(unsigned long long virtualMicros) {
    const WorldState& w = world;
    Writer out;
    out.integer("levelNumber", w.levelNumber);
    out.integer("levelCount", w.levelCount);
    out.integer("score", w.score);
    out.real("timeLeft", w.timeLeft);
    out.real("playerX", w.playerX);
    out.real("playerY", w.playerY);
    out.integer("viewAngle", w.viewAngle);
    out.string("eatenWord", w.eatenWord, sizeof w.eatenWord);
    out.string("answer", w.answer, sizeof w.answer);
    out.integer("levelSize", w.levelSize);
    out.string("levelFileName", w.levelFileName, sizeof w.levelFileName);
    out.integer("menuActive", w.menuActive);
    out.integer("openMenuAfterDraw", w.openMenuAfterDraw);
    out.integer("pendingScore", w.pendingScore);
    out.integer("menuSelection", w.menuSelection);
    out.integer("showingHighscores", w.showingHighscores);
    out.integer("enteringHighscore", w.enteringHighscore);
    out.integer("monstersMove", w.monstersMove);
    out.integer("altMonsterModel", w.altMonsterModel);
    const char* screen = screenName(currentScreen());
    out.string("screen", screen, std::strlen(screen));
    out.integer("paused", w.paused != 0 ? 1 : 0);
    out.integer("virtualMicros", static_cast<long long>(virtualMicros));
    out.key("objects");
    out.text += "[";
    // Only the local count is clamped to 0..MAX_OBJECTS, to bound the loop; the world keeps its
    // own. Objects are numbered from 1, so slot 0 is not written.
    const int count =
        w.objectCount < 0 ? 0 : (w.objectCount > MAX_OBJECTS ? MAX_OBJECTS : w.objectCount);
    for (int n = 1; n <= count; ++n) {
        const WorldObject& o = w.objects[n];
        out.text += n == 1 ? "\n    {" : ",\n    {";
        out.text += "\"n\": " + std::to_string(n) + ", \"kind\": ";
        // With a capacity of 1 the result is a one-character string, or an empty one when the
        // character is zero.
        const char kind[2] = {o.kind, '\0'};
        appendString(&out.text, kind, 1);
        out.text += ", \"letter\": ";
        const char letter[2] = {o.letter, '\0'};
        appendString(&out.text, letter, 1);
        out.text += ", \"model\": " + std::to_string(o.model) + ", \"x\": ";
        appendFloat(&out.text, o.x);
        out.text += ", \"y\": ";
        appendFloat(&out.text, o.y);
        out.text += ", \"angle\": " + std::to_string(o.angle);
        out.text += ", \"active\": " + std::to_string(o.active) + "}";
    }
    out.text += count > 0 ? "\n  ]\n}\n" : "]\n}\n";
    return out.text;
}

bool writeStateFile(const char* path) {
    // The text is complete before the file is opened, so only opening and writing can fail from
    // here on.
    const std::string json = stateJson(activeBackend().nowMicros());
    std::string problem;
    FILE* f = openOutputFile(path, "wb", &problem);
    if (f == nullptr) {
        std::fprintf(stderr, "tobralux: the state file %s: %s\n", path, problem.c_str());
        return false;
    }
    const bool ok = std::fwrite(json.data(), 1, json.size(), f) == json.size();
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may reach the disk, or fail to, only at this
    // point.
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "tobralux: writing the state file %s failed (%s)\n", path,
                     std::strerror(errno));
        return false;
    }
    return true;
}
