// The person panel's fills: header, menu and year list, the summary cards,
// the yearly sheet and the payments, wage-history and corrections tables.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/aylik.h"
#include "arayuz/hucre.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace ana {

namespace {

// Choosing a person in the list sets pid, and the right side is then read anew from the data for
// that id. _kisi_secildi leads: it switches the panel on, fills the header and the menu, rebuilds
// the year list and only then calls the fills, because _cizelge takes its year from the combo box.
// The fills keep nothing between calls; they overwrite the cards' texts and the tables' cells.
// _kartlar and the three record tables dereference pid without a test and so need a chosen person,
// while _cizelge tests for one itself.
const QString GUN_BICIMI = QStringLiteral("dd.MM.yyyy");
constexpr Qt::Alignment SAGA = Qt::AlignRight | Qt::AlignVCenter;

// Stored days are ISO text: 2025-03-05 is shown as 05.03.2025.
QString gun_yazi(const QString& iso)
{
    return H::tarih(iso).toString(GUN_BICIMI);
}

// The new item has no owner until the caller passes it to setItem, which hands it to the table. An
// empty colour leaves the text in the table's own colour.
QTableWidgetItem* oge(const QString& yazi, Qt::Alignment hiza = {}, const QString& renk = {})
{
    auto* it = new QTableWidgetItem(yazi);
    if (hiza)
        it->setTextAlignment(hiza);
    if (!renk.isEmpty())
        it->setForeground(QColor(renk));
    return it;
}

// Fills a list table row by row with its updates held back. No row stays
// chosen: a row picked for one person must not be the row a delete command
// finds for the next one.
template <class Liste, class Satir> void doldur(QTableWidget* t, const Liste& kayitlar, Satir satir)
{
    t->setUpdatesEnabled(false);
    t->clearSelection();
    t->setCurrentItem(nullptr);
    // Rows that survive the new count keep their old cells until satir replaces them, so satir
    // must set every column of its row, or a value of the person shown before would remain.
    t->setRowCount(int(kayitlar.size()));
    for (int i = 0; i < int(kayitlar.size()); ++i)
        satir(i);
    t->setUpdatesEnabled(true);
}

} // namespace

// ---- header ----

void AnaPencere::_kisi_secildi(QListWidgetItem* it, QListWidgetItem*)
{
    // The id comes from the row's UserRole, where yenile stored it. A null item, as from an empty
    // list, means that no person is chosen.
    pid = it ? std::optional<qint64>(it->data(Qt::UserRole).toLongLong()) : std::nullopt;
    _goster();
    if (!pid)
        return;

    const auto k = P::getir(v, *pid);
    // The list may still hold someone who is gone from the data. pid is emptied and _goster called
    // again, so the empty state replaces a panel that could not be filled.
    if (!k) {
        pid.reset();
        _goster();
        return;
    }
    const QDate bugun = veri::su_an().date();

    kisi_ad->setText(k->ad);
    QStringList parcalar;
    // An unset duty and an empty one are both left out, so the line never starts with a bare
    // separator.
    if (!k->gorev.value_or(QString()).isEmpty())
        parcalar << *k->gorev;
    parcalar << QStringLiteral("işe giriş ") + gun_yazi(k->ise_giris);
    parcalar << QStringLiteral("rirevor ") + H::bicim(P::rirevor(v, *pid, bugun));
    if (k->aktif == 0)
        parcalar << (k->cikis ? QStringLiteral("ayrıldı ") + gun_yazi(*k->cikis) : QStringLiteral("ayrıldı"));
    kisi_bilgi->setText(parcalar.join(QStringLiteral("  ·  ")));

    // Rebuilt at each choice, since the first entry depends on whether this person is active.
    diger_menu->clear();
    if (k->aktif != 0)
        diger_menu->addAction(QStringLiteral("İşten ayrıldı (pasif yap)…"), this, [this] { pasif_yap(); });
    else
        diger_menu->addAction(QStringLiteral("Yeniden aktif yap"), this, [this] { aktif_yap(); });
    // The person is read when the entry is chosen, not now.
    diger_menu->addAction(QStringLiteral("Excel'den bu kişiye aktar…"), this, [this] { excel_aktar(pid); });
    diger_menu->addSeparator();
    diger_menu->addAction(tema::ikon(QStringLiteral("sil"), tema::KIRMIZI),
                          QStringLiteral("Personeli ve tüm kayıtlarını sil…"), this, [this] { personel_sil(); });

    const QList<int> yillar = PU::kayit_yillari(v, *pid, {bugun.year(), H::tarih(k->ise_giris).year()});
    {
        // The year on screen carries over from one person to the next. If 2024 was chosen and the
        // new list is 2025, 2024, 2023, findData gives 1 and 2024 stays; a list without 2024 gives
        // -1, and row 0 is taken. The signals are blocked because clearing and refilling the box
        // changes its index and would run _cizelge halfway through; the sheet is drawn once,
        // below.
        const QVariant onceki = yil->currentData();
        const QSignalBlocker kilit(yil);
        yil->clear();
        for (const int y : yillar)
            yil->addItem(QString::number(y), y);
        const int i = onceki.isValid() ? yil->findData(onceki) : -1;
        yil->setCurrentIndex(i >= 0 ? i : 0);
    }

    _kartlar();
    _cizelge();
    _odemeler();
    _yevmiyeler();
    _duzeltmeler();
}

