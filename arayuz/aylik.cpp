// The monthly sheet: month bar, legend, the table of days and totals, clicks.
#include "arayuz/aylik.h"

#include "arayuz/formlar/gun_menusu.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "cekirdek/hesap.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

namespace aylik {

namespace {

// The application sheet gives every header section one text colour and
// overrides an item's own. A section whose item has a text colour is drawn
// here: the style draws the section without its label, then the label as it
// would draw it, repainted in the item's colour (its shape, font and place
// stay the style's).
// The name column. The style sheet's drawing clips a header text instead of
// ending it in "…", so a name longer than the column is cut here; the header
// itself gets the sections' font, which the cut is measured in.
class AdBasligi : public QHeaderView
{
public:
    explicit AdBasligi(QWidget* ust) : QHeaderView(Qt::Vertical, ust)
    {
        // Set on the header itself so that fontMetrics in paintSection measures with the font the
        // text is drawn in.
        setStyleSheet(QStringLiteral("QHeaderView { ") + tema::BASLIK_YAZI + QStringLiteral(" }"));
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int i) const override
    {
        // initStyleOption starts from the whole header's rectangle and initStyleOptionForIndex
        // adds the section's own text and state. The rectangle is therefore replaced by r before
        // the style is asked about the label's place.
        QStyleOptionHeaderV2 o;
        initStyleOption(&o);
        initStyleOptionForIndex(&o, i);
        o.rect = r;
        // The width is the label's, not the section's: the style's padding takes its share, and a
        // text cut to r.width() could still be clipped.
        const int yer = style()->subElementRect(QStyle::SE_HeaderLabel, &o, this).width();
        o.text = fontMetrics().elidedText(o.text, Qt::ElideRight, yer);
        p->save();
        style()->drawControl(QStyle::CE_Header, &o, p, this);
        p->restore();
    }
};

// Used for the day headers. doldur gives holidays a text colour, and that colour alone sends a
// section down the longer path below; the other sections are left to Qt.
class RenkliBaslik : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* p, const QRect& r, int i) const override
    {
        const QVariant renk = model() ? model()->headerData(i, orientation(), Qt::ForegroundRole) : QVariant();
        if (!renk.isValid() || !r.isValid()) {
            QHeaderView::paintSection(p, r, i);
            return;
        }
        QStyleOptionHeaderV2 o;
        initStyleOption(&o);
        initStyleOptionForIndex(&o, i);
        o.rect = r;

        // A copy without text and icon gives the section's background and borders. The full option
        // o is kept, since the label is drawn from it afterwards.
        QStyleOptionHeaderV2 bos = o;
        bos.text.clear();
        bos.icon = QIcon();
        // The style may leave the painter clipped to nothing after a section.
        p->save();
        style()->drawControl(QStyle::CE_Header, &bos, p, this);
        p->restore();

        // The label is painted into an image of device pixels so it stays sharp on scaled screens:
        // a 30 by 40 section at ratio 1.5 needs 45 by 60 pixels. With the ratio set on the image,
        // the drawing below still uses logical units.
        const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        QImage yazi((QSizeF(r.size()) * oran).toSize(), QImage::Format_ARGB32_Premultiplied);
        yazi.setDevicePixelRatio(oran);
        yazi.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is drawn; an image should not be
            // read while a painter is still active on it.
            QPainter yp(&yazi);
            yp.setFont(p->font());
            // The option's rectangles are in header coordinates. The shift brings the section's
            // top left corner to the image's origin.
            yp.translate(-r.topLeft());
            QStyleOptionHeaderV2 etiket = o;
            etiket.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &o, this);
            style()->drawControl(QStyle::CE_HeaderLabel, &etiket, &yp, this);
            // SourceIn keeps the alpha already in the image and replaces the colour, so the fill
            // recolours the letters with their smooth edges and leaves the rest transparent. Done
            // straight on p, it would colour the whole section, whose background is already
            // painted.
            yp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            yp.fillRect(r, renk.value<QBrush>());
        }
        p->drawImage(r.topLeft(), yazi);
    }
};

