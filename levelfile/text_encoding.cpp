/*
 * Converts text between UTF-8, Windows-1252 and code points, with code points as the middle step:
 * one encoding is decoded to a u32string and the other is written from it. decodeUtf8 and
 * firstNonUtf8 share one strict sequence reader; the first stops at a bad byte, the second goes on
 * to learn whether the rest holds UTF-8. The Windows-1252 side uses one table for the bytes 0x80
 * to 0x9F and treats other bytes as equal to their code points.
 */
#include "levelfile/text_encoding.h"

#include <cstdio>

namespace {

// Windows-1252's characters of the bytes 0x80..0x9F; 0 where the code page has none.
constexpr char32_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a character, -1 when the code page has none.
int windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // The byte is the table position plus 0x80: U+0160 stands at position 10, so its byte is 0x8A.
    // Code points U+0080 to U+009F also arrive here, match no entry and give -1.
    for (int k = 0; k < 32; ++k)
        if (CP1252_HIGH[k] == c && c != 0) return 0x80 + k;
    return -1;
}

} // namespace

std::string shownCharacter(char32_t c) {
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) return utf8Of(c);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string utf8Of(const std::u32string& text) {
    std::string s;
    for (char32_t c : text) s += utf8Of(c);
    return s;
}

namespace {

// The well-formed UTF-8 sequence at bytes[i]: its length with the code point in *c, or 0
// when the bytes there are not one (overlong forms and surrogates included).
size_t utf8SequenceAt(const std::string& bytes, size_t i, char32_t* c) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    if (b < 0x80)
        *c = b;
    else if ((b & 0xE0) == 0xC0)
        *c = b & 0x1F, extra = 1;
    else if ((b & 0xF0) == 0xE0)
        *c = b & 0x0F, extra = 2;
    else if ((b & 0xF8) == 0xF0)
        *c = b & 0x07, extra = 3;
    else
        return 0;
    // The last byte of the sequence must still lie in the text: E2 82 at the very end needs a
    // third byte and is refused before the loop reads it.
    if (i + extra >= bytes.size() && extra > 0) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(bytes[i + k]);
        if ((n & 0xC0) != 0x80) return 0;
        *c = (*c << 6) | (n & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the number of following bytes. C0
    // 80 decodes to 0, which is below 0x80, so this longer spelling is refused.
    const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    if (*c < least[extra] || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) return 0;
    return extra + 1;
}

} // namespace

// On false, text holds what was decoded before the bad byte, so callers should use it only after
// true.
bool decodeUtf8(const std::string& bytes, std::u32string* text) {
    text->clear();
    for (size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const size_t length = utf8SequenceAt(bytes, i, &c);
        if (length == 0) return false;
        if (!(c == 0xFEFF && text->empty())) *text += c; // a byte order mark is dropped
        i += length;
    }
    return true;
}

size_t firstNonUtf8(const std::string& bytes, bool* holdsUtf8) {
    *holdsUtf8 = false;
    size_t first = bytes.size();
    for (size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const size_t length = utf8SequenceAt(bytes, i, &c);
        if (length == 0) {
            if (first == bytes.size()) first = i;
            // Steps one byte only, so that a good sequence starting right after a bad byte is
            // still found.
            ++i;
            continue;
        }
        if (length > 1) *holdsUtf8 = true;
        i += length;
    }
    return first;
}

char32_t windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? CP1252_HIGH[byte - 0x80] : static_cast<char32_t>(byte);
}

std::u32string fromWindows1252(const std::string& bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    for (unsigned char b : bytes) {
        const char32_t c = windows1252Char(b);
        // A byte without a character keeps its own number, 0x81 becoming U+0081, so the result has
        // one code point per byte.
        text += c != 0 || b == 0 ? c : static_cast<char32_t>(b);
    }
    return text;
}

bool inWindows1252(char32_t c) {
    return windows1252Byte(c) >= 0;
}

bool toWindows1252(const std::u32string& text, std::string* bytes, char32_t* missing) {
    bytes->clear();
    for (char32_t c : text) {
        // Control characters are refused here and not in windows1252Byte, so inWindows1252 still
        // says true for a tab or line feed.
        const int b = c >= 0x20 && c != 0x7F ? windows1252Byte(c) : -1;
        if (b < 0) {
            *missing = c;
            return false;
        }
        *bytes += static_cast<char>(b);
    }
    return true;
}
