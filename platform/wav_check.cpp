/*
 * Checks the bytes of a sound file in one walk over its chunks, without decoding them. wavFits
 * tests the twelve-byte head, then steps from chunk to chunk by their lengths, and the first
 * problem ends the walk with its message. Chunks of other names are only measured and skipped.
 */
#include "platform/wav_check.h"

#include <cstdint>

namespace {

// The casts through uint8_t keep bytes above 0x7F from being sign-extended. The caller makes sure
// that four bytes are there.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t le16(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

} // namespace

bool wavFits(const std::string& b, std::string* problem) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        *problem = "not a WAV file";
        return false;
    }
    bool format = false, data = false;
    // Chunks: a four-letter name, a length, the body padded to an even length.
    for (size_t at = 12; at + 8 <= b.size();) {
        // Held in 64 bits, so that body + length cannot wrap where size_t has 32.
        const uint64_t length = le32(b, at + 4);
        const size_t body = at + 8;
        if (body + length > b.size()) {
            *problem = "truncated: a chunk runs past the end of the file";
            return false;
        }
        if (b.compare(at, 4, "fmt ") == 0) {
            if (length < 16) {
                *problem = "the format chunk is too short";
                return false;
            }
            const uint32_t coding = le16(b, body), channels = le16(b, body + 2),
                           rate = le32(b, body + 4), bits = le16(b, body + 14);
            if (coding != 1 || (channels != 1 && channels != 2) || rate < 8000 || rate > 48000 ||
                (bits != 8 && bits != 16)) {
                *problem = "not plain PCM of 8 or 16 bits, 1 or 2 channels, 8000 to 48000 Hz";
                return false;
            }
            format = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!format) {
                *problem = "the sound data comes before its format";
                return false;
            }
            data = true;
        }
        // A body at 20 with length 5 puts the next chunk at 26.
        at = body + length + (length & 1);
    }
    if (!format || !data) {
        *problem = "no format or no sound data";
        return false;
    }
    return true;
}