// ---- summary cards ----

void AnaPencere::_kartlar()
{
    // The first card covers today's calendar year, whichever year the sheet shows, and the other
    // two cover all time. A new choice in the year box therefore needs no refill of the cards.
    const int y = veri::su_an().date().year();
    const QString ys = QString::number(y);
    const PU::AlacakOzeti yillik = PU::ozet(v, *pid, ys + QStringLiteral("-01-01"), ys + QStringLiteral("-12-31"));
    const PU::AlacakOzeti tum = PU::ozet(v, *pid);

    // The days always appear; overtime and corrections join the line only when they are not zero.
    // A plus is put before a positive correction here.
    QString alt = ys + QStringLiteral(": ") + H::sayi(yillik.gun) + QStringLiteral(" gün");
    if (yillik.mesai_dk != 0)
        alt += QStringLiteral(", ") + H::sure_yazi(yillik.mesai_dk) + QStringLiteral(" mesai");
    if (yillik.duzeltme != 0)
        alt += QStringLiteral(", düzeltme ") + (yillik.duzeltme > 0 ? QStringLiteral("+") : QString()) +
               H::bicim(yillik.duzeltme);
    k_yil->deger->setText(H::bicim(yillik.hak));
    k_yil->alt->setText(alt);

    k_odenen->deger->setText(H::bicim(tum.odenen));
    k_odenen->alt->setText(QStringLiteral("tüm zamanlar"));

    k_kalan->deger->setText(H::bicim(tum.kalan));
    // Below zero, more was paid than earned, so the overpayment note takes the place of the total
    // earned. Exactly zero still shows the total.
    k_kalan->alt->setText((tum.kalan >= 0 ? QStringLiteral("toplam hak ediş ") + H::bicim(tum.hak)
                                          : QStringLiteral("fazla ödeme (personel borçlu)")) +
                          QStringLiteral("  ·  ödeme için tıklayın"));
}

// ---- yearly sheet ----

