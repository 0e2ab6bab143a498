// The personnel tab: its layout, the list and card factories, the list's
// refresh and the switch between the person panel and the empty state.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/aylik.h"
#include "arayuz/hucre.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <charconv>

namespace ana {

// ---- factories ----

Kart::Kart(const QString& baslik, const QString& renk, QWidget* ust) : QFrame(ust)
{
    setObjectName(tema::sinif::KART_RENKLI);
    setStyleSheet(tema::kart_qss(renk));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->setSpacing(2);
    auto* b = new QLabel(baslik, this);
    b->setObjectName(tema::sinif::KART_BASLIK);
    lay->addWidget(b);
    // deger and alt are kept as members because _kartlar rewrites them for each person; the
    // caption is set once. The dash stands until the first fill.
    deger = new QLabel(QStringLiteral("—"), this);
    deger->setObjectName(tema::sinif::KART_DEGER);
    lay->addWidget(deger);
    // A long sub-line folds rather than widen the row of cards.
    alt = new sade::KatlananEtiket(QString(), 0, this);
    alt->setObjectName(tema::sinif::KART_ALT);
    lay->addWidget(alt);
}

void Kart::mousePressEvent(QMouseEvent* e)
{
    // A left press is accepted, so it does not travel on to the parent widget, and basildi goes
    // out on the press, not on the release. Other buttons keep the frame's own handling.
    if (e->button() == Qt::LeftButton) {
        e->accept();
        emit basildi();
        return;
    }
    QFrame::mousePressEvent(e);
}

// The card has no parent yet; the layout it is added to provides one.
Kart* _kart(const QString& baslik, const QString& renk)
{
    return new Kart(baslik, renk);
}

// genis is the index of the column that takes the spare width, while the others fit their
// contents. The table starts without rows, and at most one whole row can be selected, so a command
// on the chosen record has a single target.
QTableWidget* _tablo(const QStringList& basliklar, int genis)
{
    auto* t = new QTableWidget(0, int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    for (int i = 0; i < t->columnCount(); ++i)
        t->horizontalHeader()->setSectionResizeMode(i,
                                                    i == genis ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    return t;
}

// to_chars ignores the locale and writes a point, which is then turned into a comma: 12.34 gives
// 12,3 and -20 gives -20,0. The buffer is ample for the wage changes: a qint64 difference times
// 100, divided by 1, has at most 21 digits before the point.
QString bir_ondalik(double x)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 1);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    s.replace(u'.', u',');
    return s;
}

// ---- layout ----

namespace {

// The object name lets a style sheet single the button out; without sinif none is set. The button
// has no parent until a layout takes it.
QPushButton* dugme(const QString& yazi, const QString& sinif = {}, const QIcon& ikon = {})
{
    auto* b = new QPushButton(yazi);
    if (!sinif.isEmpty())
        b->setObjectName(sinif);
    if (!ikon.isNull())
        b->setIcon(ikon);
    return b;
}

QLabel* etiket(const QString& yazi)
{
    auto* l = new QLabel(yazi);
    l->setObjectName(tema::sinif::ETIKET);
    return l;
}

// A hint beside a row of buttons: it folds rather than widen the window.
QLabel* ipucu_etiketi(const QString& yazi)
{
    auto* l = new sade::KatlananEtiket(yazi);
    l->setObjectName(tema::sinif::ETIKET);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A sub-tab page: a vertical layout with 10 px above its content.
QVBoxLayout* sayfa_duzeni(QWidget* sayfa)
{
    auto* lay = new QVBoxLayout(sayfa);
    lay->setContentsMargins(0, 10, 0, 0);
    return lay;
}

} // namespace

// Only builds and connects; people come in with yenile. The handlers reach widgets made further
// down, such as sag, bos and the tables, so nothing may select a row in the list before the whole
// tab is built.
void AnaPencere::_kisiler_kur(QSplitter* bol)
{
    // Without this the list could be dragged shut; now the drag stops at the panel's minimum width
    // of 230.
    bol->setChildrenCollapsible(false);

    // The list panel.
    auto* sol = new QFrame;
    sol->setObjectName(tema::sinif::PANEL);
    sol->setMinimumWidth(230);
    auto* sol_lay = new QVBoxLayout(sol);
    sol_lay->setContentsMargins(12, 12, 12, 12);
    auto* baslik_satiri = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Personel"));
    baslik->setObjectName(tema::sinif::BOLUM);
    baslik_satiri->addWidget(baslik, 1);
    sayac = etiket(QString());
    baslik_satiri->addWidget(sayac);
    sol_lay->addLayout(baslik_satiri);
    liste = new QListWidget;
    liste->setStyleSheet(LISTE_QSS);
    // A long name is cut with "…" at the panel's edge (the whole name in its
    // tooltip) instead of hiding the end of every name behind a scroll bar.
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setTextElideMode(Qt::ElideRight);
    sol_lay->addWidget(liste, 1);
    pasif_goster = new QCheckBox(QStringLiteral("Ayrılanları da göster"));
    sol_lay->addWidget(pasif_goster);
    auto* yeni_b = dugme(QStringLiteral("Yeni personel"), {}, tema::ikon(QStringLiteral("arti"), tema::VURGU));
    sol_lay->addWidget(yeni_b);
    bol->addWidget(sol);

    // Choosing a row by mouse or by keyboard arrives here. yenile blocks this signal while it
    // rebuilds the list and calls _kisi_secildi itself.
    connect(liste, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* simdiki, QListWidgetItem* onceki) { _kisi_secildi(simdiki, onceki); });
    // The current person stays chosen if still listed. Unticking while someone who left is open
    // removes that row, and yenile then opens the first one.
    connect(pasif_goster, &QCheckBox::toggled, this, [this] { yenile(); });
    connect(yeni_b, &QPushButton::clicked, this, [this] { yeni_personel(); });

