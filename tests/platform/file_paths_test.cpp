// Splitting a path into its folder and name, and joining them, as the atomic write does
// to put its temporary file beside the file: POSIX paths, and Windows paths with '\',
// '/' and drive letters.
#include "platform/file_write.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePaths, SplitIntoFolderAndNameOnBothKindsOfPath) {
    const struct {
        const char* path;
        bool windows;
        const char* folder;
        const char* name;
    } cases[] = {
        {"highscr.txt", false, ".", "highscr.txt"},
        {"packs/tiere/frage001.lev", false, "packs/tiere", "frage001.lev"},
        {"/highscr.txt", false, "/", "highscr.txt"},
        {"/home/jörg/Tiere Paket/tobralux.ini", false, "/home/jörg/Tiere Paket", "tobralux.ini"},
        {"Tiere\\Paket", false, ".", "Tiere\\Paket"}, // a backslash is a name's on Linux
        {"C:x", false, ".", "C:x"},
        {"Tiere Paket\\frage001.lev", true, "Tiere Paket", "frage001.lev"},
        {"C:\\Schule\\quiz.html", true, "C:\\Schule", "quiz.html"},
        {"E:\\quiz.html", true, "E:\\", "quiz.html"},
        {"C:/Schule/Klasse 5ä/fragen.tobralux", true, "C:/Schule/Klasse 5ä", "fragen.tobralux"},
        {"C:\\Schule/gemischt\\quiz.html", true, "C:\\Schule/gemischt", "quiz.html"},
        {"C:quiz.html", true, "C:.", "quiz.html"},
        {"\\quiz.html", true, "\\", "quiz.html"},
        {"quiz.html", true, ".", "quiz.html"},
    };
    for (const auto& c : cases) {
        const PathParts parts = splitPath(c.path, c.windows);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

TEST(FilePaths, JoinWithOneSeparator) {
    EXPECT_EQ(pathInFolder("packs", "a.lev", false), "packs/a.lev");
    EXPECT_EQ(pathInFolder("/", "a.lev", false), "/a.lev");
    EXPECT_EQ(pathInFolder("C:\\", "a.lev", true), "C:\\a.lev");
    EXPECT_EQ(pathInFolder("C:\\Schule", "a.lev", true), "C:\\Schule/a.lev");
    EXPECT_EQ(pathInFolder("C:.", "a.lev", true), "C:./a.lev");
    EXPECT_EQ(pathInFolder("dir\\", "a.lev", false), "dir\\/a.lev");
}

} // namespace

// Names typed by a teacher become file names every system can use: Windows' devices get
// "_" after their name, trailing dots and blanks go, all else stays.
TEST(FilePaths, DeviceNamesAndTrailingDotsBecomeUsableNames) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"con", "con_"},      {"CON.csv", "CON_.csv"}, {"aux", "aux_"},
        {"nul.", "nul_"},     {"com1", "com1_"},       {"LPT9.txt", "LPT9_.txt"},
        {"com0", "com0"},     {"console", "console"},  {"Klasse 5ä", "Klasse 5ä"},
        {"tiere. ", "tiere"}, {"lpt", "lpt"},          {"prn-1a2b3c4d", "prn-1a2b3c4d"},
    };
    for (const auto& c : cases) EXPECT_EQ(portableFileName(c.typed), c.name) << c.typed;
}