void AnaPencere::_cizelge()
{
    if (!pid || !yil->currentData().isValid())
        return;
    const int y = yil->currentData().toInt();
    const auto k = P::getir(v, *pid);
    if (!k)
        return;
    const QDate bugun = veri::su_an().date();
    const PU::YilCizelgesi c = PU::yil_cizelgesi(v, *pid, y);
    const QFont kalin(tema::FONT_AILE, 9, QFont::Bold);
    const QColor olmayan(OLMAYAN_GUN);
    const QColor gri(hucre::GRI);
    const QColor tatil_zemin(hucre::TATIL_ZEMIN);

    // Painting is held back while all 12 × 34 = 408 items are replaced.
    tablo->setUpdatesEnabled(false);
    for (int ay = 1; ay <= 12; ++ay) {
        for (int gun = 1; gun <= 31; ++gun) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            const QDate t(y, ay, gun);
            // A day the month lacks gives an invalid QDate. Its cell still gets an item, because
            // the old one may hold a real day of another year: 29 February exists in 2024 but not
            // in 2025.
            if (!t.isValid()) {
                it->setBackground(olmayan);
                it->setFlags(Qt::NoItemFlags);
                tablo->setItem(ay - 1, gun - 1, it);
                continue;
            }
            const QString iso = t.toString(Qt::ISODate);
            const auto tatil = H::tatil(t);
            QString ipucu = H::tarih_yazi(t);
            if (tatil)
                ipucu += QStringLiteral(" — ") + *tatil;

            const auto kayit = c.hucre.find({ay, gun});
            // A record comes before the grey and holiday backgrounds, so a recorded day keeps its
            // status colours even on a holiday or outside the time of employment. The holiday's
            // name is still in the tooltip.
            if (kayit != c.hucre.end()) {
                const PU::GunKaydi& g = kayit->second;
                // A status without a style leaves the cell without text or colours, yet the
                // tooltip below still gets its amount.
                if (const hucre::HucreStili* s = hucre::stil(hucre::HUCRE, g.durum)) {
                    it->setText(g.durum == QStringLiteral("mesai") ? aylik::kisa_saat(g.mesai_dk) : s->yazi);
                    it->setForeground(QColor(s->renk));
                    it->setBackground(QColor(s->zemin));
                }
                it->setFont(kalin);
                ipucu += u'\n' + H::DURUM_AD.value(g.durum);
                if (g.durum == QStringLiteral("mesai"))
                    ipucu += u' ' + H::sure_yazi(g.mesai_dk);
                ipucu += QStringLiteral(" · hak ediş ") + H::bicim(g.hak);
                if (g.kaynak == QStringLiteral("excel"))
                    ipucu += QStringLiteral(" · Excel'den aktarıldı");
            } else if (t > bugun || iso < k->ise_giris || (k->cikis && iso > *k->cikis)) {
                // ISO days can be compared as text because year, month and day stand in that order
                // with fixed widths: "2025-03-09" sorts before "2025-03-10". Both comparisons are
                // strict, so the first and the last working day are not grey. Without a leaving
                // day the end stays open.
                it->setBackground(gri);
            } else if (tatil) {
                it->setBackground(tatil_zemin);
            }
            // Applied after the colours, so a day ahead is disabled even if it has a record. Today
            // itself stays enabled.
            if (t > bugun)
                it->setFlags(Qt::NoItemFlags);
            it->setToolTip(ipucu);
            tablo->setItem(ay - 1, gun - 1, it);
        }

        // Months run from 1 here but from 0 in aylar and in the table's rows, so March is index 2
        // in both.
        const PU::AyOzeti& o = c.aylar[size_t(ay - 1)];
        auto toplam = [&](int sutun, const QString& yazi, bool kalin_mi) {
            auto* it = new QTableWidgetItem(yazi);
            it->setTextAlignment(SAGA);
            it->setFlags(Qt::ItemIsEnabled);
            if (kalin_mi)
                it->setFont(kalin);
            tablo->setItem(ay - 1, sutun, it);
        };
        // A zero total is left blank, but its cell is still set; otherwise the figure of the year
        // shown before would stay.
        toplam(31, o.gun != 0 ? H::sayi(o.gun) : QString(), false);
        toplam(32, o.mesai_dk != 0 ? H::sure_yazi(o.mesai_dk) : QString(), false);
        toplam(33, o.hak != 0 ? H::bicim(o.hak) : QString(), true);
    }
    tablo->setUpdatesEnabled(true);
}

// ---- record tables ----

void AnaPencere::_odemeler()
{
    const QList<O::OdemeKaydi> kayitlar = O::liste(v, *pid);
    doldur(odemeler, kayitlar, [&](int i) {
        const O::OdemeKaydi& o = kayitlar[i];
        auto* ilk = oge(gun_yazi(o.tarih));
        // Only the item in column 0 carries the record's id, so the id of a chosen row has to be
        // read from there.
        ilk->setData(Qt::UserRole, o.id);
        odemeler->setItem(i, 0, ilk);
        odemeler->setItem(i, 1, oge(H::bicim(o.tutar), SAGA));
        odemeler->setItem(i, 2, oge(o.sekil));
        odemeler->setItem(i, 3, oge(o.aciklama.value_or(QString())));
    });
}

