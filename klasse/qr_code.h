// A QR code of an address (libqrencode): for the terminal in half blocks, for the
// teacher's page as SVG. Empty when the text cannot be encoded.
#pragma once

#include <string>

std::string qrTerminal(const std::string& text);
std::string qrSvg(const std::string& text);
