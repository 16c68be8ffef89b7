// A quiz run's rows and their CSV lines: tries and seconds add up over a level's tries,
// a retried level keeps its row, and text a spreadsheet would split is quoted.
#include "game/screens/quiz_results.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizResults, TriesOfALevelAddUpInOneRow) {
    clearResults();
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND");
    resultsWrongLetter();
    resultsTryEnds(false, 101.0f);
    resultsLevelStarts(1, "Welches Tier bellt?", "HUND"); // the same level again
    resultsTryEnds(true, 20.4f);
    resultsLevelStarts(3, "Frage 3", "ABC");
    resultsTryEnds(false, -0.5f); // a clock run below zero counts as nothing
    ASSERT_EQ(results().size(), 2u);
    EXPECT_TRUE(results()[0].solved);
    EXPECT_EQ(results()[0].tries, 2);
    EXPECT_FLOAT_EQ(results()[0].seconds, 121.4f);
    EXPECT_EQ(results()[0].wrongLetters, 1);
    EXPECT_FALSE(results()[1].solved);
    EXPECT_FLOAT_EQ(results()[1].seconds, 0.0f);
}

TEST(QuizResults, CsvLinesQuoteWhatASpreadsheetWouldSplit) {
    const struct {
        const char* question; // Windows-1252, as in a level file
        const char* field;    // as the CSV line holds it
    } cases[] = {
        {"Wie hei\xDF t die Stadt?", "Wie heiß t die Stadt?"},
        {"Eins; zwei", "\"Eins; zwei\""},
        {"Sag \"Miau\"", "\"Sag \"\"Miau\"\"\""},
    };
    for (const auto& c : cases) {
        QuestionResult row{c.question, "KATZE", true, 1, 12.6f, 3};
        EXPECT_EQ(resultsCsvLines({row}, "TOM", "15.12.2026", "09:30"),
                  std::string("15.12.2026;09:30;TOM;") + c.field + ";KATZE;ja;1;13;3\r\n");
    }
}

} // namespace
