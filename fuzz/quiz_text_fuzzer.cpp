// The question-file reader on arbitrary bytes, in both languages: it never reads outside
// its input, and every question it accepts keeps the limits the pack maker relies on.
#include "quiz/quiz_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkAccepted(const Quiz& quiz) {
    if (!quiz.errors.empty()) return;
    for (const QuizQuestion& q : quiz.questions) {
        if (q.lines.empty() || q.lines.size() > 3) std::abort();
        for (const std::string& line : q.lines)
            if (line.size() > 35) std::abort();
        if (q.answer.size() < 3 || q.answer.size() > 11) std::abort();
        for (char c : q.answer)
            if (c < 'A' || c > 'Z') std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MAX_QUIZ_BYTES) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkAccepted(readQuiz(bytes, "fragen.txt", MessageLanguage::English));
    checkAccepted(readQuiz(bytes, "fragen.txt", MessageLanguage::German));
    return 0;
}
