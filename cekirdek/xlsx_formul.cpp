// Moving the relative references of a shared formula.
#include "cekirdek/xlsx_okuyucu.h"

#include <optional>

namespace excel {
namespace xlsx {

namespace {

// Decides where words end. "$" belongs to a word so that "$B$2" is read in one piece; "_", "." and
// letters of any script do too, so that the tail of a name like "Oran.A1" is not mistaken for a
// cell.
bool kelime_harfi(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\' || c == u'?';
}

// One parsed reference, with column and row counted from 1. The sabit_ flags mark a half fixed by
// "$"; the _var flags tell which halves were written, and an absent half keeps the number 0.
struct Baslangic
{
    bool sabit_sutun = false, sabit_satir = false;
    int sutun = 0, satir = 0;
    bool sutun_var = false, satir_var = false;
};

// Reads "$A$1", "A1", "A", "1" (with optional $) as a reference part.
std::optional<Baslangic> adres_parcasi(QStringView k)
{
    Baslangic b;
    qsizetype i = 0;
    const qsizetype n = k.size();
    // Whose "$" this is depends on what follows: in "$A1" it fixes the column, in "$5" the row.
    const bool dolar = i < n && k[i] == u'$';
    if (dolar)
        ++i;
    const qsizetype harf_bas = i;
    while (i < n && k[i].unicode() < 128 && k[i].isLetter()) {
        // Base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28. Stopping at the fourth letter keeps the
        // sum small and drops longer words early.
        b.sutun = b.sutun * 26 + (k[i].toUpper().unicode() - u'A' + 1);
        if (++i - harf_bas > 3)
            return std::nullopt;
    }
    b.sutun_var = i > harf_bas;
    if (b.sutun_var) {
        b.sabit_sutun = dolar;
        if (i < n && k[i] == u'$') {
            b.sabit_satir = true;
            ++i;
        }
    } else {
        b.sabit_satir = dolar;
    }
    const qsizetype rakam_bas = i;
    while (i < n && k[i].unicode() < 128 && k[i].isDigit()) {
        b.satir = b.satir * 10 + (k[i].unicode() - u'0');
        if (++i - rakam_bas > 7)
            return std::nullopt;
    }
    b.satir_var = i > rakam_bas;
    // Anything left over makes the word a name, not a reference, as in "A1B".
    if (i != n || (!b.sutun_var && !b.satir_var))
        return std::nullopt;
    // 16384 is column XFD, so "XFE1" is left alone as a name.
    if (b.sutun_var && b.sutun > 16384)
        return std::nullopt;
    if (b.satir_var && (b.satir < 1 || b.satir > 1048576))
        return std::nullopt;
    if (!b.satir_var && b.sabit_satir)
        return std::nullopt; // "A$"
    return b;
}

void sutun_harfi_ekle(QString& s, int sutun)
{
    char16_t harfler[4];
    int n = 0;
    // Letters come out last first. There is no zero digit, hence the - 1 before each division: 28
    // gives B, then 27 / 26 = 1 gives A, so "AB".
    while (sutun > 0 && n < 4) {
        harfler[n++] = char16_t(u'A' + (sutun - 1) % 26);
        sutun = (sutun - 1) / 26;
    }
    while (n > 0)
        s += QChar(harfler[--n]);
}

void sayi_ekle(QString& s, int sayi)
{
    char16_t rakamlar[10];
    int n = 0;
    do {
        rakamlar[n++] = char16_t(u'0' + sayi % 10);
        sayi /= 10;
    } while (sayi > 0 && n < 10);
    while (n > 0)
        s += QChar(rakamlar[--n]);
}

// Appends the moved part; false (and nothing appended) when it falls off the
// sheet. Written straight into the result: a formula is mostly references.
bool kaydirilmis_ekle(QString& s, const Baslangic& b, int ds, int dk)
{
    // A half that was not written gets an offset here as well; the checks below look at the _var
    // flags first so that this number is never judged or printed.
    const int sutun = b.sabit_sutun ? b.sutun : b.sutun + dk;
    const int satir = b.sabit_satir ? b.satir : b.satir + ds;
    if (b.sutun_var && (sutun < 1 || sutun > 16384))
        return false;
    if (b.satir_var && (satir < 1 || satir > 1048576))
        return false;
    if (b.sutun_var) {
        if (b.sabit_sutun)
            s += u'$';
        sutun_harfi_ekle(s, sutun);
    }
    if (b.satir_var) {
        if (b.sabit_satir)
            s += u'$';
        sayi_ekle(s, satir);
    }
    return true;
}

} // namespace

// Rewrites the master's text for another cell in one pass, copying everything that is no
// reference. "A1*$B$2" moved from row 1 to row 4 in the same column gives "A4*$B$2". Positions
// count from 1, and deger() adds the leading "=" afterwards.
QString formul_kaydir(const QString& f, int satir0, int sutun0, int satir, int sutun)
{
    const int ds = satir - satir0;
    const int dk = sutun - sutun0;
    QString s;
    s.reserve(f.size() + 8);
    const qsizetype n = f.size();
    // Pieces: words (runs of name characters), quoted texts, bracketed parts
    // and single punctuation characters.
    qsizetype i = 0;
    auto kelime_mi_adres = [&](qsizetype bas, qsizetype son) -> std::optional<Baslangic> {
        return adres_parcasi(QStringView(f).mid(bas, son - bas));
    };
    while (i < n) {
        const QChar c = f[i];
        // Texts and quoted sheet names are copied whole, so an "A1" inside them does not move. A
        // doubled quote stands for the character itself and does not end the piece; an unclosed
        // one runs to the end of the formula.
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (f[j] == c) {
                    if (j + 1 < n && f[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            s += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        // Brackets can nest, as in "Tablo[[A1]:[B1]]", so the depth is counted and the piece ends
        // at the outermost "]".
        if (c == u'[') {
            int derinlik = 0;
            qsizetype j = i;
            while (j < n) {
                if (f[j] == u'[')
                    ++derinlik;
                else if (f[j] == u']' && --derinlik == 0)
                    break;
                ++j;
            }
            j = qMin(j + 1, n);
            s += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (!kelime_harfi(c)) {
            s += c;
            ++i;
            continue;
        }
        // A word; a range "X:Y" is taken as two words around the colon.
        qsizetype j = i;
        while (j < n && kelime_harfi(f[j]))
            ++j;
        const QChar sonraki = j < n ? f[j] : QChar();
        const QChar onceki = i > 0 ? f[i - 1] : QChar();
        std::optional<Baslangic> b;
        // A word before "(" is a function and one before "!" a sheet: "LOG10(" would otherwise
        // read as column LOG, row 10. In "Q1!A1" only the A1 moves.
        if (sonraki != u'(' && sonraki != u'!')
            b = kelime_mi_adres(i, j);
        // Alone, the 5 in "A1*5" is a number and a single letter may be a name. "A:A" and "5:7" do
        // move: one column to the right, "A:A" becomes "B:B".
        if (b && !(b->sutun_var && b->satir_var)) {
            // A bare column or row counts only as one end of a range of its kind.
            bool uygun = false;
            auto ayni_tur = [&](qsizetype bas, qsizetype son) {
                auto o = kelime_mi_adres(bas, son);
                return o && o->sutun_var == b->sutun_var && o->satir_var == b->satir_var;
            };
            if (sonraki == u':') {
                qsizetype k = j + 1, m = k;
                while (m < n && kelime_harfi(f[m]))
                    ++m;
                uygun = m > k && ayni_tur(k, m);
            }
            // The second end of a range looks back into f, not into s, where the first end may
            // already have moved or become "#REF!".
            if (!uygun && onceki == u':' && i >= 2) {
                qsizetype m = i - 1, k = m;
                while (k > 0 && kelime_harfi(f[k - 1]))
                    --k;
                uygun = m > k && ayni_tur(k, m);
            }
            if (!uygun)
                b.reset();
        }
        if (b) {
            // "A1" moved up one row would land on row 0. Nothing was appended in that case, so the
            // error text replaces the whole reference.
            if (!kaydirilmis_ekle(s, *b, ds, dk))
                s += u"#REF!";
        } else {
            s += QStringView(f).mid(i, j - i);
        }
        i = j;
    }
    return s;
}

} // namespace xlsx
} // namespace excel
