// UTF-8 as the workbook reader's scanner and the workbook writer take it apart.
#pragma once

namespace utf8 {

// One well-formed UTF-8 sequence at p (p < e, *p >= 0x80): its length, with
// its code point in k, or 0 (overlong forms, surrogates and what lies past
// U+10FFFF are not well formed).
inline int kodu(const unsigned char* p, const unsigned char* e, char32_t& k)
{
    const unsigned char c = p[0];
    int n;
    unsigned char alt = 0x80, ust = 0xBF; // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        k = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        k = c & 0x0F;
        if (c == 0xE0)
            alt = 0xA0;
        else if (c == 0xED)
            ust = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        k = c & 0x07;
        if (c == 0xF0)
            alt = 0x90;
        else if (c == 0xF4)
            ust = 0x8F;
    } else {
        return 0;
    }
    if (e - p < n)
        return 0;
    if (p[1] < alt || p[1] > ust)
        return 0;
    k = (k << 6) | (p[1] & 0x3F);
    for (int i = 2; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        k = (k << 6) | (p[i] & 0x3F);
    }
    return n;
}

} // namespace utf8
