// The settings dialog: its two columns, the working-time preview, saving, the
// password section and the three actions.
#include "arayuz/formlar/ayarlar_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/sifre_formu.h"
#include "arayuz/kutular.h"
#include "arayuz/soru.h"
#include "arayuz/tema.h"
#include "baslat/platform.h"
#include "cekirdek/baslangic.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"
#include "cekirdek/veri.h"
#include "cekirdek/yedek.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace formlar {

namespace {

const QString SAAT_BICIMI = QStringLiteral("HH:mm");

// A whole number as the settings hold it: blanks around, an optional sign,
// digits (leading zeros allowed). One too large for 64 bits is still a whole
// number; it comes back at the nearer end.
std::optional<qint64> tamsayi(const QString& metin)
{
    static const QRegularExpression bicim(QStringLiteral("^[+-]?[0-9]+$"));
    const QString s = metin.trimmed();
    if (!bicim.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return n;
    return s.startsWith(u'-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// The default of a settings key, as the data file's set-up writes it.
QString varsayilan(const QString& anahtar)
{
    for (const auto& [k, d] : veri::VARSAYILAN_AYAR)
        if (k == anahtar)
            return d;
    return {};
}

// Why a stored time cannot be shown as it is, or the empty text when it can:
// two whole numbers around one ":" that make a time of day.
QString saat_sorunu(const QString& metin)
{
    const QStringList parcalar = metin.split(u':');
    std::optional<qint64> sa, dk;
    if (parcalar.size() == 2) {
        sa = tamsayi(parcalar[0]);
        dk = tamsayi(parcalar[1]);
    }
    if (!sa || !dk)
        return QStringLiteral("SS:DD biçiminde bir saat değil");
    if (*sa < 0 || *sa > 23 || *dk < 0 || *dk > 59)
        return QStringLiteral("geçerli bir saat değil (00:00–23:59 olmalı)");
    return {};
}

QLabel* bolum(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setObjectName(tema::sinif::BOLUM);
    return l;
}

// The wait cursor for as long as a slow call runs, restored however it ends.
class BeklemeImleci
{
public:
    BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QApplication::restoreOverrideCursor(); }
    BeklemeImleci(const BeklemeImleci&) = delete;
    BeklemeImleci& operator=(const BeklemeImleci&) = delete;
};

QString hata_metni(const std::exception& e)
{
    if (const auto* h = dynamic_cast<const hata::Hata*>(&e))
        return h->metin();
    return QString::fromUtf8(e.what());
}

} // namespace

AyarlarFormu::AyarlarFormu(veri::Veri& v_, QWidget* ust) : QDialog(ust), v(v_)
{
    setWindowTitle(QStringLiteral("Ayarlar"));
    QVBoxLayout* lay = dikey_duzen(this);
    // Stored values the dialog cannot show as they are (a damaged file, another
    // tool): said here in red, so that "Kaydet" stores what is shown instead.
    okunamayan = new QLabel(this);
    okunamayan->setTextFormat(Qt::PlainText); // it quotes stored texts
    okunamayan->setWordWrap(true);
    okunamayan->setStyleSheet(QStringLiteral("color: ") + tema::KIRMIZI + QStringLiteral("; margin-bottom: 10px;"));
    okunamayan->setIndent(0); // the margin gives it a frame width, and with it an indent
    lay->addWidget(okunamayan);
    auto* sutunlar = new QHBoxLayout;
    sutunlar->setSpacing(30);
    auto* sol = new QVBoxLayout;
    auto* sag = new QVBoxLayout;
    sutunlar->addLayout(sol, 1);
    sutunlar->addLayout(sag, 1);
    lay->addLayout(sutunlar);

    // ---- left: the daily question and the working hours
    sol->addWidget(bolum(QStringLiteral("Günlük soru"), this));
    soru = saat_kutusu(QStringLiteral("soru_saati"), QStringLiteral("Her gün sorulacak saat"));
    QFormLayout* soru_formu = form_duzeni();
    soru_formu->addRow(QStringLiteral("Her gün sorulacak saat"), soru);
    sol->addLayout(soru_formu);
    sol->addWidget(aciklama_etiketi(QStringLiteral("Bu saatte puantaj penceresi açılır ve cevaplanmadan kapanmaz. "
                                                   "Bilgisayar o saatte kapalıysa açılınca kaçırılan günler sırayla "
                                                   "sorulur."),
                                    this));
    auto* dene_satiri = new QHBoxLayout;
    auto* dene = new QPushButton(QStringLiteral("Soru penceresini şimdi dene"), this);
    dene->setToolTip(QStringLiteral("Günlük soru penceresini deneme olarak açar; hiçbir şey kaydedilmez."));
    connect(dene, &QPushButton::clicked, this, [this] { _dene(); });
    dene_satiri->addWidget(dene);
    dene_satiri->addStretch(1);
    sol->addLayout(dene_satiri);
    sol->addSpacing(10);

    sol->addWidget(bolum(QStringLiteral("Çalışma saatleri (mesai hesabı için)"), this));
    bas = saat_kutusu(QStringLiteral("is_baslangic"), QStringLiteral("İşe başlama"));
    bit = saat_kutusu(QStringLiteral("is_bitis"), QStringLiteral("İş bitişi"));
    mola = new QSpinBox(this);
    mola->setRange(0, 600);
    mola->setSingleStep(15);
    mola->setSuffix(QStringLiteral(" dk"));
    {
        const QString alan = QStringLiteral("Mola (öğle arası vb.)");
        const QString metin = v.ayar(QStringLiteral("mola_dk")).value_or(QString());
        qint64 dk = 0; // an empty text is no break
        if (!metin.trimmed().isEmpty()) {
            const auto n = tamsayi(metin);
            if (!n || *n < 0) {
                dk = varsayilan(QStringLiteral("mola_dk")).toLongLong();
                okunamadi(alan, metin, n ? QStringLiteral("eksi olamaz") : QStringLiteral("tam dakika değil"),
                          QString::number(dk) + QStringLiteral(" dk"));
            } else if (*n > mola->maximum()) {
                dk = mola->maximum();
                okunamadi(alan, metin,
                          QStringLiteral("burada en çok ") + QString::number(dk) + QStringLiteral(" dk girilebilir"),
                          QString::number(dk) + QStringLiteral(" dk"));
            } else {
                dk = *n;
            }
        }
        mola->setValue(int(dk));
    }
    gunluk = new QLabel(this);
    gunluk->setTextFormat(Qt::RichText);
    gunluk->setWordWrap(true); // the red message is longer than a narrow font leaves room for
    ornek = aciklama_etiketi(QString(), this);
    ornek->setTextFormat(Qt::RichText);
    QFormLayout* is_formu = form_duzeni();
    is_formu->addRow(QStringLiteral("İşe başlama"), bas);
    is_formu->addRow(QStringLiteral("İş bitişi"), bit);
    is_formu->addRow(QStringLiteral("Mola (öğle arası vb.)"), mola);
    is_formu->addRow(QStringLiteral("Günlük çalışma"), gunluk);
    sol->addLayout(is_formu);
    sol->addWidget(ornek);
    sol->addStretch(1);
    connect(bas, &QTimeEdit::timeChanged, this, [this] { _hesapla(); });
    connect(bit, &QTimeEdit::timeChanged, this, [this] { _hesapla(); });
    connect(mola, &QSpinBox::valueChanged, this, [this] { _hesapla(); });

    // ---- right: start-up, password, backup
    sag->addWidget(bolum(QStringLiteral("Başlangıç"), this));
    otomatik = new QCheckBox(QStringLiteral("Windows açılınca programı arka planda başlat (önerilir)"), this);
    otomatik->setChecked(v.ayar(QStringLiteral("windows_ile_baslat")) == QStringLiteral("1"));
    sag->addWidget(otomatik);
    if (!baslangic::destekleniyor()) {
        auto* not_satiri =
            aciklama_etiketi(QStringLiteral("Bu ayar yalnızca kurulu programda Windows açılışına yazılır."), this);
        not_satiri->setWordWrap(false);
        sag->addWidget(not_satiri);
    }
    sag->addSpacing(10);

    sag->addWidget(bolum(QStringLiteral("Program şifresi"), this));
    auto* sifre_satiri = new QHBoxLayout;
    sifre_acik = new QCheckBox(QStringLiteral("Program açılırken şifre sor"), this);
    sifre_acik->setChecked(sifre::acik_mi(v)); // before the handler is connected
    connect(sifre_acik, &QCheckBox::toggled, this, [this](bool acik) { _sifre_degisti(acik); });
    sifre_degistir = new QPushButton(QStringLiteral("Şifreyi değiştir…"), this);
    connect(sifre_degistir, &QPushButton::clicked, this, [this] { _sifre_yenile(); });
    sifre_satiri->addWidget(sifre_acik);
    sifre_satiri->addStretch(1);
    sifre_satiri->addWidget(sifre_degistir);
    sag->addLayout(sifre_satiri);
    sifre_bilgi = aciklama_etiketi(QString(), this);
    sag->addWidget(sifre_bilgi);
    _sifre_yazi();
    sag->addSpacing(10);

    sag->addWidget(bolum(QStringLiteral("Yedek"), this));
    auto* yedek_satiri = aciklama_etiketi(
        QStringLiteral("Her gün kendiliğinden Excel yedeği alınır (son ") + QString::number(yedek::SAKLA) +
            QStringLiteral(" gün saklanır):<br><span style='color:") + tema::YAZI + QStringLiteral("'>") +
            yedek::klasor().toHtmlEscaped() + QStringLiteral("</span>"),
        this);
    yedek_satiri->setTextFormat(Qt::RichText);
    yedek_satiri->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sag->addWidget(yedek_satiri);
    auto* yedek_dugmeleri = new QHBoxLayout;
    auto* al = new QPushButton(QStringLiteral("Şimdi yedek al"), this);
    connect(al, &QPushButton::clicked, this, [this] { _yedek_al(); });
    auto* ac = new QPushButton(QStringLiteral("Yedek klasörünü aç"), this);
    connect(ac, &QPushButton::clicked, this, [this] { _klasoru_ac(); });
    yedek_dugmeleri->addWidget(al);
    yedek_dugmeleri->addWidget(ac);
    yedek_dugmeleri->addStretch(1);
    sag->addLayout(yedek_dugmeleri);
    sag->addStretch(1);

    lay->addSpacing(12);
    lay->addWidget(dugme_kutusu(this, [this] { _kaydet(); }));
    setMinimumWidth(900);
    // A pending password dies with the dialog, saved or not.
    connect(this, &QDialog::finished, this, [this] { islem_ayarla(std::nullopt); });
    if (!m_okunamayan.isEmpty())
        m_okunamayan << QStringLiteral("Kaydet'e basınca gösterilen değerler kaydedilir.");
    okunamayan->setText(m_okunamayan.join(u'\n'));
    okunamayan->setVisible(!m_okunamayan.isEmpty());
    _hesapla();
}

QTimeEdit* AyarlarFormu::saat_kutusu(const QString& anahtar, const QString& alan)
{
    const QString metin = v.ayar(anahtar).value_or(QString());
    const QString sorun = saat_sorunu(metin);
    if (sorun.isEmpty())
        return sahiplen(_saat(metin));
    const QString yerine = varsayilan(anahtar);
    okunamadi(alan, metin, sorun, yerine);
    return sahiplen(_saat(yerine));
}

QTimeEdit* AyarlarFormu::sahiplen(QTimeEdit* k)
{
    k->setParent(this);
    return k;
}

void AyarlarFormu::okunamadi(const QString& alan, const QString& metin, const QString& sorun, const QString& gosterilen)
{
    // A stored text can be of any length: quoted as far as it says enough.
    constexpr qsizetype EN_COK = 40;
    QString alinti = metin;
    if (alinti.size() > EN_COK) {
        alinti.truncate(EN_COK);
        if (alinti.back().isHighSurrogate())
            alinti.chop(1);
        alinti += u'…';
    }
    m_okunamayan << alan + QStringLiteral(": kayıtlı “") + alinti + QStringLiteral("” ") + sorun +
                        QStringLiteral("; yerine ") + gosterilen + QStringLiteral(" gösteriliyor.");
}

void AyarlarFormu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The wrapped lines need the height they take at the shown width, known only
    // once the style sheet is applied; without this the window opened at its
    // bare minimum height and squeezed the time edits.
    if (const int h = heightForWidth(width()); h > height())
        resize(width(), h);
}

AyarlarFormu::~AyarlarFormu()
{
    islem_ayarla(std::nullopt);
}

QTimeEdit* AyarlarFormu::_saat(const QString& metin)
{
    auto* k = new QTimeEdit;
    k->setDisplayFormat(SAAT_BICIMI);
    const QStringList parcalar = metin.split(u':');
    std::optional<qint64> sa, dk;
    if (parcalar.size() == 2) {
        sa = tamsayi(parcalar[0]);
        dk = tamsayi(parcalar[1]);
    }
    if (!sa || !dk) {
        delete k;
        throw DegerHatasi(QStringLiteral("Saat hatalı: ") + metin);
    }
    // An hour or minute out of range leaves the edit at 00:00: it ignores an invalid time.
    if (*sa >= 0 && *sa < 24 && *dk >= 0 && *dk < 60)
        k->setTime(QTime(int(*sa), int(*dk)));
    return k;
}

QString AyarlarFormu::_yaz(const QTimeEdit* k)
{
    return k->time().toString(SAAT_BICIMI);
}

std::optional<int> AyarlarFormu::_hesapla()
{
    int g = 0;
    try {
        g = hesap::gunluk_dk(_yaz(bas), _yaz(bit), std::optional<qint64>(mola->value()));
    } catch (const DegerHatasi& e) {
        gunluk->setText(QStringLiteral("<span style='color:") + tema::KIRMIZI + QStringLiteral("'>") +
                        e.metin().toHtmlEscaped() + QStringLiteral("</span>"));
        ornek->setText(QString());
        return std::nullopt;
    }
    const QString sure = hesap::sure_yazi(g);
    const QString a = hesap::bicim(200000);
    const QString b = hesap::bicim(hesap::hak_edis(QStringLiteral("mesai"), 200000, 120, g));
    gunluk->setText(QStringLiteral("<b>") + sure + QStringLiteral("</b>"));
    ornek->setText(QStringLiteral("Örnek: yevmiye ") + a + QStringLiteral(", 2 saat mesai → ") + a +
                   QStringLiteral(" + 2 ÷ ") + sure + QStringLiteral(" × ") + a + QStringLiteral(" = <b>") + b +
                   QStringLiteral("</b>"));
    return g;
}

void AyarlarFormu::_kaydet()
{
    if (!_hesapla()) {
        _hata(this, QStringLiteral("Çalışma saatlerini düzeltin."));
        return;
    }
    const QString eski = v.ayar(QStringLiteral("soru_saati")).value_or(QStringLiteral("17:30"));
    const QString yeni = _yaz(soru);
    // One transaction: a failure halfway leaves the old settings, not a mix.
    v.islem([&] {
        v.ayar_yaz(QStringLiteral("soru_saati"), yeni);
        v.ayar_yaz(QStringLiteral("is_baslangic"), _yaz(bas));
        v.ayar_yaz(QStringLiteral("is_bitis"), _yaz(bit));
        v.ayar_yaz(QStringLiteral("mola_dk"), mola->value());
        v.ayar_yaz(QStringLiteral("windows_ile_baslat"),
                   otomatik->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    try {
        baslangic::ayarla(otomatik->isChecked());
    } catch (const hata::SistemHatasi& e) {
        _hata(this, QStringLiteral("Windows başlangıç ayarı yapılamadı: ") + e.metin());
    }
    if (_sifre_islem) {
        if (_sifre_islem->tur == SifreIslemi::Tur::Belirle)
            v.islem([&] { sifre::belirle(v, _sifre_islem->sifre); });
        else
            v.islem([&] { sifre::kapat(v); });
        islem_ayarla(std::nullopt); // done: the password text is overwritten now
    }
    const QDate bugun = veri::su_an().date();
    if (yeni != eski && puantaj::cevaplandi_mi(v, bugun))
        kutular::bilgi(this, QStringLiteral("Günlük soru"),
                       QStringLiteral("Bugün (") + bugun.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(") zaten işaretlendi; bugün tekrar sorulmaz.\nİlk soru yarın ") + yeni +
                           QStringLiteral("'de gelecek.\n\nPencereyi görmek için “Soru penceresini şimdi dene” "
                                          "düğmesini kullanabilirsiniz."));
    accept();
}

void AyarlarFormu::islem_ayarla(std::optional<SifreIslemi> yeni)
{
    if (_sifre_islem)
        _sifre_sil(_sifre_islem->sifre);
    _sifre_islem = std::move(yeni);
}

void AyarlarFormu::_sifre_yazi()
{
    sifre_degistir->setEnabled(sifre_acik->isChecked());
    QString metin;
    if (_sifre_islem && _sifre_islem->tur == SifreIslemi::Tur::Belirle)
        metin = QStringLiteral("Yeni şifre Kaydet'e basınca geçerli olur.");
    else if (_sifre_islem)
        metin = QStringLiteral("Şifre Kaydet'e basınca kaldırılır.");
    else if (sifre_acik->isChecked())
        metin = QStringLiteral("Program her açılışta şifre sorar (günlük soru penceresi şifresiz açılır).");
    else
        metin = QStringLiteral("Şifre yok: program açılışta yalnız Giriş düğmesini gösterir.");
    sifre_bilgi->setText(metin);
}

void AyarlarFormu::_geri_al(bool durum)
{
    const QSignalBlocker engel(sifre_acik);
    sifre_acik->setChecked(durum);
}

void AyarlarFormu::_sifre_degisti(bool acik)
{
    if (acik) {
        if (_sifre_islem && _sifre_islem->tur == SifreIslemi::Tur::Kapat) {
            islem_ayarla(std::nullopt); // the stored password simply stays
        } else {
            SifreFormu f(this, false);
            std::optional<QString> s = f.sonuc();
            if (!s)
                _geri_al(false);
            else
                islem_ayarla(SifreIslemi{SifreIslemi::Tur::Belirle, std::move(*s)});
        }
    } else {
        if (_sifre_islem && _sifre_islem->tur == SifreIslemi::Tur::Belirle && !sifre::acik_mi(v)) {
            islem_ayarla(std::nullopt); // it was only pending
        } else {
            SifreFormu f(this, true, false, &v);
            if (!f.sonuc())
                _geri_al(true);
            else
                islem_ayarla(SifreIslemi{SifreIslemi::Tur::Kapat, {}});
        }
    }
    _sifre_yazi();
}

void AyarlarFormu::_sifre_yenile()
{
    SifreFormu f(this, sifre::acik_mi(v), true, &v);
    std::optional<QString> s = f.sonuc();
    if (!s)
        return;
    islem_ayarla(SifreIslemi{SifreIslemi::Tur::Belirle, std::move(*s)});
    _sifre_yazi();
}

void AyarlarFormu::_yedek_al()
{
    QStringList yazilan;
    try {
        const BeklemeImleci imlec; // a backup takes seconds: no hang look, and restored on every path
        yazilan = yedek::al(v);
    } catch (const std::exception& e) { // any failure of the backup is reported, as the design asks
        _hata(this, QStringLiteral("Yedek alınamadı:\n") + hata_metni(e));
        return;
    }
    kutular::bilgi(this, QStringLiteral("Yedek"),
                   QStringLiteral("Yedek alındı (") + QString::number(yazilan.size()) + QStringLiteral(" dosya):\n") +
                       yedek::klasor());
}

void AyarlarFormu::_klasoru_ac()
{
    const QString klasor = yedek::klasor();
    // Nothing to catch here: the error hook tells the user.
    if (!platform::ac(QUrl::fromLocalFile(klasor)))
        throw hata::SistemHatasi(QStringLiteral("Yedek klasörü açılamadı: ") + klasor, klasor);
}

void AyarlarFormu::_dene()
{
    const QDate bugun = veri::su_an().date();
    if (personel::o_gun_calisanlar(v, bugun).isEmpty()) {
        kutular::bilgi(this, QStringLiteral("Personel yok"), QStringLiteral("Denemek için önce personel ekleyin."));
        return;
    }
    // Test mode saves nothing and is never forced; its result is of no use here.
    soru::GunlukSoru pencere(v, bugun, 1, 1, this, true, true);
    pencere.exec();
}

} // namespace formlar
