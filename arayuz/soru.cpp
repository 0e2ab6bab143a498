// The daily question window and its person rows.
#include "arayuz/soru.h"

#include "arayuz/kutular.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "cekirdek/veri.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace soru {

namespace {

// The answer buttons' box in STIL: min-width, horizontal padding, border.
constexpr int EN_AZ = 70;
// DOLGU and KENAR go into STIL and into the maximum width Satir computes for its buttons, so a
// change here keeps the two in step.
constexpr int DOLGU = 12;
constexpr int KENAR = 1;

// Joins the declarations into one rule: "QLabel#x" with "a: 1" and "b: 2" becomes "QLabel#x { a:
// 1; b: 2; }". The newline at the end lets rules be added together with +.
QString kural(const QString& secici, const QStringList& bildirimler)
{
    return secici + QStringLiteral(" { ") + bildirimler.join(QStringLiteral("; ")) + QStringLiteral("; }\n");
}

// Selects by object name, so a rule reaches a widget only after setObjectName with the same ad; ek
// adds a state, as in "QPushButton#ad:checked".
QString adli(const char* tur, const QString& ad, const char* ek = "")
{
    return QLatin1String(tur) + u'#' + ad + QLatin1String(ek);
}

// One answer button's own sheet: rounded outer ends of the bar, its answer's
// colours when chosen; a wider minimum when given (0: the window's).
QString dugme_stili(bool ilk, bool son, const hucre::HucreStili& s, int en_az)
{
    const QString sol = ilk ? QStringLiteral("8px") : QStringLiteral("0");
    const QString sag = son ? QStringLiteral("8px") : QStringLiteral("0");
    QStringList kose = {
        QStringLiteral("border-top-left-radius: ") + sol, QStringLiteral("border-bottom-left-radius: ") + sol,
        QStringLiteral("border-top-right-radius: ") + sag, QStringLiteral("border-bottom-right-radius: ") + sag};
    if (en_az > 0)
        kose << QStringLiteral("min-width: ") + QString::number(en_az) + QStringLiteral("px");
    // A widget's own sheet wins over the one inherited from the window, so the chosen colours
    // replace the white background and the hover colour of STIL.
    return kural(adli("QPushButton", sinif::SECENEK), kose) +
           kural(adli("QPushButton", sinif::SECENEK, ":checked"),
                 {QStringLiteral("background: ") + s.zemin, QStringLiteral("color: ") + s.renk,
                  QStringLiteral("font-weight: 700"), QStringLiteral("border: 1.5px solid ") + s.renk});
}

// Has to stay equal to the overtime code in SECENEK: it is the one answer that also needs hours,
// and the row compares against this text.
const QString MESAI = QStringLiteral("mesai");

// In a dialog every push button would be an auto-default one: Return in an
// hours box would press the first of them and answer the whole day.
QPushButton* dugme_yap(const QString& yazi, QWidget* ust)
{
    auto* b = new QPushButton(yazi, ust);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order here is the order of the buttons from left to right, and the first and last entries
// get the rounded ends. The codes are what durum() returns and what is saved, while the labels are
// only shown.
const hucre::HucreTablosu SECENEK = {
    {QStringLiteral("geldi"), {QStringLiteral("Geldi"), tema::YESIL, tema::YESIL_ACIK}},
    {QStringLiteral("yarim"), {QStringLiteral("Yarım gün"), tema::KEHRIBAR, tema::KEHRIBAR_ACIK}},
    {QStringLiteral("mesai"), {QStringLiteral("Mesai"), tema::MAVI, tema::MAVI_ACIK}},
    {QStringLiteral("gelmedi"), {QStringLiteral("Gelmedi"), tema::KIRMIZI, tema::KIRMIZI_ACIK}},
};

// Set once on the window and inherited by the rows. A row moves between the SATIR and SATIR_EKSIK
// rules by changing its object name.
const QString STIL =
    kural(adli("QPushButton", sinif::SECENEK),
          {QStringLiteral("border: ") + QString::number(KENAR) + QStringLiteral("px solid ") + tema::KENARLIK,
           QStringLiteral("border-radius: 0"),
           QStringLiteral("padding: 7px ") + QString::number(DOLGU) + QStringLiteral("px"),
           QStringLiteral("min-width: ") + QString::number(EN_AZ) + QStringLiteral("px"),
           QStringLiteral("background: white"), QStringLiteral("font-weight: 500")}) +
    kural(adli("QPushButton", sinif::SECENEK, ":hover"), {QStringLiteral("background: ") + tema::DUGME_UZERI}) +
    kural(adli("QLabel", sinif::EKSIK), {QStringLiteral("color: ") + tema::KIRMIZI, QStringLiteral("font-weight: 800"),
                                         QStringLiteral("font-size: 13pt")}) +
    kural(adli("QFrame", sinif::SATIR),
          {QStringLiteral("background: white"), QStringLiteral("border: 1px solid ") + tema::CIZGI,
           QStringLiteral("border-radius: 10px")}) +
    kural(adli("QFrame", sinif::SATIR_EKSIK),
          {QStringLiteral("background: ") + tema::EKSIK_ZEMIN,
           QStringLiteral("border: 1px solid ") + tema::KIRMIZI_KENAR, QStringLiteral("border-radius: 10px")}) +
    kural(adli("QLabel", sinif::TARIH), {QStringLiteral("font-size: 17pt"), QStringLiteral("font-weight: 700")}) +
    kural(adli("QFrame", sinif::TATIL),
          {QStringLiteral("background: ") + tema::TURUNCU_ACIK,
           QStringLiteral("border: 1px solid ") + tema::TURUNCU_KENAR, QStringLiteral("border-radius: 10px")});

// ---------------------------------------------------------------------------
// Satir

Satir::Satir(const personel::PersonelKaydi& kisi_, const std::optional<puantaj::Cevap>& onceki, QWidget* ust)
    : QFrame(ust), kisi(kisi_)
{
    // A new row counts as unanswered; _guncelle at the end of the constructor switches the card if
    // the earlier answer is complete.
    setObjectName(sinif::SATIR_EKSIK);

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(12, 8, 12, 8);
    lay->setSpacing(10);

    auto* resim = new QLabel(this);
    resim->setPixmap(tema::avatar(kisi.ad, 30).pixmap(30, 30));
    lay->addWidget(resim);

    ad = new sade::KisaEtiket(kisi.ad, Qt::ElideRight, this);
    QFont yazi(tema::FONT_AILE, 11);
    yazi.setWeight(QFont::DemiBold);
    ad->setFont(yazi);
    ad->setMinimumWidth(190);
    lay->addWidget(ad, 1);

    grup = new QButtonGroup(this);
    // At most one answer can be checked, and a click on the checked button does not clear it, so
    // an answered row cannot become unanswered by clicking.
    grup->setExclusive(true);
    auto* secenekler = new QHBoxLayout;
    secenekler->setSpacing(0);
    dugmeler.reserve(SECENEK.size());
    for (size_t i = 0; i < SECENEK.size(); ++i) {
        const auto& [kod, stil] = SECENEK[i];
        auto* b = dugme_yap(stil.yazi, this);
        b->setObjectName(sinif::SECENEK);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        grup->addButton(b);
        dugmeler.emplace_back(kod, b);
        // Chosen, a button draws its label bold inside a thicker border. Its
        // width stays that of the plain button, with room for the bold label
        // where a font draws it wider than the bar's minimum: the text stays
        // whole and the bars of all rows line up, whatever answers they hold.
        QFont kalin = b->font();
        kalin.setWeight(QFont::Bold);
        // A bold label 84 pixels wide gives 86, which is passed on as the new minimum; one of 60
        // gives 62, so EN_AZ holds and 0 is passed.
        const int icerik = std::max(EN_AZ, QFontMetrics(kalin).horizontalAdvance(stil.yazi) + 2);
        b->setStyleSheet(dugme_stili(i == 0, i + 1 == SECENEK.size(), stil, icerik > EN_AZ ? icerik : 0));
        // Adds padding and border on both sides: content of 70 allows 70 + 2 * 13 = 96 pixels.
        b->setMaximumWidth(icerik + 2 * (DOLGU + KENAR));
        secenekler->addWidget(b);
    }
    lay->addLayout(secenekler);

    // The holder keeps its width while the box is hidden, so the rows line up.
    auto* tutucu = new QWidget(this);
    tutucu->setFixedWidth(96);
    auto* tl = new QHBoxLayout(tutucu);
    tl->setContentsMargins(0, 0, 0, 0);
    mesai = new QDoubleSpinBox(tutucu);
    mesai->setRange(0, 16);
    mesai->setSingleStep(0.5);
    mesai->setDecimals(1);
    mesai->setSuffix(QStringLiteral(" saat"));
    // Shown in place of the number at the minimum, 0, which stands for hours not entered yet;
    // tamam() refuses that value for overtime.
    mesai->setSpecialValueText(QStringLiteral("süre?"));
    mesai->setFixedWidth(96);
    mesai->setToolTip(QStringLiteral("Mesai süresi (çalışma saatlerinin dışında çalışılan süre)"));
    tl->addWidget(mesai);
    lay->addWidget(tutucu);

    eksik = new QLabel(QStringLiteral("!"), this);
    eksik->setObjectName(sinif::EKSIK);
    eksik->setFixedWidth(14);
    eksik->setToolTip(QStringLiteral("Bu personel işaretlenmedi"));
    lay->addWidget(eksik);

    // Before the connections: the earlier answer emits nothing.
    if (onceki) {
        QPushButton* b = dugme(onceki->durum);
        // An earlier answer that no button carries ends the construction, rather than passing for
        // a person not yet answered.
        if (!b)
            throw std::out_of_range("bilinmeyen durum: " + onceki->durum.toStdString());
        b->setChecked(true);
        // The hours are taken over for overtime only: 90 minutes become 1.5.
        if (onceki->durum == MESAI)
            mesai->setValue(double(onceki->mesai_dk) / 60.0);
    }
    // buttonClicked reports clicks but not setChecked, which is why ayarla has to call _guncelle
    // itself.
    connect(grup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) { _secildi(b); });
    connect(mesai, &QDoubleSpinBox::valueChanged, this, [this] { _guncelle(); });
    // Brings the box, the mark and the card in line with the earlier answer. The signal it emits
    // reaches nobody yet, since the window connects only after the row is built.
    _guncelle();
}

// Returns null for an unknown code; both callers turn that into an exception.
QPushButton* Satir::dugme(QStringView durum) const
{
    for (const auto& [kod, b] : dugmeler)
        if (kod == durum)
            return b;
    return nullptr;
}

// Empty until a button is checked. The checked button is the only record of the answer, so there
// is no second copy to keep in step.
std::optional<QString> Satir::durum() const
{
    for (const auto& [kod, b] : dugmeler)
        if (b->isChecked())
            return kod;
    return std::nullopt;
}

int Satir::mesai_dk() const
{
    // Rounded, not cut: a product that lands just below a whole number would otherwise lose a
    // minute. 1.5 hours give 90.
    return qRound(mesai->value() * 60);
}

bool Satir::tamam() const
{
    const auto d = durum();
    // Overtime with 0 hours is still incomplete, with 0.5 hours (30 minutes) it is complete; the
    // other answers need no hours.
    return d && (*d != MESAI || mesai_dk() > 0);
}

// Sets an answer from code and replaces the one already there. Unlike a click it does not move the
// keyboard focus to the hours box, so _hepsi can run through all rows quietly.
void Satir::ayarla(const QString& durum)
{
    QPushButton* b = dugme(durum);
    if (!b)
        throw std::out_of_range("bilinmeyen durum: " + durum.toStdString());
    b->setChecked(true);
    _guncelle();
}

void Satir::_secildi(QAbstractButton*)
{
    // Must come first: the hours box is hidden and disabled until this call, and could not take
    // the focus below.
    _guncelle();
    if (durum() == MESAI && mesai_dk() == 0) {
        mesai->setFocus();
        mesai->selectAll();
    }
}

// Derives everything the row shows from the checked button and the hours, so it can be called at
// any time and as often as needed.
void Satir::_guncelle()
{
    // A row without an answer compares unequal to MESAI, so no separate test is needed.
    const bool m = durum() == MESAI;
    // The box is hidden, not cleared: choosing another answer and then overtime again brings the
    // entered hours back.
    mesai->setEnabled(m);
    mesai->setVisible(m);
    const bool ok = tamam();
    eksik->setText(ok ? QString() : QStringLiteral("!"));
    eksik->setToolTip(ok  ? QString()
                      : m ? QStringLiteral("Mesai süresini girin")
                          : QStringLiteral("Bu personel işaretlenmedi"));
    const QString ad = ok ? sinif::SATIR : sinif::SATIR_EKSIK;
    // Restyling costs time, so it is done only when the row changes between complete and
    // incomplete, not at each step of the hours.
    if (objectName() != ad) {
        // The other card rule applies only after a restyle.
        setObjectName(ad);
        style()->unpolish(this);
        style()->polish(this);
    }
    // Sent even if the state stayed the same; the window answers by counting its rows again.
    emit degisti();
}

// ---------------------------------------------------------------------------
// GunlukSoru

GunlukSoru::GunlukSoru(veri::Veri& v_, const hesap::TarihGirdisi& tarih_, int sira, int toplam, QWidget* ust,
                       bool zorla_, bool deneme_)
    : QDialog(ust), v(v_), tarih(hesap::tarih(tarih_)), deneme(deneme_), kisiler(personel::o_gun_calisanlar(v_, tarih)),
      zorla(zorla_ && !deneme_ && !kisiler.isEmpty())
{
    // CustomizeWindowHint drops the default buttons, so a forced window has no close button and
    // stays on top. zorla is already false for a trial and for a day without personnel: the latter
    // could never be saved and would otherwise hold the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   (zorla ? Qt::WindowStaysOnTopHint : Qt::WindowCloseButtonHint));
    QString baslik = QStringLiteral("Zelvorant Vodeder — günlük puantaj");
    if (deneme)
        baslik += QStringLiteral("  (DENEME — kaydedilmez)");
    setWindowTitle(baslik);
    setWindowIcon(tema::uygulama_ikonu());
    setStyleSheet(STIL);
    setModal(false);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(24, 20, 24, 18);
    ana->setSpacing(10);

    // Heading, long date and, for a queue of days, the badge.
    auto* ust_satir = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    sol->setSpacing(2);
    auto* soru_yazisi = new QLabel(tarih == veri::su_an().date() ? QStringLiteral("Bugün kim çalıştı?")
                                                                 : QStringLiteral("Bu gün kim çalıştı?"),
                                   this);
    soru_yazisi->setObjectName(tema::sinif::ALT_BASLIK);
    sol->addWidget(soru_yazisi);
    auto* tarih_yazisi = new QLabel(hesap::tarih_yazi(tarih), this);
    tarih_yazisi->setObjectName(sinif::TARIH);
    sol->addWidget(tarih_yazisi);
    ust_satir->addLayout(sol, 1);
    // With three days waiting, the second one reads "Bekleyen 3 günden 2."; a single day gets no
    // badge.
    if (toplam > 1) {
        auto* rozet = new QLabel(QStringLiteral("Bekleyen ") + QString::number(toplam) + QStringLiteral(" günden ") +
                                     QString::number(sira) + QStringLiteral("."),
                                 this);
        rozet->setObjectName(tema::sinif::ROZET);
        // The border in the badge's own colour: without one the theme's radius is not drawn.
        rozet->setStyleSheet(QStringLiteral("background:") + tema::TURUNCU_ACIK + QStringLiteral("; color:") +
                             tema::TURUNCU + QStringLiteral("; border: 1px solid ") + tema::TURUNCU_ACIK +
                             QStringLiteral(";"));
        ust_satir->addWidget(rozet, 0, Qt::AlignTop);
    }
    ana->addLayout(ust_satir);

    const std::optional<QString> tatil = hesap::tatil(tarih);
    if (tatil) {
        auto* kart = new QFrame(this);
        kart->setObjectName(sinif::TATIL);
        auto* kl = new QHBoxLayout(kart);
        kl->setContentsMargins(12, 8, 8, 8);
        // The label is rich text for the bold name, so the holiday's name is escaped before it
        // goes into the markup.
        auto* yazi = new QLabel(QStringLiteral("<b>") + tatil->toHtmlEscaped() +
                                    QStringLiteral(".</b> Çalışan olduysa işaretleyin; olmadıysa “Kimse çalışmadı”ya "
                                                   "basın. Ücret normal gün gibi hesaplanır."),
                                kart);
        yazi->setTextFormat(Qt::RichText);
        yazi->setWordWrap(true);
        kl->addWidget(yazi, 1);
        auto* kimse = dugme_yap(QStringLiteral("Kimse çalışmadı"), kart);
        connect(kimse, &QPushButton::clicked, this, [this] { _kimse(); });
        kl->addWidget(kimse);
        ana->addWidget(kart);
    }

    // One read for the whole day; the loop below hands each row its own answer.
    const puantaj::GunCevaplari onceki = puantaj::gun_cevaplari(v, tarih);

    // How many, and the working day the overtime is counted against.
    // Read before the row's layout exists: an unreadable setting leaves the
    // constructor here and must leak nothing.
    const int gunluk = puantaj::gunluk_dk(v);
    // A setting that is not stored shows as an empty text here.
    const auto ayar = [this](const char* anahtar) { return v.ayar(QLatin1String(anahtar)).value_or(QString()); };
    auto* bilgi_satiri = new QHBoxLayout;
    auto* bilgi =
        new QLabel(QString::number(kisiler.size()) + QStringLiteral(" personel · günlük çalışma ") +
                       hesap::sure_yazi(gunluk) + QStringLiteral(" (") + ayar("is_baslangic") + QStringLiteral("–") +
                       ayar("is_bitis") + QStringLiteral(", mola ") + ayar("mola_dk") + QStringLiteral(" dk)"),
                   this);
    // The settings are shown as stored, so they must not be taken for markup.
    bilgi->setTextFormat(Qt::PlainText);
    bilgi->setObjectName(tema::sinif::ETIKET);
    bilgi_satiri->addWidget(bilgi, 1);
    auto* hepsi = dugme_yap(QStringLiteral("Hepsi geldi"), this);
    hepsi->setToolTip(QStringLiteral("Tüm satırları 'Geldi' yapar; gelmeyenleri sonra tek tek değiştirin."));
    connect(hepsi, &QPushButton::clicked, this, [this] { _hepsi(QStringLiteral("geldi")); });
    bilgi_satiri->addWidget(hepsi);
    ana->addLayout(bilgi_satiri);

    auto* alan = new QScrollArea(this);
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* icerik = new QWidget;
    icerik->setObjectName(tema::sinif::MERKEZ);
    // Tied to the object name so that the background applies to this widget alone; a bare
    // declaration would also reach the rows inside it.
    icerik->setStyleSheet(QStringLiteral("QWidget#") + tema::sinif::MERKEZ + QStringLiteral(" { background: ") +
                          tema::ZEMIN + QStringLiteral("; }"));
    // In the scroll area before the rows exist: moving a filled widget into
    // the window would restyle every row a second time.
    alan->setWidget(icerik);
    auto* satir_duzeni = new QVBoxLayout(icerik);
    satir_duzeni->setContentsMargins(0, 0, 4, 0);
    satir_duzeni->setSpacing(6);
    satirlar.reserve(size_t(kisiler.size()));
    for (const personel::PersonelKaydi& k : kisiler) {
        // A person without an earlier answer gets an empty one and starts as incomplete.
        const auto it = onceki.find(k.id);
        auto* s = new Satir(k, it == onceki.end() ? std::nullopt : std::optional<puantaj::Cevap>(it->second), icerik);
        // Connected after the row is built: the signal from its constructor would run _durum while
        // mesaj and kaydet_b do not exist yet.
        connect(s, &Satir::degisti, this, [this] { _durum(); });
        satir_duzeni->addWidget(s);
        satirlar.push_back(s);
    }
    // Takes the spare height, so a few rows stay together at the top instead of spreading out.
    satir_duzeni->addStretch(1);
    ana->addWidget(alan, 1);

    auto* alt = new QHBoxLayout;
    mesaj = new QLabel(this);
    mesaj->setObjectName(tema::sinif::ETIKET);
    mesaj->setTextFormat(Qt::RichText);
    alt->addWidget(mesaj, 1);
    // A forced window offers no way out but saving.
    if (!zorla) {
        auto* vazgec = dugme_yap(QStringLiteral("Vazgeç"), this);
        connect(vazgec, &QPushButton::clicked, this, [this] { _vazgec(); });
        alt->addWidget(vazgec);
    }
    kaydet_b = dugme_yap(QStringLiteral("Kaydet"), this);
    kaydet_b->setObjectName(tema::sinif::BIRINCIL);
    kaydet_b->setMinimumWidth(130);
    connect(kaydet_b, &QPushButton::clicked, this, [this] { _kaydet(); });
    alt->addWidget(kaydet_b);
    ana->addLayout(alt);

    adjustSize();
    // Keeps the height of one row even when nobody worked that day.
    const int m = std::max<int>(1, int(kisiler.size()));
    // Five people on a holiday give 200 + 290 + 64 = 554 pixels; ten on a plain day would give 780
    // and are held at 760, and the scroll area takes the rest.
    resize(std::max(860, sizeHint().width() + 70), std::min(760, 200 + 58 * m + (tatil ? 64 : 0)));

    // The rows reported nothing while they were built, so the message and the button get their
    // first state here.
    _durum();

    // Created for every window, though started only for a forced one, because _kaydet stops it
    // without asking.
    _one = new QTimer(this);
    _one->setInterval(ONE_GETIR_MS);
    connect(_one, &QTimer::timeout, this, [this] { _one_getir(); });
    if (zorla)
        _one->start();
}

void GunlukSoru::_durum()
{
    const auto eksik = std::count_if(satirlar.begin(), satirlar.end(), [](const Satir* s) { return !s->tamam(); });
    // The second test matters for a day without personnel: no row is missing there, yet there is
    // nothing to save.
    kaydet_b->setEnabled(eksik == 0 && !satirlar.empty());
    if (eksik > 0)
        mesaj->setText(QStringLiteral("<span style='color:") + tema::KIRMIZI + QStringLiteral("'>") +
                       QString::number(eksik) +
                       QStringLiteral(" personel eksik</span> — herkes işaretlenmeden kaydedilemez."));
    else
        mesaj->setText(QStringLiteral("Herkes işaretlendi."));
}

// Overwrites answers already given. The code must be one of SECENEK, or the first row throws. Each
// row reports its change, so the message follows without a call here.
void GunlukSoru::_hepsi(const QString& durum)
{
    for (Satir* s : satirlar)
        s->ayarla(durum);
}

void GunlukSoru::_kimse()
{
    // "Hayır" by default: a stray Enter must not save the day for everybody.
    if (!kutular::evet_mi(this, QStringLiteral("Kimse çalışmadı"),
                          hesap::tarih_yazi(tarih) +
                              QStringLiteral(" için tüm personel “Gelmedi” olarak kaydedilsin mi?"),
                          QMessageBox::No))
        return;
    // The rows are really changed, so if saving fails they stay on "Gelmedi" and can be corrected.
    _hepsi(QStringLiteral("gelmedi"));
    _kaydet();
}

// Reached from the button and from _kimse. The window closes only after a trial or a successful
// save; on every other path it stays open with its answers.
void GunlukSoru::_kaydet()
{
    // Tested again because _kimse comes here without the button, whose disabled state is the other
    // barrier.
    if (std::any_of(satirlar.begin(), satirlar.end(), [](const Satir* s) { return !s->tamam(); })) {
        _durum();
        return;
    }
    // A trial still requires complete rows but leaves before any answer is collected or written.
    if (deneme) {
        kutular::bilgi(this, QStringLiteral("Deneme"),
                       QStringLiteral("Deneme penceresiydi, hiçbir şey kaydedilmedi.\nSoru her gün ayarlanan saatte "
                                      "bu şekilde açılır."));
        // The flag means that the window may close, not that a day was stored: _vazgec and
        // closeEvent set it too. Set before accept, it also keeps _one_getir and changeEvent from
        // bringing the window back.
        _kaydedildi = true;
        _one->stop();
        accept();
        return;
    }
    puantaj::GunCevaplari cevaplar;
    // value() cannot throw here, because every row has just passed tamam(), which needs an answer.
    for (const Satir* s : satirlar)
        cevaplar.insert_or_assign(s->kisi.id, puantaj::Cevap{s->durum().value(), s->mesai_dk()});
    // The warning is shown outside the handler, the error already unwound.
    std::optional<QString> hata;
    // Only DegerHatasi becomes a message; any other exception leaves this method with the window
    // still open.
    try {
        puantaj::gunu_kaydet(v, tarih, cevaplar);
    } catch (const DegerHatasi& e) {
        hata = e.metin();
    }
    // The flag and the timer are untouched at this point, so a forced window goes on holding its
    // place until a save succeeds.
    if (hata) {
        kutular::uyari(this, QStringLiteral("Kaydedilemedi"), *hata);
        return;
    }
    _kaydedildi = true;
    _one->stop();
    accept();
}

void GunlukSoru::_vazgec()
{
    _kaydedildi = true;
    reject();
}

// Runs at each tick of _one and brings a forced window back to the front if it was minimised or
// lost the focus.
void GunlukSoru::_one_getir()
{
    if (_kaydedildi)
        return;
    if (isMinimized())
        showNormal();
    // Run with exec(), this window is itself the active modal widget, so that case must not count
    // as a box in front of it.
    QWidget* modal = QApplication::activeModalWidget();
    // Never over its own question or warning box.
    if (!isActiveWindow() && (!modal || modal == this)) {
        raise();
        activateWindow();
    }
}

// Escape and the closing of a dialog both end here in Qt, so this one test holds a forced window
// open for either.
void GunlukSoru::reject()
{
    if (_kaydedildi || !zorla)
        QDialog::reject();
}

void GunlukSoru::closeEvent(QCloseEvent* e)
{
    if (_kaydedildi || !zorla) {
        // Set before the base class runs, so that nothing treats the closing window as one to
        // bring back.
        _kaydedildi = true;
        QDialog::closeEvent(e);
        return;
    }
    // Refuses the close request, whichever way it came: a forced window can lack a close button
    // and still be asked to close by the system.
    e->ignore();
}

void GunlukSoru::keyPressEvent(QKeyEvent* e)
{
    // Swallowed here, before QDialog would turn the key into reject().
    if (e->key() == Qt::Key_Escape && zorla)
        return;
    // No button is a default one: Enter presses only the button the keyboard
    // is on. What the hours box passes on after taking its value answers nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // animateClick shows the press and then clicks, so the usual handlers run; a focus on
        // anything but an enabled button does nothing.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()); b && b->isEnabled())
            b->animateClick();
        // Returns even if no button was pressed, so that QDialog does not go looking for a default
        // button.
        return;
    }
    QDialog::keyPressEvent(e);
}

// Undoes the minimising of a forced window at once, without waiting for the next tick of _one.
void GunlukSoru::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Restored once the minimising has been handled, never inside it.
    if (e->type() == QEvent::WindowStateChange && isMinimized() && zorla && !_kaydedildi)
        QTimer::singleShot(0, this, &QWidget::showNormal);
}

void GunlukSoru::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Falls back to the primary screen when the window has none; without either it stays where it
    // is.
    QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // The available area leaves out the taskbar. On 1920 x 1040 the centre is (959, 519); a window
    // of 860 x 560 has its own at (429, 279), so its corner goes to (530, 240).
    if (ekran)
        move(ekran->availableGeometry().center() - rect().center());
    // Done for every window when it shows, since the timer that repeats it runs only for a forced
    // one.
    raise();
    activateWindow();
}

} // namespace soru
