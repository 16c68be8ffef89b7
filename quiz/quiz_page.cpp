#include "quiz/quiz_page.h"

#include "quiz/sha256.h"

#include <cstdint>
#include <cstdio>

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string base64Of(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += n > 1 ? digits[v >> 6 & 63] : '=';
        out += n > 2 ? digits[v & 63] : '=';
    }
    return out;
}

std::string packFolderName(const std::string& name, const std::vector<PackFile>& files) {
    std::string all;
    for (const PackFile& file : files) all += file.name + '\0' + file.bytes + '\0';
    return name + "-" + sha256Hex(all).substr(0, 32);
}

bool pageWithQuiz(const std::string& page, const std::string& name,
                  const std::vector<PackFile>& files, std::string* out, std::string* problem) {
    const std::string empty = std::string(QUIZ_ELEMENT_START) + QUIZ_ELEMENT_END;
    const size_t at = page.find(empty);
    if (at == std::string::npos) {
        *problem = "holds no empty quiz element: not the web game's page";
        return false;
    }
    std::string list;
    for (const PackFile& file : files) {
        list += (list.empty() ? "" : ",") + jsonString(file.name) + ":" +
                jsonString(base64Of(file.bytes));
    }
    const std::string json = "{\"name\":" + jsonString(name) +
                             ",\"folder\":" + jsonString(packFolderName(name, files)) +
                             ",\"files\":{" + list + "}}";
    *out = page.substr(0, at) + QUIZ_ELEMENT_START + json + QUIZ_ELEMENT_END +
           page.substr(at + empty.size());
    return true;
}
