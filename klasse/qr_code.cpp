#include "klasse/qr_code.h"

#include <qrencode.h>

#include <memory>
#include <vector>

namespace {

constexpr int QUIET = 2; // modules of light margin around the code

// The code's modules, true for dark, with the margin; empty when it cannot be made.
std::vector<std::vector<bool>> modulesOf(const std::string& text, int* size) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code) return {};
    const int n = code->width;
    *size = n + 2 * QUIET;
    std::vector<std::vector<bool>> dark(*size, std::vector<bool>(*size, false));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) dark[y + QUIET][x + QUIET] = (code->data[y * n + x] & 1) != 0;
    return dark;
}

} // namespace

std::string qrTerminal(const std::string& text) {
    int size = 0;
    const auto dark = modulesOf(text, &size);
    if (dark.empty()) return {};
    // Two rows a line: upper and lower half blocks, light on dark as a terminal shows it
    // best (a dark module is a blank, so that light-on-dark terminals read it too).
    std::string out;
    for (int y = 0; y < size; y += 2) {
        for (int x = 0; x < size; ++x) {
            const bool top = dark[y][x], bottom = y + 1 < size && dark[y + 1][x];
            out += top && bottom ? " " : top ? "\u2584" : bottom ? "\u2580" : "\u2588";
        }
        out += "\n";
    }
    return out;
}

std::string qrSvg(const std::string& text) {
    int size = 0;
    const auto dark = modulesOf(text, &size);
    if (dark.empty()) return {};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(size) + " " + std::to_string(size) +
                      "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" "
                      "fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (dark[y][x]) svg += "M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
    return svg + "\"/></svg>\n";
}