void AnaPencere::_yevmiyeler()
{
    QList<P::UcretKaydi> kayitlar = P::ucretler(v, *pid);
    std::reverse(kayitlar.begin(), kayitlar.end()); // newest on top
    const QDate bugun = veri::su_an().date();
    const QFont kalin(tema::FONT_AILE, 10, QFont::Bold);
    // After the reversal, row i + 1 holds the wage before row i, and row i - 1 the one after it.
    // The change and the end date below both rely on this order.
    doldur(yevmiyeler, kayitlar, [&](int i) {
        const P::UcretKaydi& u = kayitlar[i];
        auto* ilk = oge(gun_yazi(u.baslangic));
        ilk->setData(Qt::UserRole, u.id);
        yevmiyeler->setItem(i, 0, ilk);

        auto* tutar = oge(H::bicim(u.rirevor), SAGA);
        tutar->setFont(kalin);
        yevmiyeler->setItem(i, 1, tutar);

        QTableWidgetItem* degisim;
        // The oldest row has no wage before it, and a previous wage of 0 cannot be divided by;
        // both take the other branch. From 1000 to 1250 the change is 250 and the share 25,0; from
        // 1250 to 1000 it is -250 and -20,0.
        if (i + 1 < kayitlar.size() && kayitlar[i + 1].rirevor != 0) {
            const qint64 onceki = kayitlar[i + 1].rirevor;
            const qint64 f = u.rirevor - onceki;
            degisim = oge((f > 0 ? QStringLiteral("+") : QString()) + H::bicim(f) + QStringLiteral(" (%") +
                              bir_ondalik(double(f) * 100.0 / double(onceki)) + u')',
                          SAGA, f > 0 ? tema::YESIL : tema::KIRMIZI);
        } else {
            degisim = oge(QStringLiteral("ilk yevmiye"), SAGA, tema::SOLUK);
        }
        yevmiyeler->setItem(i, 2, degisim);

        // A raise entered ahead is not in force yet; the first wage always is,
        // since it also prices the days before its start.
        QString bitis;
        // The start is tested first, because the newest row may itself lie ahead. Otherwise row 0
        // is still running, and a lower row ends the day before the row above it begins: a next
        // start on 01.03.2025 gives 28.02.2025.
        if (i + 1 < kayitlar.size() && H::tarih(u.baslangic) > bugun)
            bitis = gun_yazi(u.baslangic) + QStringLiteral(" tarihinde başlayacak");
        else if (i == 0)
            bitis = QStringLiteral("devam ediyor");
        else
            bitis = H::tarih(kayitlar[i - 1].baslangic).addDays(-1).toString(GUN_BICIMI);
        yevmiyeler->setItem(i, 3, oge(bitis));
    });
}

void AnaPencere::_duzeltmeler()
{
    const QList<D::DuzeltmeKaydi> kayitlar = D::liste(v, *pid);
    doldur(duzeltmeler, kayitlar, [&](int i) {
        const D::DuzeltmeKaydi& d = kayitlar[i];
        auto* ilk = oge(gun_yazi(d.tarih));
        ilk->setData(Qt::UserRole, d.id);
        duzeltmeler->setItem(i, 0, ilk);
        duzeltmeler->setItem(i, 1, oge(D::TURLER.value(d.tur)));
        duzeltmeler->setItem(i, 2,
                             oge((d.tutar > 0 ? QStringLiteral("+") : QString()) + H::bicim(d.tutar), SAGA,
                                 d.tutar > 0 ? tema::YESIL : tema::KIRMIZI));
        duzeltmeler->setItem(i, 3, oge(d.aciklama));
        QString kayit;
        // A record without a creation stamp keeps an empty cell.
        if (d.olusturma) {
            // Read as text, without a time zone; the seconds are cut, not rounded.
            // A stamp of another shape is shown as stored.
            const QString& o = *d.olusturma;
            const QDate g = QDate::fromString(o.left(10), Qt::ISODate);
            const QTime s = QTime::fromString(o.mid(11), QStringLiteral("HH:mm:ss"));
            // "2025-03-05 14:07:59" has 19 characters with the space at index 10, and becomes
            // 05.03.2025 14:07. The length is tested before at(10), since a shorter text may have
            // no such index.
            kayit = o.size() == 19 && o.at(10) == u' ' && g.isValid() && s.isValid()
                        ? g.toString(GUN_BICIMI) + u' ' + s.toString(QStringLiteral("HH:mm"))
                        : o;
        }
        duzeltmeler->setItem(i, 4, oge(kayit, {}, tema::SOLUK));
    });
}

} // namespace ana
