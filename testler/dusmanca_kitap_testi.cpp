// Hostile workbooks: every one ends in its parse or in its Turkish refusal.
// How long each takes is a figure of the benchmark program (olcum dusmanca).
#include "cekirdek/excel_oku.h"

#include "ortak/dusmanca_kitaplar.h"
#include "ortak/xlsx_fikstur.h"

#include <QtTest>

#include <sys/stat.h>

using namespace excel;

class DusmancaKitapTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_klasor;
    std::vector<test::DusmancaKitap> m_kitaplar;

private slots:
    void initTestCase() { m_kitaplar = test::dusmanca_kitaplar(); }

    void kitaplar_data()
    {
        QTest::addColumn<int>("sira");
        for (size_t i = 0; i < m_kitaplar.size(); ++i)
            QTest::newRow(qPrintable(m_kitaplar[i].ad)) << int(i);
    }
    void kitaplar()
    {
        QFETCH(int, sira);
        const auto& k = m_kitaplar[size_t(sira)];
        const QString yol = m_klasor.filePath(k.ad + QStringLiteral(".xlsx"));
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(k.bayt), k.bayt.size());
        }
        const int acik = test::acik_dosya_sayisi();
        try {
            const auto sayfalar = dosya_oku(yol);
            QVERIFY2(k.hata.isEmpty(), qPrintable(QStringLiteral("okundu, beklenen: ") + k.hata));
            QCOMPARE(int(sayfalar.size()), k.taninan);
        } catch (const hata::Hata& h) {
            QCOMPARE(h.metin(), k.hata);
        }
        QCOMPARE(test::acik_dosya_sayisi(), acik);

        // From memory the reader says the same.
        try {
            auto kitap = xlsx::Kitap::bellekten(k.bayt);
            QCOMPARE(int(dosya_oku(kitap).size()), k.taninan);
            QVERIFY(k.hata.isEmpty());
            if (k.satir > 0) {
                // A book of its own: the budgets are per book.
                auto kitap2 = xlsx::Kitap::bellekten(k.bayt);
                auto ws = kitap2.ac(0);
                Satir satir;
                for (int r = 1; r <= k.satir; ++r)
                    QVERIFY(ws.sonraki(satir));
                QCOMPARE(duz_metin(satir[size_t(k.sutun - 1)]).left(64), k.metin);
            }
        } catch (const hata::Hata& h) {
            QCOMPARE(h.metin(), k.hata);
        }
    }

    // The library's own English words reach the error log's category, never
    // the text the user sees.
    void kutuphaneMetniKayitta()
    {
        static QStringList kayitlar;
        kayitlar.clear();
        const QtMessageHandler onceki =
            qInstallMessageHandler([](QtMsgType tur, const QMessageLogContext& b, const QString& ileti) {
                if (tur == QtWarningMsg && QByteArray(b.category) == "zelvorant.xlsx")
                    kayitlar << ileti;
            });
        const auto it =
            std::find_if(m_kitaplar.begin(), m_kitaplar.end(), [](const auto& k) { return k.ad == u"sifreli_girdi"; });
        QVERIFY(it != m_kitaplar.end());
        try {
            xlsx::Kitap::bellekten(it->bayt);
            QFAIL("hata beklenirdi");
        } catch (const hata::BicimHatasi& h) {
            QVERIFY(!h.metin().contains(u"password"));
        }
        qInstallMessageHandler(onceki);
        QCOMPARE(kayitlar, QStringList{QStringLiteral("libzip 26 xl/workbook.xml No password provided")});
    }

    // Neither a folder nor a pipe is opened as a workbook (a pipe would block
    // the reader until someone writes into it).
    void duzenliOlmayanDosya()
    {
        const QString boru = m_klasor.filePath(QStringLiteral("boru.xlsx"));
        QCOMPARE(mkfifo(QFile::encodeName(boru).constData(), 0600), 0);
        try {
            dosya_oku(boru);
            QFAIL("hata beklenirdi");
        } catch (const hata::SistemHatasi& h) {
            QCOMPARE(h.metin(), QStringLiteral("Bu sıradan bir dosya değil: %1").arg(boru));
        }
    }
};

QTEST_GUILESS_MAIN(DusmancaKitapTesti)
#include "dusmanca_kitap_testi.moc"
