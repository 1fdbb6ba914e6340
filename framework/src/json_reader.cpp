#include "framework/json_reader.h"

namespace {

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void UnescapeJsonString(std::string& text) {
    if (text.find('\\') == std::string::npos) return;
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            decoded += c;
            continue;
        }
        if (++i >= text.size()) break;  // a backslash at the very end is dropped
        switch (text[i]) {
            case '"': decoded += '"'; break;
            case '\\': decoded += '\\'; break;
            case '/': decoded += '/'; break;
            case 'b': decoded += '\b'; break;
            case 'f': decoded += '\f'; break;
            case 'n': decoded += '\n'; break;
            case 'r': decoded += '\r'; break;
            case 't': decoded += '\t'; break;
            case 'u': {
                unsigned code = 0;
                bool valid = i + 4 < text.size();
                for (std::size_t k = 1; valid && k <= 4; ++k) {
                    const int digit = HexValue(text[i + k]);
                    valid = digit >= 0;
                    code = code * 16 + unsigned(digit);
                }
                // An incomplete \u escape is dropped with the "u", like any
                // other unknown escape.
                if (valid) {
                    AppendUtf8(decoded, code);
                    i += 4;
                }
                break;
            }
            default: break;  // an unknown escape is dropped with its byte
        }
    }
    text.swap(decoded);
}

KorvelMutex& JsonLock() {
    static KorvelMutex lock;
    return lock;
}