// Updates back on however the fill ends.
struct GuncellemeKapali
{
    QWidget* w;
    // The earlier state is put back instead of plain true, so a table whose updates were already
    // off stays that way.
    bool onceki;
    explicit GuncellemeKapali(QWidget* w_) : w(w_), onceki(w_->updatesEnabled()) { w->setUpdatesEnabled(false); }
    ~GuncellemeKapali() { w->setUpdatesEnabled(onceki); }
};

// What every day cell of one fill shares: the days' texts, the looks, the
// names. The cells keep it alive for as long as they live.
struct AyOrtak
{
    struct Gun
    {
        // Kept as text because the employment dates it is compared with in doldur are texts too.
        QString iso;
        QString uzun; // the long date, with " — " and the holiday when there is one
        bool tatil = false;
        bool ileri = false; // after today
    };
    struct Gorunus
    {
        QString durum;
        QString yazi;
        QBrush renk;
        QBrush zemin;
        QString ad; // display name of the status
        // When set, the cell shows its own overtime text instead of yazi, which is shared by all
        // cells of the look.
        bool mesai = false;
    };
    std::vector<Gun> gunler; // by day of the month, [0] unused
    std::vector<Gorunus> gorunus;
    std::vector<QString> adlar; // by row
    QFont kalin;
    QBrush gri;
    QBrush tatil;

    // A linear search over the few looks. An unknown status gives -1, and such a cell is drawn as
    // if it had no record.
    int bul(const QString& durum) const
    {
        for (size_t i = 0; i < gorunus.size(); ++i)
            if (gorunus[i].durum == durum)
                return int(i);
        return -1;
    }
};

// A day cell. A month has thousands of them: each keeps only its place and
// its record, and answers text, colours, font, alignment and tooltip from the
// fill's shared values when asked (values set on the item itself come first).
class GunHucresi : public QTableWidgetItem
{
public:
    // Counts only for a cell without a look; with one, data() answers the background from the look
    // and does not get to this value.
    enum class Zemin : quint8 { Yok, Gri, Tatil };

    // satir and gun index the shared adlar and gunler without a check, so they must lie in the
    // range of the fill that made ortak: rows from 0, days from 1.
    GunHucresi(std::shared_ptr<const AyOrtak> ortak, int satir, int gun)
        : QTableWidgetItem(UserType), m_ortak(std::move(ortak)), m_satir(satir), m_gun(gun)
    {
    }

    int gorunus = -1; // the record's look; -1 without a record
    Zemin zemin = Zemin::Yok;
    qint64 mesai_dk = 0;
    qint64 hak = 0;
    QString yazi; // the overtime text, in place of the look's symbol

    // The base class is asked first, which lets setData or setForeground on a single cell win.
    // Roles that nobody answers return an invalid value, and the view then uses its default.
    QVariant data(int rol) const override
    {
        QVariant d = QTableWidgetItem::data(rol);
        if (d.isValid())
            return d;
        const AyOrtak::Gorunus* g = gorunus >= 0 ? &m_ortak->gorunus[size_t(gorunus)] : nullptr;
        switch (rol) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (g)
                return g->mesai ? yazi : g->yazi;
            break;
        case Qt::ForegroundRole:
            if (g)
                return g->renk;
            break;
        case Qt::BackgroundRole:
            if (g)
                return g->zemin;
            if (zemin == Zemin::Gri)
                return m_ortak->gri;
            if (zemin == Zemin::Tatil)
                return m_ortak->tatil;
            break;
        case Qt::FontRole:
            if (g)
                return m_ortak->kalin;
            break;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        // Built when the view asks for it, not during the fill. First comes the name and the long
        // date; a recorded day adds a second line with the status, the duration if it is overtime,
        // and the earnings.
        case Qt::ToolTipRole: {
            QString ipucu =
                m_ortak->adlar[size_t(m_satir)] + QStringLiteral(" — ") + m_ortak->gunler[size_t(m_gun)].uzun;
            if (g) {
                ipucu += u'\n' + g->ad;
                if (g->mesai)
                    ipucu += u' ' + H::sure_yazi(mesai_dk);
                ipucu += QStringLiteral(" · hak ediş ") + H::bicim(hak);
            }
            return sade::ipucu(ipucu); // a name is never markup
        }
        default:
            break;
        }
        return d;
    }

private:
    std::shared_ptr<const AyOrtak> m_ortak;
    int m_satir;
    int m_gun;
};

} // namespace

