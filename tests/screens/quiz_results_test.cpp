// A quiz run's rows and their CSV lines: tries and seconds add up over a level's tries,
// a retried level keeps its row, and text a spreadsheet would split is quoted.
#include "game/screens/quiz_results.h"
#include "support/temp_folder.h"
#include "support/two_at_once.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

TEST(QuizResults, TriesOfALevelAddUpInOneRow) {
    clearResults();
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND");
    resultsWrongLetter('K');
    resultsPaused(3.5f);
    resultsTryEnds(false, 101.0f, 50);                    // no points for a miss
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND"); // the same level again
    resultsWrongLetter('O');
    resultsTryEnds(true, 20.4f, 80);
    resultsLevelStarts(3, "Frage 3", "ABC");
    resultsTryEnds(false, -0.5f); // a clock run below zero counts as nothing
    ASSERT_EQ(results().size(), 2u);
    EXPECT_TRUE(results()[0].solved);
    EXPECT_EQ(results()[0].tries, 2);
    EXPECT_FLOAT_EQ(results()[0].seconds, 121.4f);
    EXPECT_EQ(results()[0].wrongLetters, 2);
    EXPECT_EQ(results()[0].wrongEaten, "KO");
    EXPECT_EQ(results()[0].points, 80);
    EXPECT_FLOAT_EQ(results()[0].pausedSeconds, 3.5f);
    EXPECT_FALSE(results()[1].solved);
    EXPECT_FLOAT_EQ(results()[1].seconds, 0.0f);
}

// A class's page is told each row once, as it is final: when the next question begins,
// or when the run's rows are saved (also when the file cannot be written), under the
// pupil's name and an id of the run and the row's number.
std::vector<std::pair<std::string, std::string>> toldRows;
void keepToldRow(const std::string& id, const std::string& line) {
    toldRows.push_back({id, line});
}

TEST(QuizResults, EachRowIsToldOnceWhenItIsFinal) {
    TempFolder dir;
    toldRows.clear();
    setRowFinishedHook(keepToldRow);
    setResultsPupil("Lea Maier");
    setResultsFile((dir / "kein-ordner" / "x" / "r.csv").string());
    writeFile(dir / "kein-ordner", "a file, so that the results cannot be written");
    clearResults();
    resultsLevelStarts(1, "Frage 1", "EIS");
    resultsTryEnds(false, 101.0f, 0, REASON_TIME);
    resultsLevelStarts(1, "Frage 1", "EIS"); // tried again: not final yet
    EXPECT_TRUE(toldRows.empty());
    resultsTryEnds(true, 20.0f, 81);
    resultsLevelStarts(2, "Frage 2", "HUND");
    ASSERT_EQ(toldRows.size(), 1u);
    resultsTryEnds(false, 3.0f, 0, REASON_LEFT);
    std::string problem;
    EXPECT_FALSE(saveResults("LEA", &problem));
    EXPECT_FALSE(saveResults("LEA", &problem)); // told once, however often it is saved
    ASSERT_EQ(toldRows.size(), 2u);
    EXPECT_EQ(toldRows[0].first.size(), 18u); // 16 hex digits, "-1"
    EXPECT_EQ(toldRows[0].first.substr(16), "-1");
    EXPECT_EQ(toldRows[1].first.substr(16), "-2");
    EXPECT_EQ(toldRows[0].first.substr(0, 16), toldRows[1].first.substr(0, 16));
    for (const auto& [id, line] : toldRows) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find(";Lea Maier;"), std::string::npos) << line;
    }
    EXPECT_NE(toldRows[0].second.find(";ja;2;"), std::string::npos) << toldRows[0].second;
    EXPECT_NE(toldRows[1].second.find(";verlassen;"), std::string::npos) << toldRows[1].second;
    setRowFinishedHook(nullptr);
    setResultsPupil("");
    setResultsFile("");
}