    // The right side: the person panel above the empty-state text, one of them visible.
    QWidget* panel = _kisi_paneli_kur();

    bos = new QLabel(QStringLiteral("Henüz personel yok.\n\n“Yeni personel” ile ekleyin ya da eski çizelgenizi\n"
                                    "“Excel'den aktar” ile getirin."));
    bos->setAlignment(Qt::AlignCenter);
    bos->setObjectName(tema::sinif::ALT_BASLIK);

    // A hidden widget takes no room in a layout, so whichever of the two _goster leaves visible
    // fills the whole side.
    sag_yigin = new QWidget;
    auto* yigin_lay = new QVBoxLayout(sag_yigin);
    yigin_lay->setContentsMargins(0, 0, 0, 0);
    yigin_lay->addWidget(panel);
    yigin_lay->addWidget(bos);
    bol->addWidget(sag_yigin);
    // Only the right side has a stretch factor, so a wider window gives its extra width to the
    // person panel while the list keeps its own, about 250 at the start.
    bol->setStretchFactor(1, 1);
    bol->setSizes({250, 1000});
}

// The widgets made here serve every person: a new choice only refills them, so each connection is
// made once, here. The returned sag has no parent until the caller adds it to a layout.
QWidget* AnaPencere::_kisi_paneli_kur()
{
    sag = new QWidget;
    auto* lay = new QVBoxLayout(sag);
    lay->setContentsMargins(6, 0, 0, 0);
    lay->setSpacing(10);

    // Header row.
    auto* ust = new QHBoxLayout;
    // A long name is shortened (the whole name in its tooltip) rather than
    // pushing the window off a small screen.
    kisi_ad = new sade::KisaEtiket;
    kisi_ad->setFont(QFont(tema::FONT_AILE, 15, QFont::Bold));
    // The application sheet's rule for every widget would put the font back to 10 pt.
    kisi_ad->setStyleSheet(AD_QSS);
    ust->addWidget(kisi_ad);
    // The duty is stored text, never markup; a long line folds.
    kisi_bilgi = new sade::KatlananEtiket(QString(), 32);
    kisi_bilgi->setObjectName(tema::sinif::ALT_BASLIK);
    ust->addWidget(kisi_bilgi, 1);
    odeme_b = dugme(QStringLiteral("Ödeme yap"), tema::sinif::YESIL,
                    tema::ikon(QStringLiteral("tahsilat"), QStringLiteral("white")));
    odeme_b->setMinimumWidth(130);
    ust->addWidget(odeme_b);
    duzenle_b = dugme(QStringLiteral("Düzenle"), {}, tema::ikon(QStringLiteral("duzenle")));
    ust->addWidget(duzenle_b);
    diger_b = dugme(QStringLiteral("Diğer"));
    // Empty for now; _kisi_secildi fills it for the person shown. setMenu does not take ownership,
    // so the window is made the parent.
    diger_menu = new QMenu(this);
    diger_b->setMenu(diger_menu);
    ust->addWidget(diger_b);
    lay->addLayout(ust);
    connect(odeme_b, &QPushButton::clicked, this, [this] { odeme_ekle(); });
    connect(duzenle_b, &QPushButton::clicked, this, [this] { personel_duzenle(); });

    // Cards row.
    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(10);
    k_yil = _kart(QStringLiteral("Bu yıl hak ediş"), QStringLiteral("mavi"));
    k_odenen = _kart(QStringLiteral("Toplam ödenen"), QStringLiteral("yesil"));
    k_kalan = _kart(QStringLiteral("Kalan alacak"), QStringLiteral("kirmizi"));
    k_kalan->setCursor(Qt::PointingHandCursor);
    k_kalan->setToolTip(QStringLiteral("Ödeme yapmak için tıklayın"));
    // The card is another way into odeme_ekle, beside the header's button and the one on the
    // payments page. The other two cards are left unconnected here.
    connect(k_kalan, &Kart::basildi, this, [this] { odeme_ekle(); });
    kartlar->addWidget(k_yil);
    kartlar->addWidget(k_odenen);
    kartlar->addWidget(k_kalan);
    lay->addLayout(kartlar);

    sekme = new QTabWidget;
    lay->addWidget(sekme, 1);

    // Page 0: the yearly sheet.
    sekme->addTab(_cizelge_sayfasi(), QStringLiteral("Yıllık çizelge"));

    // Page 1: payments.
    {
        auto* s = new QWidget;
        auto* l = sayfa_duzeni(s);
        auto* satir = new QHBoxLayout;
        auto* ekle = dugme(QStringLiteral("Ödeme ekle"), tema::sinif::YESIL,
                           tema::ikon(QStringLiteral("arti"), QStringLiteral("white")));
        auto* sil = dugme(QStringLiteral("Seçili ödemeyi sil"), tema::sinif::TEHLIKE);
        satir->addWidget(ekle);
        satir->addWidget(sil);
        satir->addStretch(1);
        l->addLayout(satir);
        // _odemeler writes its cells by column number, so this order must match it: 0 date, 1
        // amount, 2 form, 3 note. The note, which can be long, gets the spare width.
        odemeler = _tablo(
            {QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Şekil"), QStringLiteral("Açıklama")}, 3);
        l->addWidget(odemeler, 1);
        connect(ekle, &QPushButton::clicked, this, [this] { odeme_ekle(); });
        connect(sil, &QPushButton::clicked, this, [this] { odeme_sil(); });
        sekme->addTab(s, QStringLiteral("Ödemeler"));
    }

    // Page 2: wage history.
    {
        auto* s = new QWidget;
        auto* l = sayfa_duzeni(s);
        auto* satir = new QHBoxLayout;
        auto* artis = dugme(QStringLiteral("Vodeder artışı yap"), tema::sinif::BIRINCIL,
                            tema::ikon(QStringLiteral("arti"), QStringLiteral("white")));
        auto* sil = dugme(QStringLiteral("Seçili yevmiye kaydını sil"), tema::sinif::TEHLIKE);
        satir->addWidget(artis);
        satir->addWidget(sil);
        satir->addStretch(1);
        satir->addWidget(ipucu_etiketi(
            QStringLiteral("Her yevmiye, yazan tarihten bir sonraki kayda kadar çalışılan günlere uygulanır.")));
        l->addLayout(satir);
        // The order must match the column numbers in _yevmiyeler. Column 3 stretches because it
        // may hold a phrase with a date in it, not just a date.
        yevmiyeler = _tablo({QStringLiteral("Geçerli olduğu tarih"), QStringLiteral("Günlük yevmiye"),
                             QStringLiteral("Değişim"), QStringLiteral("Bitiş")},
                            3);
        l->addWidget(yevmiyeler, 1);
        connect(artis, &QPushButton::clicked, this, [this] { rirevor_artisi(); });
        connect(sil, &QPushButton::clicked, this, [this] { rirevor_sil(); });
        sekme->addTab(s, QStringLiteral("Vodeder"));
    }

    // Page 3: corrections.
    {
        auto* s = new QWidget;
        auto* l = sayfa_duzeni(s);
        auto* satir = new QHBoxLayout;
        auto* esitle = dugme(QStringLiteral("Alacağı eşitle"), tema::sinif::BIRINCIL);
        esitle->setToolTip(QStringLiteral("Gerçek kalan alacağı yazın; fark düzeltme olarak kaydedilir"));
        auto* ekle = dugme(QStringLiteral("Düzeltme ekle"), {}, tema::ikon(QStringLiteral("arti"), tema::VURGU));
        auto* sil = dugme(QStringLiteral("Seçili düzeltmeyi sil"), tema::sinif::TEHLIKE);
        satir->addWidget(esitle);
        satir->addWidget(ekle);
        satir->addWidget(sil);
        satir->addStretch(1);
        satir->addWidget(ipucu_etiketi(QStringLiteral(
            "Günü bilinmeyen eksik / hatalı işlemeler ve devreden alacak (çizelgedeki günler değişmez)")));
        l->addLayout(satir);
        // The order must match the column numbers in _duzeltmeler. Column 3, the free text,
        // stretches, and the time of saving stays at the right edge.
        duzeltmeler = _tablo({QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Tutar"),
                              QStringLiteral("Açıklama"), QStringLiteral("Kaydedildi")},
                             3);
        l->addWidget(duzeltmeler, 1);
        connect(esitle, &QPushButton::clicked, this, [this] { alacak_esitle(); });
        connect(ekle, &QPushButton::clicked, this, [this] { duzeltme_ekle(); });
        connect(sil, &QPushButton::clicked, this, [this] { duzeltme_sil(); });
        sekme->addTab(s, QStringLiteral("Düzeltmeler"));
    }

    return sag;
}

QWidget* AnaPencere::_cizelge_sayfasi()
{
    auto* s = new QWidget;
    auto* l = sayfa_duzeni(s);

    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Yıl")));
    yil = new QComboBox;
    satir->addWidget(yil);
    satir->addSpacing(16);
    // The legend is built from the same HUCRE table that _cizelge takes its cell styles from, so a
    // status added there appears in both with the same colours.
    for (const auto& [kod, stil] : hucre::HUCRE) {
        // A style without a text of its own would leave a blank patch in the legend, so "+2"
        // serves as its sample.
        const QString simge = stil.yazi.isEmpty() ? QStringLiteral("+2") : stil.yazi;
        auto* ornek = new QLabel(u' ' + simge + u' ');
        ornek->setStyleSheet(QStringLiteral("background:") + stil.zemin + QStringLiteral("; color:") + stil.renk +
                             QStringLiteral("; border-radius:4px; font-weight:700;"));
        satir->addWidget(ornek);
        QString ad = H::DURUM_AD.value(kod);
        if (kod == QStringLiteral("mesai"))
            ad += QStringLiteral("  (+saat)");
        satir->addWidget(new QLabel(ad));
        satir->addSpacing(6);
    }
    satir->addStretch(1);
    satir->addWidget(etiket(QStringLiteral("Düzeltmek için güne tıklayın")));
    l->addLayout(satir);

    // The row is the month minus 1 and the column the day minus 1, so 5 March is row 2, column 4;
    // columns 31 to 33 hold the totals. _cizelge fills the cells by this rule and _hucre_tik turns
    // a click back into a date by it, so the three must change together.
    tablo = new QTableWidget(12, 34);
    QStringList basliklar;
    for (int g = 1; g <= 31; ++g)
        basliklar << QString::number(g);
    basliklar << QStringLiteral("Gün") << QStringLiteral("Mesai") << QStringLiteral("Hak ediş");
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->setVerticalHeaderLabels(H::AYLAR);
    // A day is changed through the menu that a click opens, not in the cell. Editing, selection
    // and focus are therefore off; cellClicked is emitted without them.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setFocusPolicy(Qt::NoFocus);
    tablo->setShowGrid(false);
    // The view does not take ownership of its delegate; tablo as the parent deletes it.
    tablo->setItemDelegate(new hucre::HucreCizici(tablo));
    tablo->setStyleSheet(aylik::BASLIK_QSS);
    QHeaderView* yatay = tablo->horizontalHeader();
    // The 31 day columns share the width that the totals leave. With the minimum of 22 set below,
    // they need at least 31 × 22 = 682 pixels together.
    for (int c = 0; c < 34; ++c)
        yatay->setSectionResizeMode(c, c < 31 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    yatay->setMinimumSectionSize(22);
    QHeaderView* dikey = tablo->verticalHeader();
    dikey->setDefaultSectionSize(30);
    dikey->setSectionResizeMode(QHeaderView::Fixed);
    l->addWidget(tablo, 1);

    // A year picked by the user redraws the sheet alone. While _kisi_secildi rebuilds the years it
    // blocks this signal and draws the sheet itself.
    connect(yil, &QComboBox::currentIndexChanged, this, [this] { _cizelge(); });
    connect(tablo, &QTableWidget::cellClicked, this, [this](int r, int c) { _hucre_tik(r, c); });
    return s;
}

// ---- list and refresh ----

void AnaPencere::yenile(std::optional<qint64> secili, bool aylik_da, bool sessiz)
{
    // Called without a person, it keeps the current one. pid holds an id and not a row, so the
    // choice survives when rows are added, removed or moved.
    if (!secili)
        secili = pid;
    if (aylik_da)
        aylik->doldur();

    // The box asks to show those who left, while the flag of P::liste means the reverse, hence the
    // negation.
    const QList<P::PersonelKaydi> kisiler = P::liste(v, !pasif_goster->isChecked());
    {
        // Clearing the list makes the current item null, which would run _kisi_secildi and empty
        // pid in the middle of the rebuild.
        const QSignalBlocker kilit(liste);
        liste->setUpdatesEnabled(false);
        liste->clear();
        for (const P::PersonelKaydi& k : kisiler) {
            const QString yazi = k.aktif == 0 ? k.ad + QStringLiteral("  (ayrıldı)") : k.ad;
            auto* it = new QListWidgetItem(tema::avatar(k.ad, 26), yazi);
            it->setToolTip(sade::ipucu(yazi)); // what a narrow list cuts off
            it->setData(Qt::UserRole, k.id);
            if (k.aktif == 0)
                it->setForeground(QColor(tema::SOLUK));
            liste->addItem(it);
        }
        liste->setUpdatesEnabled(true);
    }
    // Taken from the data and not from the rows, so ticking the box does not change the number.
    sayac->setText(QString::number(P::aktif_sayisi(v)) + QStringLiteral(" kişi"));

    // Row 0 is the fallback: a person who was deleted, or who left and is now hidden, is not
    // found, and the first one listed opens instead. _kisi_secildi then sets pid from the row
    // really chosen, so the two agree.
    int satir = 0;
    if (secili)
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->data(Qt::UserRole).toLongLong() == *secili) {
                satir = i;
                break;
            }

    if (liste->count() > 0) {
        // After the clear every row is a new current row; the panel is filled
        // once, here, rather than once through the signal and once again.
        {
            const QSignalBlocker kilit(liste);
            liste->setCurrentRow(satir);
        }
        _kisi_secildi(liste->currentItem());
    } else {
        // No row means no person. pid has to be emptied before _goster, which decides by it alone
        // what to show.
        pid.reset();
        _goster();
    }
    if (sessiz)
        durum_guncelle_sessiz();
    else
        durum_guncelle();
}

// Nothing calls this when pid changes by itself, so code that sets or empties pid must call it
// afterwards, directly or through yenile.
void AnaPencere::_goster()
{
    sag->setVisible(pid.has_value());
    bos->setVisible(!pid.has_value());
}

// Someone who left has no row while the box is unticked, and yenile would then open the first
// person instead; so the box is ticked before the choice is made. An id that is not in the data
// skips the tick and ends at that same first row.
void AnaPencere::kisiyi_ac(qint64 kisi)
{
    const auto k = P::getir(v, kisi);
    // The tick refreshes the list (with the monthly sheet) through its own connection.
    if (k && k->aktif == 0 && !pasif_goster->isChecked())
        pasif_goster->setChecked(true);
    // false leaves the monthly sheet as it is: opening a person changes none of its data.
    yenile(kisi, false);
    ana_sekme->setCurrentIndex(1);
}

// For changes that leave the list itself as it was: the panel and the monthly sheet are filled
// again without rebuilding the rows. With no current row, _kisi_secildi receives null and shows
// the empty state.
void AnaPencere::_kisi_yenile()
{
    _kisi_secildi(liste->currentItem());
    aylik->doldur();
}

} // namespace ana