// Short text for a narrow day cell. 120 minutes give "+2", 150 give "+2½" and 30 give "+½", the
// zero being dropped. Other values get one decimal: 100 minutes are 1.666… hours, so "+1,7", and
// 75 are exactly 1.25, so "+1,2".
QString kisa_saat(qint64 dk)
{
    const qint64 h = H::taban_bol(dk, 60);
    const qint64 m = dk - h * 60;
    if (m == 0)
        return u'+' + QString::number(h);
    if (m == 30)
        return u'+' + (h ? QString::number(h) : QString()) + u'½';
    // One decimal of the exact double, ties to even, whatever the locale.
    char buf[64];
    const auto son = std::to_chars(buf, buf + sizeof buf, double(dk) / 60.0, std::chars_format::fixed, 1).ptr;
    QString s = QString::fromLatin1(buf, son - buf);
    s.replace(u'.', u',');
    return u'+' + s;
}

// ay runs from 1 to 12. For December 2024, 12 / 12 adds a year and 12 % 12 + 1 gives January, so
// the day before 1 January 2025 yields 31. February 2024 goes through 1 March and yields 29.
int gun_sayisi(int yil, int ay)
{
    // The day before the first of the next month.
    return QDate(yil + ay / 12, ay % 12 + 1, 1).addDays(-1).day();
}

// Sets the current month, builds the bar, the legend, the table and the footer, and fills them
// last, since doldur writes to baslik, tablo and alt and reads yil and ay.
AylikGorunum::AylikGorunum(veri::Veri& v_, hucre::HucreTablosu hucre_renk, QString gri, QString tatil_zemin,
                           const hucre::CiziciYapici& cizici, QWidget* ust)
    : QWidget(ust), v(v_), HUCRE(std::move(hucre_renk)), GRI(std::move(gri)), TATIL(std::move(tatil_zemin))
{
    const QDate bugun = veri::su_an().date();
    yil = bugun.year();
    ay = bugun.month();

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 10, 0, 0);
    dikey->setSpacing(8);

    auto* bar = new QHBoxLayout;
    auto* onceki = new QPushButton(QStringLiteral("◀"));
    onceki->setFixedWidth(40);
    onceki->setToolTip(QStringLiteral("Önceki ay"));
    connect(onceki, &QPushButton::clicked, this, [this] { kaydir(-1); });
    bar->addWidget(onceki);

    baslik = new QLabel;
    QFont bf(tema::FONT_AILE, 13);
    bf.setBold(true);
    baslik->setFont(bf);
    baslik->setMinimumWidth(150);
    baslik->setAlignment(Qt::AlignCenter);
    bar->addWidget(baslik);

    auto* sonraki = new QPushButton(QStringLiteral("▶"));
    sonraki->setFixedWidth(40);
    sonraki->setToolTip(QStringLiteral("Sonraki ay"));
    connect(sonraki, &QPushButton::clicked, this, [this] { kaydir(1); });
    bar->addWidget(sonraki);

    auto* bu = new QPushButton(QStringLiteral("Bu ay"));
    bu->setObjectName(tema::sinif::DUZ);
    connect(bu, &QPushButton::clicked, this, [this] { bu_ay(); });
    bar->addWidget(bu);
    bar->addSpacing(16);

    // The legend comes from the same HUCRE as the cells, so its colours cannot drift from theirs.
    // An entry without a symbol shows "+2", the text of a two hour overtime.
    for (const auto& [durum, s] : HUCRE) {
        auto* simge = new QLabel(u' ' + (s.yazi.isEmpty() ? QStringLiteral("+2") : s.yazi) + u' ');
        simge->setStyleSheet(QStringLiteral("background:") + s.zemin + QStringLiteral("; color:") + s.renk +
                             QStringLiteral("; border-radius:4px; font-weight:700;"));
        bar->addWidget(simge);
        bar->addWidget(new QLabel(H::DURUM_AD.value(durum)));
        bar->addSpacing(6);
    }
    bar->addStretch(1);
    auto* ipucu = new QLabel(QStringLiteral("Düzeltmek için güne tıklayın · kişinin sayfası için adına çift tıklayın"));
    ipucu->setObjectName(tema::sinif::ETIKET);
    bar->addWidget(ipucu);
    dikey->addLayout(bar);

    tablo = new QTableWidget;
    // Both headers are replaced before anything is set on them: the sizes, resize modes and the
    // double click connection below belong to the header object and would be lost with a later
    // exchange.
    tablo->setHorizontalHeader(new RenkliBaslik(Qt::Horizontal, tablo));
    tablo->setVerticalHeader(new AdBasligi(tablo));
    tablo->setItemDelegate(cizici(tablo));
    tablo->setShowGrid(false);
    // No editing, selection or focus: the sheet is worked by clicks, which go to _tik for a cell
    // and to _ad_tik for a name.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setFocusPolicy(Qt::NoFocus);
    tablo->setStyleSheet(BASLIK_QSS);
    tablo->verticalHeader()->setDefaultSectionSize(32);
    tablo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tablo->verticalHeader()->setMaximumWidth(AD_SUTUNU_EN_GENIS);
    // Lets the stretched day columns shrink to 26 pixels, so that more of the month fits in a
    // narrow window.
    tablo->horizontalHeader()->setMinimumSectionSize(26);
    connect(tablo, &QTableWidget::cellClicked, this, [this](int r, int c) { _tik(r, c); });
    connect(tablo->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int r) { _ad_tik(r); });
    dikey->addWidget(tablo, 1);

    alt = new QLabel;
    alt->setObjectName(tema::sinif::ETIKET);
    dikey->addWidget(alt);

    doldur();
}

