// The messages the tools say in English and the editor and the page in German, in one
// catalogue: a message id, a text per language, "{1}", "{2}", ... for its values.
#pragma once

#include <initializer_list>
#include <string>

// The language of a refusal: the tools speak English, the editor and the page German.
enum class MessageLanguage { English, German };

enum class MessageId {
    // The answer rule.
    AnswerNoWord,
    AnswerOver11,
    AnswerNotCapitals,
    AnswerHoldsDigit,
    AnswerHoldsNonLetter,
    AnswerEmpty,
    AnswerOneLetter,
    AnswerTooFewLetters,
    AnswerTooManyLetters,
    // Question files.
    AtLine,
    MixedEncodings,
    ReadAsWindows1252,
    SettingValue,
    NoAnswerLine,
    SecondAnswerLine,
    TextAfterAnswer,
    AnswerWithoutQuestion,
    WordTooLong,
    QuestionTooLong,
    QuestionCharacter,
    QuestionTwice,
    NoQuestion,
    // Packs.
    TooManyQuestions,
    NoFairMaze,
    QuizTooLarge,
    Count
};

// The text of id in language with its values put in.
std::string message(MessageLanguage language, MessageId id,
                    std::initializer_list<std::string> values = {});

// What the system's error number means, in language: the common errors of reading and
// writing files in German ("kein Platz mehr auf dem Datenträger"); the system's own text
// in English and for an error the table does not hold.
std::string systemReason(MessageLanguage language, int error);
