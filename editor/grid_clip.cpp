/*
 * Turns a copied region of cells into text and reads such text back. The writer puts out a header
 * with the sizes and then the rows from the top. The reader checks the text into a clip of its own
 * and hands it over only at the end, so a refused text leaves the caller's clip as it was.
 */
#include "grid_clip.h"

#include <sstream>

namespace {

constexpr const char* CLIP_HEADER = "tobralux-cells";
constexpr int MAX_CLIP_SIDE = 35; // the largest grid

char symbolOf(int kind) {
    if (kind == WALL_KIND) return '#';
    if (kind == MONSTER_KIND) return 'M';
    // LETTER_KIND is itself 2, so letters begin one above it: kind 3 gives 'A', kind 28 gives 'Z'.
    if (kind > LETTER_KIND && kind <= LETTER_KIND + 26)
        return static_cast<char>('A' + kind - LETTER_KIND - 1);
    return '.';
}

bool kindOf(char symbol, int* kind) {
    if (symbol == '.')
        *kind = FREE_KIND;
    else if (symbol == '#')
        *kind = WALL_KIND;
    else if (symbol == 'M')
        *kind = MONSTER_KIND;
    else if (symbol >= 'A' && symbol <= 'Z')
        *kind = LETTER_KIND + 1 + (symbol - 'A');
    else
        return false;
    return true;
}

} // namespace

std::string clipText(const GridClip& clip) {
    std::string text = std::string(CLIP_HEADER) + " " + std::to_string(clip.width) + " " +
                       std::to_string(clip.height) + "\n";
    for (int y = clip.height - 1; y >= 0; --y) {
        for (int x = 0; x < clip.width; ++x) text += symbolOf(clip.at(x, y));
        text += '\n';
    }
    return text;
}

bool parseClip(const std::string& text, GridClip* clip) {
    std::istringstream in(text);
    std::string header;
    GridClip read;
    // The sizes are checked before rows and cells are allocated from them, so a huge number in a
    // pasted text costs no memory.
    if (!(in >> header >> read.width >> read.height) || header != CLIP_HEADER || read.width < 1 ||
        read.height < 1 || read.width > MAX_CLIP_SIDE || read.height > MAX_CLIP_SIDE)
        return false;
    std::vector<std::string> rows(static_cast<size_t>(read.height));
    for (std::string& row : rows)
        if (!(in >> row) || static_cast<int>(row.size()) != read.width) return false;
    read.kinds.assign(static_cast<size_t>(read.width * read.height), FREE_KIND);
    // r counts from the top, kinds from the lowest y: with height 3, row 0 lands at y = 2.
    for (int r = 0; r < read.height; ++r)
        for (int x = 0; x < read.width; ++x)
            if (!kindOf(rows[static_cast<size_t>(r)][static_cast<size_t>(x)],
                        &read.kinds[static_cast<size_t>((read.height - 1 - r) * read.width + x)]))
                return false;
    *clip = read;
    return true;
}
