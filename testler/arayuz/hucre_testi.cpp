// The day-cell look and the painter of the attendance sheets' cells.
#include "arayuz/hucre.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

namespace {

constexpr int GEN = 64; // cell width
constexpr int YUK = 34; // cell height

const QRgb BEYAZ = qRgb(255, 255, 255); // the view's own background under the cells

QRgb rgb(const QString& renk)
{
    return QColor(renk).rgb();
}

bool yakin(QRgb p, QRgb c, int pay)
{
    return test::renk_yakin(QColor::fromRgb(p), QColor::fromRgb(c), pay);
}

int uzaklik(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

QString ad(QRgb p)
{
    return QColor(p).name(QColor::HexRgb).toUpper();
}

QFont kalin(int piksel)
{
    QFont f;
    f.setPixelSize(piksel);
    f.setBold(true);
    return f;
}

// The ink inside an area: every pixel that is not the background there.
struct Murekkep
{
    QRect kutu;  // bounding box, null when there is no ink
    QRgb en = 0; // the pixel farthest from the background: the text's own colour
    QList<QRgb> hepsi;
};

Murekkep murekkep(const QImage& r, const QRect& alan, QRgb zemin)
{
    Murekkep m;
    int enUzak = -1;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x) {
            const QRgb p = r.pixel(x, y);
            if (p == zemin)
                continue;
            m.kutu |= QRect(x, y, 1, 1);
            m.hepsi << p;
            if (uzaklik(p, zemin) > enUzak) {
                enUzak = uzaklik(p, zemin);
                m.en = p;
            }
        }
    return m;
}

// A sheet as the windows build it: no grid, no selection, no focus, no headers,
// the painter installed through the factory.
class Cizelge
{
public:
    Cizelge(int satir, int sutun) : t(satir, sutun)
    {
        t.horizontalHeader()->hide();
        t.verticalHeader()->hide();
        t.horizontalHeader()->setMinimumSectionSize(1);
        t.verticalHeader()->setMinimumSectionSize(1);
        t.setShowGrid(false);
        t.setSelectionMode(QAbstractItemView::NoSelection);
        t.setFocusPolicy(Qt::NoFocus);
        t.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int c = 0; c < sutun; ++c)
            t.setColumnWidth(c, GEN);
        for (int s = 0; s < satir; ++s)
            t.setRowHeight(s, YUK);
        t.setItemDelegate(hucre::cizici_yapici()(&t));
        t.resize(sutun * GEN + 20, satir * YUK + 20);
    }
    QTableWidgetItem* oge(int s, int c, const QString& metin)
    {
        auto* o = new QTableWidgetItem(metin);
        t.setItem(s, c, o);
        return o;
    }
    QRect hucre(int s, int c) const { return t.visualRect(t.model()->index(s, c)); }
    QImage resim()
    {
        t.show();
        if (!QTest::qWaitForWindowExposed(&t))
            return {};
        return t.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QTableWidget t;
};

// Ink height of a text drawn with a font on white: what the same text must measure in a cell.
int murekkep_boyu(const QFont& f, const QString& metin)
{
    QImage r(GEN, 3 * YUK, QImage::Format_RGB32);
    r.fill(Qt::white);
    {
        QPainter p(&r);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r.rect(), Qt::AlignCenter, metin);
    }
    return murekkep(r, r.rect(), BEYAZ).kutu.height();
}

} // namespace

class HucreTesti : public QObject
{
    Q_OBJECT

private slots:
    // The legends and the question window list the statuses in this order.
    void tablo_sirasi_ve_degerleri()
    {
        QStringList kodlar;
        for (const auto& [kod, s] : hucre::HUCRE)
            kodlar << kod;
        QCOMPARE(kodlar, (QStringList{"geldi", "yarim", "mesai", "gelmedi"}));
        static const QRegularExpression renk(QStringLiteral("^#[0-9A-F]{6}$"));
        for (const auto& [kod, s] : hucre::HUCRE) {
            QVERIFY2(renk.match(s.renk).hasMatch(), qPrintable(kod));
            QVERIFY2(renk.match(s.zemin).hasMatch(), qPrintable(kod));
        }
        for (const QString& r : {hucre::GRI, hucre::TATIL_ZEMIN, hucre::CIZGI})
            QVERIFY(renk.match(r).hasMatch());
    }