int AylikGorunum::gun_sayisi() const
{
    // Qualified because the member of the same name hides the free function here.
    return aylik::gun_sayisi(yil, ay);
}

// Counts months from zero so that a step can cross years. January with n = -1 gives a = -1: one
// year back, and -1 + 12 + 1 = 12, December. This relies on taban_bol rounding down. December with
// n = 1 gives a = 12: one year on, and month 1.
void AylikGorunum::kaydir(int n)
{
    const qint64 a = qint64(ay) - 1 + n;
    yil += int(H::taban_bol(a, 12));
    ay = int(a - H::taban_bol(a, 12) * 12) + 1;
    doldur();
}

void AylikGorunum::bu_ay()
{
    // The clock is asked again, as the month may have changed since the window was built.
    const QDate bugun = veri::su_an().date();
    yil = bugun.year();
    ay = bugun.month();
    doldur();
}

// Rebuilds the whole sheet for yil and ay: it reads the month, prepares what the cells share, then
// sets the headers, one row per person and the bottom row. It also renews kisiler, whose order is
// the row order that both click handlers depend on.
void AylikGorunum::doldur()
{
    const int gs = gun_sayisi();
    const QDate bugun = veri::su_an().date();
    const QString ay_adi = H::AYLAR[ay - 1] + u' ' + QString::number(yil);
    baslik->setText(ay_adi);

    puantaj::AyCizelgesi c = puantaj::ay_cizelgesi(v, yil, ay);
    kisiler = std::move(c.kisiler);
    const int n = int(kisiler.size());

    auto ortak = std::make_shared<AyOrtak>();
    ortak->gunler.resize(size_t(gs) + 1);
    for (int g = 1; g <= gs; ++g) {
        const QDate t(yil, ay, g);
        AyOrtak::Gun& d = ortak->gunler[size_t(g)];
        d.iso = t.toString(Qt::ISODate);
        d.uzun = H::tarih_yazi(t);
        if (const auto tatil = H::tatil(t)) {
            d.tatil = true;
            d.uzun += QStringLiteral(" — ") + *tatil;
        }
        d.ileri = t > bugun;
    }
    // The looks follow HUCRE's order; a cell stores the position that bul finds. The colours
    // become brushes once per fill, not once per cell.
    for (const auto& [durum, st] : HUCRE)
        ortak->gorunus.push_back({durum, st.yazi, QBrush(QColor(st.renk)), QBrush(QColor(st.zemin)),
                                  H::DURUM_AD.value(durum), durum == u"mesai"});
    ortak->adlar.reserve(size_t(n));
    // Names go in by row, in the order of kisiler, and without the "(ayrıldı)" that the row header
    // may add.
    for (const auto& k : kisiler)
        ortak->adlar.push_back(k.ad);
    ortak->kalin = QFont(tema::FONT_AILE, 9);
    ortak->kalin.setWeight(QFont::Bold);
    ortak->gri = QBrush(QColor(GRI));
    ortak->tatil = QBrush(QColor(TATIL));
    const QBrush baslik_zemin{QColor(tema::BASLIK_ZEMIN)};
    const QBrush soluk{QColor(tema::SOLUK)};
    const QBrush turuncu{QColor(tema::TURUNCU)};
    constexpr Qt::Alignment SAG = Qt::AlignRight | Qt::AlignVCenter;

    const GuncellemeKapali kapali(tablo);
    // Sorting must stay off: a cell moved to another row would keep its stored row number and show
    // another person's name in its tooltip, and the clicks would no longer match kisiler.
    tablo->setSortingEnabled(false);
    // Deletes the old items, and with the last of them goes the previous fill's AyOrtak.
    tablo->clear();
    // Headers first, on a table without rows: each header item makes the
    // header lay its sections out again, which measures every row.
    tablo->setRowCount(0);
    // Day g sits in column g - 1 and the three totals follow. In a month of 31 days the days take
    // columns 0 to 30 and the totals 31 to 33.
    tablo->setColumnCount(gs + 3);

    for (int g = 1; g <= gs; ++g) {
        const AyOrtak::Gun& d = ortak->gunler[size_t(g)];
        auto* oge = new QTableWidgetItem(H::GUN_KISA[H::hafta_gunu(QDate(yil, ay, g))] + u'\n' + QString::number(g));
        oge->setToolTip(d.uzun);
        if (d.tatil)
            oge->setForeground(turuncu);
        tablo->setHorizontalHeaderItem(g - 1, oge);
    }
    tablo->setHorizontalHeaderItem(gs, new QTableWidgetItem(QStringLiteral("Gün")));
    tablo->setHorizontalHeaderItem(gs + 1, new QTableWidgetItem(QStringLiteral("Mesai")));
    tablo->setHorizontalHeaderItem(gs + 2, new QTableWidgetItem(QStringLiteral("Hak ediş")));
    QHeaderView* yatay = tablo->horizontalHeader();
    // A column's part changes with the month's length: column 30 is "Gün" in a month of 30 days
    // and a day in one of 31. Modes are therefore checked at every fill, but set only where they
    // differ.
    for (int i = 0; i < gs + 3; ++i) {
        const auto kip = i < gs ? QHeaderView::Stretch : QHeaderView::ResizeToContents;
        if (yatay->sectionResizeMode(i) != kip)
            yatay->setSectionResizeMode(i, kip);
    }
    // One row more than there are people, for the daily head count at the bottom.
    tablo->setRowCount(n + 1);

    const auto toplam_ogesi = [&](const QString& metin) {
        auto* oge = new QTableWidgetItem(metin);
        oge->setTextAlignment(SAG);
        oge->setFlags(Qt::ItemIsEnabled);
        return oge;
    };

    qint64 ay_hak = 0;
    double ay_gun = 0.0;
    for (int r = 0; r < n; ++r) {
        const personel::PersonelKaydi& k = kisiler[r];
        auto* ad = new QTableWidgetItem(k.aktif == 0 ? k.ad + QStringLiteral(" (ayrıldı)") : k.ad);
        // The full name is repeated here because AdBasligi may have cut it in the header.
        ad->setToolTip(sade::ipucu(k.ad + QStringLiteral(" — sayfasını açmak için çift tıklayın")));
        tablo->setVerticalHeaderItem(r, ad);

        // A missing leaving date and an empty one both mean that the person has not left.
        const bool cikisli = k.cikis && !k.cikis->isEmpty();
        // The records are ordered by person and then by day, so one search finds the person's
        // first record and the day loop walks on from there, without a search for every cell.
        auto kayit = c.hucre.lower_bound(puantaj::KisiGun{k.id, 1});
        for (int g = 1; g <= gs; ++g) {
            const AyOrtak::Gun& d = ortak->gunler[size_t(g)];
            auto* oge = new GunHucresi(ortak, r, g);
            // ISO dates compare as text in calendar order. Both ends belong to the employment:
            // with a start on 2024-03-05, the 4th is outside and the 5th is inside.
            const bool kadro_disi = d.iso < k.ise_giris || (cikisli && d.iso > *k.cikis);
            while (kayit != c.hucre.end() && kayit->first.first == k.id && kayit->first.second < g)
                ++kayit;
            // A record comes before the greys: a recorded day after today or outside the
            // employment still shows its status. The holiday colour comes last, for open days
            // without a record.
            if (kayit != c.hucre.end() && kayit->first == puantaj::KisiGun{k.id, g}) {
                const puantaj::GunKaydi& kay = kayit->second;
                oge->gorunus = ortak->bul(kay.durum);
                oge->hak = kay.hak;
                oge->mesai_dk = kay.mesai_dk;
                if (oge->gorunus >= 0 && ortak->gorunus[size_t(oge->gorunus)].mesai)
                    oge->yazi = kisa_saat(kay.mesai_dk);
            } else if (d.ileri || kadro_disi) {
                oge->zemin = GunHucresi::Zemin::Gri;
            } else if (d.tatil) {
                oge->zemin = GunHucresi::Zemin::Tatil;
            }
            // Goes by the date alone, so a recorded day in these ranges keeps its look but loses
            // its flags as well.
            if (d.ileri || kadro_disi)
                oge->setFlags(Qt::NoItemFlags);
            tablo->setItem(r, g - 1, oge);
        }

        const puantaj::KisiToplami top = c.toplam[k.id];
        ay_hak = H::topla(ay_hak, top.hak); // refused rather than wrapped
        ay_gun += top.gun;
        // Zero totals are left blank so that the figures that matter stand out.
        tablo->setItem(r, gs, toplam_ogesi(top.gun != 0.0 ? H::sayi(top.gun) : QString()));
        tablo->setItem(r, gs + 1, toplam_ogesi(top.mesai_dk != 0 ? H::sure_yazi(top.mesai_dk) : QString()));
        auto* hak = toplam_ogesi(top.hak != 0 ? H::bicim(top.hak) : QString());
        hak->setFont(ortak->kalin);
        tablo->setItem(r, gs + 2, hak);
    }

    tablo->setVerticalHeaderItem(n, new QTableWidgetItem(QStringLiteral("Gelen kişi")));
    for (int g = 1; g <= gs; ++g) {
        // An absent count leaves the cell empty, which keeps it apart from a day with a count of
        // zero.
        const auto gelen = c.gelen_sayisi(g);
        auto* oge = new QTableWidgetItem(gelen ? H::sayi(*gelen) : QString());
        oge->setTextAlignment(Qt::AlignCenter);
        oge->setForeground(soluk);
        oge->setBackground(baslik_zemin);
        oge->setFlags(Qt::ItemIsEnabled);
        tablo->setItem(n, g - 1, oge);
    }
    // In the order of the three total columns; the overtime column has no sum for the month and
    // stays blank.
    const QString toplamlar[] = {ay_gun != 0.0 ? H::sayi(ay_gun) : QString(), QString(),
                                 ay_hak != 0 ? H::bicim(ay_hak) : QString()};
    for (int i = 0; i < 3; ++i) {
        auto* oge = toplam_ogesi(toplamlar[i]);
        oge->setFont(ortak->kalin);
        oge->setBackground(baslik_zemin);
        tablo->setItem(n, gs + i, oge);
    }

    alt->setText(n ? QString::number(n) + QStringLiteral(" personel · ") + ay_adi +
                         QStringLiteral(" toplam hak ediş ") + H::bicim(ay_hak)
                   : QStringLiteral("Bu ay kadroda personel yok."));
}

void AylikGorunum::_tik(int r, int c)
{
    // No test of the cell's flags: a grey day still goes to the day menu, which
    // refuses it itself (silently after today, with a box outside the employment).
    if (r < 0 || c < 0 || r >= kisiler.size() || c >= gun_sayisi())
        return;
    const QDate gun(yil, ay, c + 1);
    // True means the day was changed. The person's id is read before doldur replaces kisiler, and
    // degisti, which may be unset, is called once the sheet shows the new state.
    if (formlar::gun_menusu(this, v, kisiler[r].id, gun)) {
        doldur();
        if (degisti)
            degisti();
    }
}

void AylikGorunum::_ad_tik(int r)
{
    // The head count row has the index kisiler.size() and belongs to nobody, so a double click on
    // it does nothing.
    if (r >= 0 && r < kisiler.size())
        emit kisi_ac(kisiler[r].id);
}

} // namespace aylik
