// The level file's code page (Windows-1252) and UTF-8, both ways, on code points.
#pragma once

#include <cstddef>
#include <string>

// UTF-8 to code points (a leading byte order mark dropped); false when the bytes are
// not valid UTF-8.
bool decodeUtf8(const std::string& bytes, std::u32string* text);
// Where the bytes stop being UTF-8 (the offset of the first byte that starts no
// well-formed sequence; the size when there is none), and whether the bytes hold
// multi-byte UTF-8 sequences anywhere.
size_t firstNonUtf8(const std::string& bytes, bool* holdsUtf8);
// A code point as UTF-8.
std::string utf8Of(char32_t c);
std::string utf8Of(const std::u32string& text);
// A character for a message: as UTF-8, or as "U+0000" when it is a control character
// (a NUL would end the message, others are invisible).
std::string shownCharacter(char32_t c);
// The character of a Windows-1252 byte; 0 for the five bytes the code page lacks.
char32_t windows1252Char(unsigned char byte);
// Windows-1252 bytes as code points (the five bytes the code page lacks stay as they are).
std::u32string fromWindows1252(const std::string& bytes);
// Windows-1252 bytes for a text; false (with the first character it lacks) when the
// code page cannot hold a character. Control characters are refused too.
bool toWindows1252(const std::u32string& text, std::string* bytes, char32_t* missing);
// Whether Windows-1252 has a byte for the character.
bool inWindows1252(char32_t c);
