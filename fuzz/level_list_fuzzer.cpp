// The level list reader on arbitrary text: its reads and the file name of each level.
#include "game/levels/level_list.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Piece> pieces =
        splitPieces(std::string(reinterpret_cast<const char*>(data), size));
    const int count = static_cast<int>(pieces.size());
    std::string name, problem;
    for (int k = 0; k <= count + 1 && k <= 64; ++k)
        levelNameAt(pieces, k, "fuzz.ini", &name, &problem);
    return 0;
}