TEST(QuizResults, CsvLinesQuoteWhatASpreadsheetWouldSplitOrRun) {
    const struct {
        const char* question; // Windows-1252, as in a level file
        const char* field;    // as the CSV line holds it
    } cases[] = {
        {"Wie hei\xDF t die Stadt?", "Wie heiß t die Stadt?"},
        {"Eins; zwei", "\"Eins; zwei\""},
        {"Sag \"Miau\"", "\"Sag \"\"Miau\"\"\""},
        // What a spreadsheet would run as a formula stays text.
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1+1", "'+1+1"},
        {"-3 + 4?", "'-3 + 4?"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"Was ist 3 = 3?", "Was ist 3 = 3?"},
    };
    for (const auto& c : cases) {
        QuestionResult row;
        row.question = c.question;
        row.answer = "KATZE";
        row.solved = true;
        row.tries = 1;
        row.seconds = 12.6f;
        row.wrongLetters = 3;
        const std::string line = resultsCsvLines({row}, "TOM", "15.12.2026", "09:30");
        const std::string start =
            std::string("15.12.2026;09:30;TOM;") + c.field + ";KATZE;ja;1;13;3;0;0;;";
        EXPECT_EQ(line.substr(0, start.size()), start) << line;
    }
}

// The results file: made with the BOM and the header, the next run's rows appended
// below them (the header once), and a file that cannot be read is kept as it is.
TEST(QuizResults, SavingAppendsToTheFileAndKeepsAnUnreadableOne) {
    TempFolder folder;
    const std::string csv = (folder / "results" / "tiere.csv").string();
    setResultsFile(csv);
    clearResults();
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND");
    resultsTryEnds(true, 12.0f);
    std::string problem;
    ASSERT_TRUE(saveResults("TOM", &problem)) << problem;
    clearResults();
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND");
    resultsTryEnds(false, 101.0f);
    ASSERT_TRUE(saveResults("ANA", &problem)) << problem;

    const std::string header =
        "\xEF\xBB\xBF"
        "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche Buchstaben;Punkte;"
        "Sekunden Pause;falsch gegessen;Lauf;Gerät;Grund;Quiz;Kennung\r\n";
    const std::string text = readFile(csv);
    ASSERT_EQ(text.compare(0, header.size(), header), 0) << text;
    // Each run its own id; the device's and the quiz's fields as set (none here).
    const std::regex rows("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4};[0-9]{2}:[0-9]{2};TOM;Welches Tier "
                          "bellt\\?;HUND;ja;1;12;0;0;0;;([0-9a-f]{16});;gelöst;;\r\n"
                          "[0-9]{2}\\.[0-9]{2}\\.[0-9]{4};[0-9]{2}:[0-9]{2};ANA;Welches Tier "
                          "bellt\\?;HUND;nein;1;101;0;0;0;;([0-9a-f]{16});;Zeit;;\r\n");
    std::smatch match;
    const std::string body = text.substr(header.size());
    ASSERT_TRUE(std::regex_match(body, match, rows)) << text;
    EXPECT_NE(match[1].str(), match[2].str());
    // What the game writes, the overview reads: the same rows, field for field.
    std::vector<ResultRow> read;
    ASSERT_TRUE(readResultsFile(text, csv, &read, &problem)) << problem;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name + read[0].reason + read[1].name + read[1].reason, "TOMgelöstANAZeit");
    EXPECT_EQ(read[1].seconds, 101);

    // A folder where the file should be cannot be read: nothing is written, the reason is given.
    const std::string blocked = (folder / "blocked.csv").string();
    std::filesystem::create_directory(blocked);
    setResultsFile(blocked);
    EXPECT_FALSE(saveResults("TOM", &problem));
    EXPECT_NE(problem.find("blocked.csv"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    setResultsFile("");
    clearResults();
}

// Two games finishing at once into one results file (a shared class account): every row
// of both is kept, 50 times over.
TEST(QuizResults, TwoGamesSavingAtOnceKeepEveryRow) {
    TempFolder folder;
    const std::string csv = (folder / "klasse.csv").string();
    for (int round = 1; round <= 50; ++round) {
        ASSERT_TRUE(twoAtOnce([&](int pupil) {
            setResultsFile(csv);
            clearResults();
            resultsLevelStarts(1, "Welches Tier bellt?", "HUND");
            resultsTryEnds(true, 10.0f);
            std::string problem;
            return saveResults(pupil == 0 ? "TOM" : "ANA", &problem);
        })) << "round "
            << round;
        const std::string text = readFile(csv);
        for (const char* name : {";TOM;", ";ANA;"}) {
            size_t rows = 0;
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
                ++rows;
            ASSERT_EQ(rows, static_cast<size_t>(round)) << name << " round " << round;
        }
    }
}

} // namespace