    void stil_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QString>("zemin");
        const QString bos;
        // clang-format off
        QTest::newRow("geldi") << "geldi" << true << "✓" << tema::YESIL << tema::YESIL_ACIK;
        QTest::newRow("yarim") << "yarim" << true << "½" << "#B45309" << "#FEF3C7";
        QTest::newRow("mesai simgesiz") << "mesai" << true << bos << "#1D4ED8" << "#DBEAFE";
        QTest::newRow("gelmedi") << "gelmedi" << true << "✗" << tema::KIRMIZI << tema::KIRMIZI_ACIK;
        QTest::newRow("bos") << bos << false << bos << bos << bos;
        QTest::newRow("buyuk harf") << "Geldi" << false << bos << bos << bos;
        QTest::newRow("gorunen ad") << "yarım" << false << bos << bos << bos;
        // clang-format on
    }
    void stil()
    {
        QFETCH(QString, durum);
        QFETCH(bool, var);
        const hucre::HucreStili* s = hucre::stil(hucre::HUCRE, durum);
        QCOMPARE(s != nullptr, var);
        if (!var)
            return;
        QFETCH(QString, yazi);
        QFETCH(QString, renk);
        QFETCH(QString, zemin);
        QCOMPARE(s->yazi, yazi);
        QCOMPARE(s->renk, renk);
        QCOMPARE(s->zemin, zemin);
        // The entry itself, not a copy: the sheets hold on to it.
        QVERIFY(s >= &hucre::HUCRE.front().second && s <= &hucre::HUCRE.back().second);
    }

    void yapici_tablonun_cocugu()
    {
        QPointer<QStyledItemDelegate> c;
        {
            QTableWidget t;
            c = hucre::cizici_yapici()(&t);
            QVERIFY(qobject_cast<hucre::HucreCizici*>(c.data()));
            QCOMPARE(c->parent(), &t);
            QVERIFY(hucre::cizici_yapici()(&t) != c.data()); // one new instance per call
        }
        QVERIFY(c.isNull());
    }

    // One cell (the middle of 3 × 3), every rule of the painting checked on its pixels.
    void cizim_data()
    {
        QTest::addColumn<bool>("oge");      // an item at all
        QTest::addColumn<QString>("zemin"); // background, empty: none
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");     // foreground, empty: none
        QTest::addColumn<int>("hiza");         // -1: none
        QTest::addColumn<bool>("ham");         // roles as QColor and int instead of QBrush and Qt::Alignment
        QTest::addColumn<QString>("dolgu");    // expected inside the grid lines
        QTest::addColumn<QString>("murekkep"); // expected text colour, empty: no ink
        QTest::addColumn<QString>("yer");      // where the ink sits across the cell

        const int sag = Qt::AlignRight | Qt::AlignVCenter;
        const int sol = Qt::AlignLeft | Qt::AlignVCenter;
        const int yok = -1;
        const QString bos, sekiz = QStringLiteral("88"), beyaz = QStringLiteral("#FFFFFF");
        const QString orta = QStringLiteral("orta"), sagda = QStringLiteral("sag"), solda = QStringLiteral("sol");
        const QString mavi = QStringLiteral("#1D4ED8");
        // clang-format off
        QTest::newRow("zemin yok: dolgu yok, cizgi ve yazi var")
            << true << bos << sekiz << bos << yok << false << beyaz << tema::YAZI << orta;
        QTest::newRow("oge yok: yalniz cizgiler")
            << false << bos << bos << bos << yok << false << beyaz << bos << bos;
        QTest::newRow("bos metin: zemin ve cizgiler")
            << true << hucre::GRI << bos << tema::KIRMIZI << sag << false << hucre::GRI << bos << bos;
        QTest::newRow("zeminsiz bos metin")
            << true << bos << bos << bos << yok << false << beyaz << bos << bos;
        QTest::newRow("renksiz yazi varsayilan renkte")
            << true << hucre::TATIL_ZEMIN << sekiz << bos << yok << false << hucre::TATIL_ZEMIN << tema::YAZI << orta;
        QTest::newRow("renkli yazi")
            << true << hucre::GRI << sekiz << mavi << yok << false << hucre::GRI << mavi << orta;
        QTest::newRow("saga hizali")
            << true << hucre::GRI << sekiz << bos << sag << false << hucre::GRI << tema::YAZI << sagda;
        QTest::newRow("sola hizali")
            << true << hucre::GRI << sekiz << bos << sol << false << hucre::GRI << tema::YAZI << solda;
        QTest::newRow("yalniz AlignRight: ustte")
            << true << bos << sekiz << bos << int(Qt::AlignRight) << false << beyaz << tema::YAZI << "sag ust";
        QTest::newRow("yalniz AlignHCenter: ustte ortada")
            << true << bos << sekiz << bos << int(Qt::AlignHCenter) << false << beyaz << tema::YAZI << "orta ust";
        QTest::newRow("ham roller saga")
            << true << tema::YESIL_ACIK << sekiz << tema::YESIL << sag << true << tema::YESIL_ACIK << tema::YESIL << sagda;
        QTest::newRow("ham roller ortada")
            << true << tema::KIRMIZI_ACIK << sekiz << tema::KIRMIZI << yok << true << tema::KIRMIZI_ACIK << tema::KIRMIZI
            << orta;
        // clang-format on
    }
    void cizim()
    {
        QFETCH(bool, oge);
        QFETCH(QString, zemin);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        QFETCH(int, hiza);
        QFETCH(bool, ham);
        QFETCH(QString, dolgu);
        QFETCH(QString, murekkep);
        QFETCH(QString, yer);

        Cizelge c(3, 3);
        if (oge) {
            QTableWidgetItem* o = c.oge(1, 1, metin);
            o->setFont(kalin(20)); // solid strokes: their middle is the text colour itself
            if (!zemin.isEmpty())
                ham ? o->setData(Qt::BackgroundRole, QColor(zemin)) : o->setBackground(QColor(zemin));
            if (!renk.isEmpty())
                ham ? o->setData(Qt::ForegroundRole, QColor(renk)) : o->setForeground(QColor(renk));
            if (hiza >= 0)
                ham ? o->setData(Qt::TextAlignmentRole, hiza) : o->setTextAlignment(Qt::Alignment::fromInt(hiza));
        }
        const QImage r = c.resim();
        QVERIFY(!r.isNull());
        test::resim_kaydet(r, QStringLiteral("hucre"));
        const QRect R = c.hucre(1, 1);
        QCOMPARE(R.size(), QSize(GEN, YUK));

        // Grid lines on the last pixel row and column only.
        for (int x = R.left(); x <= R.right(); ++x)
            QCOMPARE(ad(r.pixel(x, R.bottom())), hucre::CIZGI);
        for (int y = R.top(); y <= R.bottom(); ++y)
            QCOMPARE(ad(r.pixel(R.right(), y)), hucre::CIZGI);
        // The first row and column are never filled: the view shows through.
        for (int x = R.left(); x < R.right(); ++x)
            QCOMPARE(ad(r.pixel(x, R.top())), ad(BEYAZ));
        for (int y = R.top(); y < R.bottom(); ++y)
            QCOMPARE(ad(r.pixel(R.left(), y)), ad(BEYAZ));

        const QRect ic = R.adjusted(1, 1, -1, -1);
        for (const QPoint k : {ic.topLeft(), ic.topRight(), ic.bottomLeft(), ic.bottomRight()})
            QCOMPARE(ad(r.pixel(k)), dolgu);
        const Murekkep m = ::murekkep(r, ic, rgb(dolgu));
        if (murekkep.isEmpty()) {
            QVERIFY2(m.kutu.isNull(), "mürekkep olmamalı");
            return;
        }
        QVERIFY2(!m.kutu.isNull(), "mürekkep yok");
        QVERIFY2(yakin(m.en, rgb(murekkep), 24), qPrintable(ad(m.en)));

        // Text area: 2 px in on the left, 6 px on the right when right-aligned, else 2 px.
        const int sol_kenar = R.left() + 2;
        const int sag_kenar = R.right() - (yer.startsWith(u"sag") ? 6 : 2);
        QVERIFY2(m.kutu.left() >= sol_kenar && m.kutu.right() <= sag_kenar, qPrintable(QString::number(m.kutu.left())));
        const QString yatay = yer.section(u' ', 0, 0);
        if (yatay == u"sol")
            QVERIFY2(m.kutu.left() - sol_kenar <= 2, qPrintable(QString::number(m.kutu.left() - R.left())));
        else if (yatay == u"sag")
            QVERIFY2(sag_kenar - m.kutu.right() <= 2, qPrintable(QString::number(R.right() - m.kutu.right())));
        else
            QVERIFY2(qAbs(m.kutu.left() + m.kutu.right() - (R.left() + R.right())) <= 3,
                     qPrintable(QStringLiteral("%1..%2").arg(m.kutu.left()).arg(m.kutu.right())));
        if (yer.endsWith(u"ust"))
            QVERIFY2(m.kutu.top() - R.top() <= 8, qPrintable(QString::number(m.kutu.top() - R.top())));
        else
            QVERIFY2(qAbs(m.kutu.top() + m.kutu.bottom() - (R.top() + R.bottom())) <= 4,
                     qPrintable(QStringLiteral("%1..%2").arg(m.kutu.top()).arg(m.kutu.bottom())));
    }

    // Filled neighbours, across and down: each cell's grid line, then the next
    // cell's unfilled first column or row.
    void dolu_komsular()
    {
        Cizelge c(4, 4);
        const QString renkler[2][2] = {{tema::YESIL_ACIK, hucre::GRI}, {hucre::TATIL_ZEMIN, tema::KIRMIZI_ACIK}};
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 2; ++k)
                c.oge(1 + s, 1 + k, QString())->setBackground(QColor(renkler[s][k]));
        const QImage r = c.resim();
        QVERIFY(!r.isNull());
        test::resim_kaydet(r, QStringLiteral("komsular"));

        const QRect a = c.hucre(1, 1), b = c.hucre(1, 2), d = c.hucre(2, 1);
        const int y = a.center().y();
        QCOMPARE(b.left(), a.right() + 1);
        QCOMPARE((QStringList{ad(r.pixel(a.right() - 1, y)), ad(r.pixel(a.right(), y)), ad(r.pixel(b.left(), y)),
                              ad(r.pixel(b.left() + 1, y))}),
                 (QStringList{tema::YESIL_ACIK, hucre::CIZGI, ad(BEYAZ), hucre::GRI}));
        const int x = a.center().x();
        QCOMPARE(d.top(), a.bottom() + 1);
        QCOMPARE((QStringList{ad(r.pixel(x, a.bottom() - 1)), ad(r.pixel(x, a.bottom())), ad(r.pixel(x, d.top())),
                              ad(r.pixel(x, d.top() + 1))}),
                 (QStringList{tema::YESIL_ACIK, hucre::CIZGI, ad(BEYAZ), hucre::TATIL_ZEMIN}));
        // Where four cells meet: the lines of the upper-left cell, the white corner of the lower-right.
        const QRect e = c.hucre(2, 2);
        QCOMPARE(ad(r.pixel(e.topLeft())), ad(BEYAZ));
        QCOMPARE(ad(r.pixel(e.topLeft() + QPoint(1, 1))), tema::KIRMIZI_ACIK);
        QCOMPARE(ad(r.pixel(a.bottomRight())), hucre::CIZGI);
    }

    // A text without a font is drawn in the view's font; a cell's pen and font end with it.
    void yazi_tipi_hucrede_kalir()
    {
        Cizelge c(3, 4);
        QTableWidgetItem* buyuk = c.oge(1, 1, QStringLiteral("H"));
        buyuk->setFont(kalin(28));
        buyuk->setForeground(QColor(tema::KIRMIZI));
        c.oge(1, 2, QStringLiteral("H")); // painted right after the big red one
        const QImage r = c.resim();
        QVERIFY(!r.isNull());
        test::resim_kaydet(r, QStringLiteral("yazi_tipi"));

        const Murekkep a = murekkep(r, c.hucre(1, 1).adjusted(1, 1, -1, -1), BEYAZ);
        const Murekkep b = murekkep(r, c.hucre(1, 2).adjusted(1, 1, -1, -1), BEYAZ);
        QVERIFY(!a.kutu.isNull() && !b.kutu.isNull());
        const int boy_buyuk = murekkep_boyu(kalin(28), QStringLiteral("H"));
        const int boy_gorunum = murekkep_boyu(c.t.viewport()->font(), QStringLiteral("H"));
        QVERIFY(boy_buyuk > boy_gorunum + 4);
        QVERIFY2(qAbs(a.kutu.height() - boy_buyuk) <= 1, qPrintable(QString::number(a.kutu.height())));
        QVERIFY2(qAbs(b.kutu.height() - boy_gorunum) <= 1, qPrintable(QString::number(b.kutu.height())));
        // No red left in the second cell's text: it is the default, bluish dark grey.
        for (const QRgb p : b.hepsi)
            QVERIFY2(qRed(p) <= qBlue(p) + 6, qPrintable(ad(p)));
    }

    // Called directly: the selection, focus, hover, icon and check box of the
    // option and the item draw nothing, nothing lands outside the cell, and the
    // painter is handed back as it came.
    void yalniz_kendi_cizimi()
    {
        QStandardItemModel model(1, 1);
        auto* o = new QStandardItem(QStringLiteral("88"));
        o->setBackground(QColor(hucre::GRI));
        o->setForeground(QColor(tema::YESIL));
        o->setFont(kalin(18));
        o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPixmap simge(16, 16);
        simge.fill(Qt::red);
        o->setIcon(QIcon(simge));
        o->setCheckable(true);
        o->setCheckState(Qt::Checked);
        model.setItem(0, 0, o);

        const QRgb MOR = qRgb(255, 0, 255);
        QStyleOptionViewItem sec;
        sec.rect = QRect(10, 6, GEN, YUK);
        sec.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver |
                    QStyle::State_Active;
        sec.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                       QStyleOptionViewItem::HasCheckIndicator;
        sec.font = kalin(30);

        // A second cell with text only: no fill, the colour beneath stays.
        QStandardItemModel yalin(1, 1);
        yalin.setItem(0, 0, new QStandardItem(QStringLiteral("88")));
        QStyleOptionViewItem sec2 = sec;
        sec2.rect = QRect(10, 6 + YUK + 4, GEN, YUK);
        QImage r(90, 2 * YUK + 20, QImage::Format_RGB32);
        r.fill(MOR);

        hucre::HucreCizici cizici(nullptr);
        {
            QPainter p(&r);
            const QPen kalem(QColor(Qt::blue), 3, Qt::DashLine);
            const QFont yazi_tipi(QStringLiteral("DejaVu Serif"), 7);
            p.setPen(kalem);
            p.setBrush(Qt::green);
            p.setFont(yazi_tipi);
            cizici.paint(&p, sec, model.index(0, 0));
            QCOMPARE(p.pen(), kalem);
            QCOMPARE(p.brush(), QBrush(Qt::green));
            QCOMPARE(p.font(), yazi_tipi);
            cizici.paint(&p, sec2, yalin.index(0, 0));
        }
        test::resim_kaydet(r, QStringLiteral("dogrudan"));

        const QRect R = sec.rect;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if ((!R.contains(x, y) && !sec2.rect.contains(x, y)) || (x == R.left() && y < R.bottom()) ||
                    (y == R.top() && x < R.right()))
                    QVERIFY2(r.pixel(x, y) == MOR, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QCOMPARE(ad(r.pixel(R.bottomLeft())), hucre::CIZGI);
        QCOMPARE(ad(r.pixel(R.topRight())), hucre::CIZGI);
        // Left half: where the base class would put the check box and the icon.
        const QRect ic = R.adjusted(1, 1, -1, -1);
        const Murekkep sol = murekkep(r, QRect(ic.left(), ic.top(), ic.width() / 2, ic.height()), rgb(hucre::GRI));
        QVERIFY2(sol.kutu.isNull(), "sol yarıda çizim var");
        const Murekkep m = murekkep(r, ic, rgb(hucre::GRI));
        QVERIFY(!m.kutu.isNull());
        QVERIFY2(yakin(m.en, rgb(tema::YESIL), 24), qPrintable(ad(m.en)));
        const Murekkep m2 = murekkep(r, sec2.rect.adjusted(1, 1, -1, -1), MOR);
        QVERIFY(!m2.kutu.isNull());
        QVERIFY2(yakin(m2.en, rgb(tema::YAZI), 40), qPrintable(ad(m2.en)));
        QCOMPARE(ad(r.pixel(sec2.rect.topLeft() + QPoint(1, 1))), ad(MOR));
        QCOMPARE(ad(r.pixel(sec2.rect.bottomRight() - QPoint(1, 1))), ad(MOR));
        // The item's 18 px font, not the option's 30 px one.
        QVERIFY2(qAbs(m.kutu.height() - murekkep_boyu(kalin(18), QStringLiteral("88"))) <= 1,
                 qPrintable(QString::number(m.kutu.height())));
    }

    // A text a little wider than its cell is drawn smaller and fits whole
    // (the overtime of a narrow day column).
    void dar_sutun()
    {
        QStandardItemModel model(1, 1);
        auto* o = new QStandardItem(QStringLiteral("+1½"));
        o->setFont(kalin(14));
        model.setItem(0, 0, o);
        QStyleOptionViewItem sec;
        const int sigan = QFontMetrics(kalin(14)).horizontalAdvance(QStringLiteral("+1½"));
        sec.rect = QRect(80, 20, sigan * 4 / 5 + 4, YUK);
        const QRgb MOR = qRgb(255, 0, 255);
        QImage r(200, YUK + 40, QImage::Format_RGB32);
        r.fill(MOR);
        {
            QPainter p(&r);
            hucre::HucreCizici(nullptr).paint(&p, sec, model.index(0, 0));
        }
        QRect kutu;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (r.pixel(x, y) != MOR && ad(r.pixel(x, y)) != hucre::CIZGI)
                    kutu |= QRect(x, y, 1, 1);
        const QRect alan = sec.rect.adjusted(2, 0, -2, 0);
        // Whole: the ink keeps clear of both edges of the text area.
        QVERIFY2(kutu.left() > alan.left() && kutu.right() < alan.right(), qPrintable(QStringLiteral("%1..%2 in %3..%4")
                                                                                          .arg(kutu.left())
                                                                                          .arg(kutu.right())
                                                                                          .arg(alan.left())
                                                                                          .arg(alan.right())));
        QVERIFY(kutu.height() < murekkep_boyu(kalin(14), QStringLiteral("+1½")));
        test::resim_kaydet(r, QStringLiteral("dar"));
    }

    // A text far wider than its cell stays on one line and is cut at the text
    // area, not shortened with "…".
    void sigmayan_metin_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("bosluklu: kaydirilmaz") << "88 88 88";
        QTest::newRow("bosluksuz: kisaltilmaz") << "8888888888";
    }
    void sigmayan_metin()
    {
        QFETCH(QString, metin);
        QStandardItemModel model(1, 1);
        auto* o = new QStandardItem(metin);
        o->setFont(kalin(20));
        model.setItem(0, 0, o);
        QStyleOptionViewItem sec;
        sec.rect = QRect(80, 20, 40, YUK);
        const QRgb MOR = qRgb(255, 0, 255);
        QImage r(200, YUK + 40, QImage::Format_RGB32);
        r.fill(MOR);
        {
            QPainter p(&r);
            hucre::HucreCizici(nullptr).paint(&p, sec, model.index(0, 0));
        }
        // The grid line pixels the text does not cover are no ink.
        QRect kutu;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (r.pixel(x, y) != MOR && ad(r.pixel(x, y)) != hucre::CIZGI)
                    kutu |= QRect(x, y, 1, 1);
        QVERIFY(!kutu.isNull());
        // Drawn at the smallest size a text is shrunk to: 60 % of its own.
        QVERIFY2(qAbs(kutu.height() - murekkep_boyu(kalin(12), QStringLiteral("88"))) <= 1,
                 qPrintable(QString::number(kutu.height())));
        const QRect alan = sec.rect.adjusted(2, 0, -2, 0);
        QVERIFY2(alan.contains(kutu), qPrintable(QStringLiteral("%1..%2").arg(kutu.left()).arg(kutu.right())));
        if (!metin.contains(u' '))
            QVERIFY2(kutu.left() <= alan.left() + 1 && kutu.right() >= alan.right() - 1,
                     qPrintable(QStringLiteral("%1..%2").arg(kutu.left()).arg(kutu.right())));
    }

    // The four statuses as the sheets show them, beside the two backgrounds of
    // days without an answer; the picture is the one to look at.
    void durumlar_gorunumu()
    {
        Cizelge c(3, 6);
        int k = 0;
        for (const auto& [kod, s] : hucre::HUCRE) {
            QTableWidgetItem* o = c.oge(1, k++, kod == u"mesai" ? QStringLiteral("+2") : s.yazi);
            o->setBackground(QColor(s.zemin));
            o->setForeground(QColor(s.renk));
            o->setFont(kalin(18));
            o->setToolTip(kod);
        }
        c.oge(1, 4, QString())->setBackground(QColor(hucre::GRI));
        c.oge(1, 5, QString())->setBackground(QColor(hucre::TATIL_ZEMIN));
        const QImage r = c.resim();
        QVERIFY(!r.isNull());
        test::resim_kaydet(r, QStringLiteral("durumlar"));

        k = 0;
        for (const auto& [kod, s] : hucre::HUCRE) {
            const QRect ic = c.hucre(1, k++).adjusted(1, 1, -1, -1);
            QCOMPARE(ad(r.pixel(ic.topLeft())), s.zemin);
            const Murekkep m = murekkep(r, ic, rgb(s.zemin));
            QVERIFY2(!m.kutu.isNull(), qPrintable(kod));
            QVERIFY2(yakin(m.en, rgb(s.renk), 30), qPrintable(kod + u' ' + ad(m.en)));
        }
        for (const auto& [sutun, renk] : {std::pair{4, hucre::GRI}, std::pair{5, hucre::TATIL_ZEMIN}}) {
            const QRect ic = c.hucre(1, sutun).adjusted(1, 1, -1, -1);
            QVERIFY(murekkep(r, ic, rgb(renk)).kutu.isNull());
        }
    }
};

ZELVORANT_PENCERE_TESTI(HucreTesti)
#include "hucre_testi.moc"
