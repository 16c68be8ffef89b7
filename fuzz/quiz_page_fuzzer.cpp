// A quiz put into the web page, on arbitrary names and file contents: the page's quiz
// element holds exactly the JSON the page parses (nothing in a name or a file ends the
// element early), and that JSON gives back every file's name and bytes.
#include "quiz/quiz_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A strict reader of the element's JSON: {"name":S,"folder":S,"files":{S:S,...}}.
struct Reader {
    const std::string& text;
    size_t at = 0;
    char next() { return at < text.size() ? text[at] : '\0'; }
    void expect(char c) {
        if (next() != c) std::abort();
        ++at;
    }
    int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        std::abort();
    }
    // The string's bytes; \u escapes below 0x80 become their byte, others are kept as
    // one marker byte (they stand for UTF-8 the page reads as text).
    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            const char c = next();
            ++at;
            if (c == '"') return out;
            if (c == '\0' && at > text.size()) std::abort();
            if (static_cast<unsigned char>(c) < 0x20) std::abort(); // raw control character
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = next();
            ++at;
            if (e == 'u') {
                if (at + 4 > text.size()) std::abort();
                int v = 0;
                for (int i = 0; i < 4; ++i) v = v * 16 + hex(text[at + i]);
                at += 4;
                out += v < 0x80 ? static_cast<char>(v) : '\x80';
            } else if (e == '"' || e == '\\' || e == '/') {
                out += e;
            } else if (e == 'n' || e == 'r' || e == 't' || e == 'b' || e == 'f') {
                out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e == 'b' ? '\b' : '\f';
            } else {
                std::abort();
            }
        }
    }
};

std::string fromBase64(const std::string& text) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) std::abort();
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        const size_t v = digits.find(c);
        if (v == std::string::npos) std::abort();
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input: the quiz's name, then pairs of file name and file bytes, split at NULs.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    std::vector<PackFile> files;
    for (size_t i = 1; i + 1 < parts.size(); i += 2) files.push_back({parts[i], parts[i + 1]});

    const std::string page = std::string("<html><body>") + QUIZ_ELEMENT_START + QUIZ_ELEMENT_END +
                             "<script>start()</script></body></html>";
    std::string out, problem;
    if (!pageWithQuiz(page, parts[0], files, &out, &problem)) std::abort();

    // The element ends at the first "</" of the page after its start, as an HTML reader ends it.
    const size_t start = out.find(QUIZ_ELEMENT_START) + std::string(QUIZ_ELEMENT_START).size();
    const size_t end = out.find("</", start);
    if (end == std::string::npos || out.compare(end, 9, "</script>") != 0) std::abort();
    const std::string json = out.substr(start, end - start);
    Reader r{json};
    r.expect('{');
    if (r.string() != "name") std::abort();
    r.expect(':');
    r.string();
    r.expect(',');
    if (r.string() != "folder") std::abort();
    r.expect(':');
    r.string();
    r.expect(',');
    if (r.string() != "files") std::abort();
    r.expect(':');
    r.expect('{');
    std::vector<PackFile> read;
    while (r.next() == '"') {
        std::string name = r.string();
        r.expect(':');
        read.push_back({name, fromBase64(r.string())});
        if (r.next() == ',') r.expect(',');
    }
    r.expect('}');
    r.expect('}');
    if (r.at != json.size() || read.size() != files.size()) std::abort();
    for (size_t i = 0; i < files.size(); ++i) {
        bool ascii = true;
        for (char c : files[i].name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if ((ascii && read[i].name != files[i].name) || read[i].bytes != files[i].bytes)
            std::abort();
    }
    // The page around the element is unchanged.
    if (out.compare(0, 12, "<html><body>") != 0 ||
        out.compare(out.size() - 38, 38, "<script>start()</script></body></html>") != 0)
        std::abort();
    return 0;
}
