// Figures of the monthly sheet, the payments list and the import dialog on the
// large data file: one fill of the sheet, one month step, every payment of the
// file and one person's, and the 24-sheet workbook read into the dialog.
#include "olcum/olcum.h"

#include "arayuz/aktar.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/hucre.h"
#include "arayuz/kutular.h"
#include "arayuz/odemeler.h"
#include "cekirdek/excel_oku.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cstdio>

namespace {

void olc(olcum::Ortam& o)
{
    veri::Veri& v = o.v;
    // The day after the data: every day of the last month is in the past.
    veri::saat_ayarla([t = QDateTime(o.son.addDays(1), QTime(10, 0))] { return t; });

    // -- monthly sheet --
    aylik::AylikGorunum ay(v, hucre::HUCRE, hucre::GRI, hucre::TATIL_ZEMIN, hucre::cizici_yapici());
    ay.resize(1500, 900);
    ay.show();
    ay.yil = o.son.year();
    ay.ay = o.son.month();
    ay.doldur();
    olcum::yaz(QStringLiteral("AylikGorunum::doldur (300 kişi, bir ay)"), olcum::medyan_ms(15, [&] { ay.doldur(); }),
               40);
    if (ay.kisiler.size() != 300)
        std::printf("  uyarı: %lld kişi listelendi\n", static_cast<long long>(ay.kisiler.size()));
    // What of that is the month read itself.
    olcum::yaz(QStringLiteral("  yalnız ay_cizelgesi"),
               olcum::medyan_ms(15, [&] { puantaj::ay_cizelgesi(v, ay.yil, ay.ay); }));
    int yon = -1;
    olcum::yaz(QStringLiteral("AylikGorunum::kaydir (bir ay ileri ya da geri)"),
               olcum::medyan_ms(15,
                                [&] {
                                    ay.kaydir(yon);
                                    yon = -yon;
                                }),
               40);
    ay.hide();

    // -- payments list --
    odemeler::OdemelerPenceresi od(v);
    {
        const QSignalBlocker b1(od.bas), b2(od.bit);
        od.bas->setDate(o.ilk);
        od.bit->setDate(o.son);
    }
    od.show();
    olcum::yaz(QStringLiteral("OdemelerPenceresi::doldur (tüm ödemeler)"), olcum::medyan_ms(5, [&] { od.doldur(); }),
               1000);
    std::printf("  %d satır; %s\n", od.tablo->rowCount(), od.toplam->text().toUtf8().constData());
    // What of that is the core's read of the rows.
    olcum::yaz(QStringLiteral("  yalnız tum_liste"),
               olcum::medyan_ms(5, [&] { odeme::tum_liste(v, std::nullopt, o.ilk, o.son); }));
    const auto kisiler = personel::liste(v);
    const qint64 pid = kisiler.at(kisiler.size() / 2).id;
    for (int i = 0; i < od.kisi->count(); ++i)
        if (od.kisi->itemData(i).toLongLong() == pid) {
            const QSignalBlocker b(od.kisi);
            od.kisi->setCurrentIndex(i);
        }
    olcum::yaz(QStringLiteral("OdemelerPenceresi::doldur (bir kişi, tüm zaman)"),
               olcum::medyan_ms(21, [&] { od.doldur(); }), 20);
    std::printf("  %d satır\n", od.tablo->rowCount());
    // The whole list again, this time from an emptied table (the first fill of
    // a window): no old items to replace.
    {
        const QSignalBlocker b(od.kisi);
        od.kisi->setCurrentIndex(0);
    }
    olcum::yaz(QStringLiteral("OdemelerPenceresi::doldur (tüm ödemeler, boş tablodan)"), olcum::medyan_ms(5, [&] {
                   od.tablo->setRowCount(0);
                   od.doldur();
               }));
    od.hide();

    // -- import dialog --
    const QString yol = QDir(o.klasor).filePath(QStringLiteral("aylik_eski_yevmiye.xlsx"));
    if (!olcum::eski_kitap_yaz(yol)) {
        std::printf("  uyarı: ölçüm kitabı yazılamadı\n");
    } else {
        const auto onceki = kutular::secici_ayarla([yol](const kutular::DosyaIstegi&) { return yol; });
        aktar::AktarPenceresi ak(v);
        ak.show();
        olcum::yaz(QStringLiteral("AktarPenceresi::_dosya (24 sayfa oku, listele)"),
                   olcum::medyan_ms(15, [&] { ak._dosya(); }), 100);
        olcum::yaz(QStringLiteral("  yalnız dosya_oku"), olcum::medyan_ms(15, [&] { excel::dosya_oku(yol); }));
        if (ak.liste->count() != 24)
            std::printf("  uyarı: %d sayfa listelendi\n", ak.liste->count());
        kutular::secici_ayarla(onceki);
    }

    veri::saat_ayarla({});
}

const int kayit = olcum::kaydet(30, "aylik", olc);

} // namespace
