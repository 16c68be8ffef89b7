// Writes the game's generated data: palettes, pictures and fonts.
//   assetgen <output dir> <DejaVu folder>
#include "fonts.h"
#include "icons.h"
#include "models.h"
#include "palettes.h"
#include "pictures.h"
#include "sounds.h"

#include <cstdio>
#include <exception>
#include <filesystem>

// Generates everything in one pass: folders, game pictures, title pictures, fonts, models, sounds
// and, if a third argument is given, icons. Returns 2 for a wrong number of arguments and 1 when a
// step throws a standard exception. A failure stops the run but leaves the files written so far in
// place.
int main(int argc, char** argv) {
    // argc counts the program name too, so this accepts two or three arguments.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: assetgen <output dir> <DejaVu font folder> [<icon dir>]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string dejavu = argv[2];
    try {
        // writeBytes does not create folders, so these must exist before the first file is
        // written. Folders already there are no error, which lets a run repeat over old output.
        std::filesystem::create_directories(out / "Grafik");
        std::filesystem::create_directories(out / "Font");
        std::filesystem::create_directories(out / "objekte");
        std::filesystem::create_directories(out / "Sounds");
        const Palette game = gamePalette();
        const Palette title = titlePalette();
        // The closing slash matters, because file names are simply appended to these strings.
        const std::string g = (out / "Grafik").string() + "/";
        const std::string f = (out / "Font").string() + "/";

        writePcx(g + "palette2.pcx", paletteSwatch(), game);
        writeBmp(g + "texwand1.bmp", wallTexture(), game);
        writeBmp(g + "wolken.bmp", skyPicture(), game);
        // The other looks of the mazes, each with its palette: texwand2-4, wolken2-4,
        // palwand2-4.
        for (int look = 1; look < LOOK_COUNT; ++look) {
            // File numbers are one above the look's index: look 1 writes palwand2.pcx,
            // texwand2.bmp and wolken2.bmp, all three with the same colours.
            const Palette colours = gamePalette(look);
            const std::string k = std::to_string(look + 1);
            writePcx(g + "palwand" + k + ".pcx", paletteSwatch(), colours);
            writeBmp(g + "texwand" + k + ".bmp", wallTexture(look), colours);
            writeBmp(g + "wolken" + k + ".bmp", skyPicture(look), colours);
        }

        // Pictures hold only palette indices, so from here on the title's palette must go with the
        // title's pictures; the game palette would give them other colours.
        writePcx(g + "sequ.pcx", paletteSwatch(), title);
        writeBmp(g + "Hintergr.bmp", titleBackground(), title);
        writeBmp(g + "mauer.bmp", titleWall(), title);
        const std::string bold = dejavu + "/DejaVuSans-Bold.ttf";
        writeBmp(g + "tob.bmp", titleWord(bold, "TOB", 128), title);
        writeBmp(g + "ra.bmp", titleWord(bold, "RA", 128), title);
        writeBmp(g + "lux.bmp", titleWord(bold, "LUX", 150), title);
        writeBmp(g + "mblau.bmp", monsterPicture(titlepal::BLUE_FIRST), title);
        writeBmp(g + "mrosa.bmp", monsterPicture(titlepal::PINK_FIRST), title);
        writeBmp(g + "mrot.bmp", monsterPicture(titlepal::RED_FIRST), title);
        writeBmp(g + "mgruen.bmp", monsterPicture(titlepal::GREEN_FIRST), title);

        // One font of each file variant, so that both readers run on every start.
        const std::string monoBold = dejavu + "/DejaVuSansMono-Bold.ttf";
        // The flag for fixed pitch makes nativeFontFile take the advance of M as the font's width.
        // The 21 is the size asked of FreeType; the height in the file comes from the face's own
        // metrics.
        writeBytes(f + "COUR25B.FNT",
                   nativeFontFile(rasterise(monoBold, 21, true, "Tobralux Mono 25")));
        writeBytes(f + "HELV22B.FNT",
                   windowsFontFile(rasterise(bold, 19, false, "Tobralux Sans 22")));
        writeBytes(f + "HELV38B.FNT",
                   nativeFontFile(rasterise(bold, 33, false, "Tobralux Sans 38")));

        const std::string o = (out / "objekte").string() + "/";
        // Models are built as strings, and this copies them byte for byte for writeBytes, which
        // opens its files in binary mode, so line ends stay as they are.
        auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
        // Each letter opens the font anew inside letterModel, and one model over the row limit
        // throws and ends the run.
        for (char c = 'A'; c <= 'Z'; ++c)
            writeBytes(o + "3D_" + c + ".bsp", text(letterModel(bold, c)));
        writeBytes(o + "3D_Monst.bsp", text(monsterModel()));
        writeBytes(o + "# tmp4.bsp", text(shadedMonsterModel()));

        const std::string s = (out / "Sounds").string() + "/";
        writeBytes(s + "titel.wav", titleTune());
        writeBytes(s + "musik.wav", playMusic());
        writeBytes(s + "timeout.wav", timeoutSound());
        writeBytes(s + "killed.wav", killedSound());
        writeBytes(s + "richtig.wav", rightSound());
        writeBytes(s + "winning.wav", winningSound());
        writeBytes(s + "swallow.wav", swallowSound());
        writeBytes(s + "kotz.wav", retchSound());
        writeBytes(s + "falsch.wav", wrongLetterSound());
        writeBytes(s + "eile.wav", hurrySound());
        // Desktop icons: the pink title monster for the game, the blue one for the editor.
        if (argc == 4) {
            // Index 255 counts as see-through here. squareRgba throws if nothing else is in the
            // picture, and by then the game's data is already written.
            writeIcons(argv[3], "tobralux", monsterPicture(titlepal::PINK_FIRST), title, 255);
            writeIcons(argv[3], "tobralux-editor", monsterPicture(titlepal::BLUE_FIRST), title,
                       255);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
