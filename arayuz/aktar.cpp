// The import dialog: workbook, sheet list, preview and the import itself.
#include "arayuz/aktar.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/kutular.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace aktar {

namespace {

// Lower-cases the whole word first and then raises its first letter, so "IŞIK" passes through
// "ışık" and ends as "Işık".
QString kelime(const QString& k)
{
    // Keeps the at(0) below off an empty string.
    if (k.isEmpty())
        return k;
    const QString kucuk = veri::tr_kucuk(k);
    // The first character is a code point: a letter outside the BMP stays whole.
    const qsizetype n = kucuk.at(0).isHighSurrogate() && kucuk.size() > 1 && kucuk.at(1).isLowSurrogate() ? 2 : 1;
    const QString ilk = kucuk.left(n);
    QString bas;
    // toUpper() follows no locale and would turn "i" into "I", so the dotted and dotless letters
    // are mapped by hand: "izmir" gives "İzmir".
    if (ilk == u"i")
        bas = QStringLiteral("İ");
    else if (ilk == u"ı")
        bas = QStringLiteral("I");
    else
        bas = ilk.toUpper();
    return bas + kucuk.mid(n);
}

// Builds the text of one list row, such as "Sayfa1  —  Usta, 2021: 210 gün, 5 ödeme". The year is
// optional and is dereferenced only when set; otherwise the row says "yıl yok".
QString satir_metni(const excel::OkunanSayfa& s)
{
    return s.ad.trimmed() + QStringLiteral("  —  ") + s.kisi + QStringLiteral(", ") +
           (s.yil ? QString::number(*s.yil) : QStringLiteral("yıl yok")) + QStringLiteral(": ") +
           QString::number(s.gunler.size()) + QStringLiteral(" gün, ") + QString::number(s.odemeler.size()) +
           QStringLiteral(" ödeme");
}

// A sheet's payments may come from any number of rows: a sum that does not
// fit is refused, not shown wrapped.
qint64 odeme_toplami(const excel::OkunanSayfa& s)
{
    qint64 t = 0;
    for (const auto& o : s.odemeler)
        t = H::topla(t, o.tutar);
    return t;
}

} // namespace

QString _tr_baslik(const QString& metin)
{
    QStringList kelimeler;
    QString k;
    for (const QChar c : metin) {
        if (c.isSpace()) {
            // exchange hands the finished word on and empties k in one step. In a run of spaces
            // the later ones find k empty and add nothing, so the join gets no empty words.
            if (!k.isEmpty())
                kelimeler << kelime(std::exchange(k, QString()));
        } else {
            k += c;
        }
    }
    // A last word with no white space after it is still in k when the loop ends.
    if (!k.isEmpty())
        kelimeler << kelime(k);
    return kelimeler.join(u' ');
}

// Builds the dialog with no workbook read yet. secili_pid only preselects an entry of the combo;
// the user can still choose another.
AktarPenceresi::AktarPenceresi(veri::Veri& v_, QWidget* ust, std::optional<qint64> secili_pid) : QDialog(ust), v(v_)
{
    setWindowTitle(QStringLiteral("Excel'den aktar"));
    QVBoxLayout* dikey = formlar::dikey_duzen(this);
    dikey->addWidget(formlar::aciklama_etiketi(QStringLiteral(
        "Eski yevmiye çizelgenizi (ay satırları, 1–31 gün sütunları, çalışılan günde “x”) seçin. Her sayfa bir yıl "
        "olarak okunur. Var olan gün kayıtları değişmez; aynı tarih ve tutardaki ödeme ikinci kez eklenmez.")));

    auto* dosya_satiri = new QHBoxLayout;
    // A long path is cut in its middle, so that the file's own name stays in sight.
    dosya = new sade::YolEtiketi(QStringLiteral("Dosya seçilmedi"));
    dosya_satiri->addWidget(dosya, 1);
    auto* sec_b = new QPushButton(tema::ikon(QStringLiteral("excel"), tema::YESIL), QStringLiteral("Dosya seç…"));
    connect(sec_b, &QPushButton::clicked, this, [this] { _dosya(); });
    dosya_satiri->addWidget(sec_b);
    dikey->addLayout(dosya_satiri);

    auto* bolum = new QLabel(QStringLiteral("Aktarılacak sayfalar"));
    bolum->setObjectName(tema::sinif::BOLUM);
    dikey->addWidget(bolum);

    liste = new QListWidget;
    liste->setMinimumHeight(130);
    dikey->addWidget(liste);

    uyari = new QPlainTextEdit;
    uyari->setReadOnly(true);
    uyari->setMinimumHeight(130);
    dikey->addWidget(uyari);

    auto* form = new QFormLayout;
    kisi = new QComboBox;
    kisi->addItem(QStringLiteral("— seçin —"));
    kisi->addItem(QStringLiteral("➕ Yeni personel oluştur (sayfadaki adla)"), YENI);
    for (const auto& p : personel::liste(v))
        kisi->addItem(p.ad, QVariant::fromValue<qlonglong>(p.id));
    // An id of 0 counts as no person. An id that is not in the list leaves the combo on "— seçin
    // —".
    if (secili_pid && *secili_pid != 0)
        for (int i = 0; i < kisi->count(); ++i) {
            const QVariant d = kisi->itemData(i);
            if (d.typeId() == QMetaType::LongLong && d.toLongLong() == *secili_pid) {
                kisi->setCurrentIndex(i);
                break;
            }
        }
    form->addRow(QStringLiteral("Hangi personele?"), kisi);
    dikey->addLayout(form);

    auto* kutu = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The renamed standard buttons keep their roles, so they still arrive as accepted and rejected
    // below.
    tamam_b = kutu->button(QDialogButtonBox::Ok);
    tamam_b->setText(QStringLiteral("Aktar"));
    tamam_b->setObjectName(tema::sinif::BIRINCIL);
    tamam_b->setEnabled(false);
    kutu->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    dikey->addWidget(kutu);

    // The preview depends on both signals: a changed check affects the year warning and the
    // button, a changed row affects the sheet details.
    connect(liste, &QListWidget::itemChanged, this, [this] { _ozet(); });
    connect(liste, &QListWidget::currentRowChanged, this, [this] { _ozet(); });
    // "Aktar" does not close the dialog by itself: only a successful import does.
    connect(kutu, &QDialogButtonBox::accepted, this, [this] { _aktar(); });
    connect(kutu, &QDialogButtonBox::rejected, this, [this] { reject(); });

    setMinimumSize(600, 560);
}

void AktarPenceresi::_dosya()
{
    const QString yol = kutular::dosya_ac(this, QStringLiteral("Eski yevmiye çizelgesi"), QString(),
                                          QStringLiteral("Excel (*.xlsx *.xlsm)"));
    if (yol.isEmpty())
        return;
    // Read into a local list first: a cancelled or failed choice leaves the previous workbook, its
    // rows and its checks as they were.
    QList<excel::OkunanSayfa> okunan;
    try {
        okunan = excel::dosya_oku(yol);
    } catch (const hata::Hata& h) {
        // Whatever stopped the reading, the user only needs its message.
        kutular::uyari(this, QStringLiteral("Okunamadı"), QStringLiteral("Dosya okunamadı:\n") + h.metin());
        return;
    } catch (const std::exception& h) {
        kutular::uyari(this, QStringLiteral("Okunamadı"),
                       QStringLiteral("Dosya okunamadı:\n") + QString::fromUtf8(h.what()));
        return;
    }
    sayfalar = std::move(okunan);
    dosya->setText(yol);
    dosya->setToolTip(sade::ipucu(yol));
    {
        // sayfalar already holds the new sheets while the list is emptied and refilled. With the
        // list's signals blocked, _ozet does not run on a half-built list.
        const QSignalBlocker kilit(liste);
        liste->clear();
        for (const auto& s : sayfalar) {
            auto* oge = new QListWidgetItem(satir_metni(s));
            oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
            // An item shows a check box only once it has a check state. Starting unchecked, no
            // sheet is imported until the user ticks it.
            oge->setCheckState(Qt::Unchecked);
            liste->addItem(oge);
        }
    }
    if (!sayfalar.isEmpty())
        liste->setCurrentRow(0);
    // Needed for a workbook without sheets too, where no row becomes current: it clears the old
    // preview and disables the button.
    _ozet();
    // Must follow _ozet, which rewrites the same text box and would wipe this message.
    if (sayfalar.isEmpty())
        uyari->setPlainText(QStringLiteral("Bu dosyada tanınan bir yevmiye sayfası bulunamadı."));
}

QList<excel::OkunanSayfa> AktarPenceresi::_secili() const
{
    QList<excel::OkunanSayfa> l;
    // Rows and sheets are paired by index, so the loop stops at the shorter of the two.
    for (int i = 0; i < liste->count() && i < sayfalar.size(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            l << sayfalar[i];
    return l;
}

// Joins two independent parts: details of the current row, whether checked or not, and a warning
// that looks at the checked rows alone.
void AktarPenceresi::_ozet()
{
    const auto secili = _secili();
    QStringList satirlar;
    const int i = liste->currentRow();
    // currentRow() is -1 when no row is current; the details are then left out.
    if (i >= 0 && i < sayfalar.size()) {
        const auto& s = sayfalar[i];
        satirlar << QStringLiteral("“") + s.ad.trimmed() + QStringLiteral("” sayfası:");
        satirlar << QStringLiteral("  %1 çalışılan gün, %2 ödeme (toplam %3)")
                        .arg(QString::number(s.gunler.size()), QString::number(s.odemeler.size()),
                             H::bicim(odeme_toplami(s)));
        if (!s.rirevor.empty()) {
            // The set drops repeated wages and sorts them by amount, not by month: 900, 800, 900
            // is shown as 800, 900.
            std::set<qint64> tutarlar;
            for (const auto& [ay, tutar] : s.rirevor)
                tutarlar.insert(tutar);
            QStringList yazilar;
            for (qint64 t : tutarlar)
                yazilar << H::bicim(t);
            satirlar << QStringLiteral("  Vodeder: ") + yazilar.join(QStringLiteral(", "));
        }
        for (const QString& u : s.uyarilar)
            satirlar << QStringLiteral("  ⚠ ") + u;
    }

    // Counts the checked sheets per year, leaving out those without one. Sheets of 2021, 2021 and
    // 2022 give the counts 2 and 1, so the warning names 2021 alone.
    std::map<int, int> yillar;
    for (const auto& s : secili)
        if (s.yil)
            ++yillar[*s.yil];
    QStringList tekrar;
    for (const auto& [yil, n] : yillar)
        if (n > 1)
            tekrar << QString::number(yil);
    if (!tekrar.isEmpty()) {
        satirlar << QString();
        satirlar << QStringLiteral("⚠ Aynı yıl için birden çok sayfa seçtiniz (") + tekrar.join(QStringLiteral(", ")) +
                        QStringLiteral("). İşaretli günler birleştirilir; doğru olan tek sayfayı seçmeniz önerilir.");
    }
    uyari->setPlainText(satirlar.join(u'\n'));
    // The year warning does not block the import; one checked row is enough.
    tamam_b->setEnabled(!secili.isEmpty());
}

std::optional<qint64> AktarPenceresi::_yeni_kisi(const QList<excel::OkunanSayfa>& secili)
{
    // A copy is sorted because the list order is still needed: the name below comes from the first
    // checked row, not from the earliest year.
    QList<excel::OkunanSayfa> sirali = secili;
    // Sheets without a year sort as year 0 and come first; the search below passes over them.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto& a, const auto& b) { return a.yil.value_or(0) < b.yil.value_or(0); });
    // The first sheet in year order with both a year and a wage is also the
    // first of its year in list order with a wage: the sort is stable.
    const auto ucretli =
        std::find_if(sirali.cbegin(), sirali.cend(), [](const auto& s) { return s.yil && !s.rirevor.empty(); });
    // Returns before anything is written, so no person is created without a starting wage.
    if (ucretli == sirali.cend()) {
        kutular::uyari(this, QStringLiteral("Vodeder yok"),
                       QStringLiteral("Sayfada yevmiye bulunamadı; önce personeli elle ekleyip sonra aktarın."));
        return std::nullopt;
    }
    const int yil = *ucretli->yil;
    // The first wage entry gives both the starting wage and the month in which the person starts.
    const auto [ay, ilk_ucret] = *ucretli->rirevor.begin();
    QString ad = _tr_baslik(secili.front().kisi);
    if (ad.isEmpty())
        ad = QStringLiteral("Personel");
    // The month is padded to two digits: year 2021 and month 3 give "2021-03-01".
    const QString baslangic =
        QString::number(yil) + u'-' + QStringLiteral("%1").arg(ay, 2, 10, QChar(u'0')) + QStringLiteral("-01");
    return personel::ekle(v, ad, ilk_ucret, baslangic);
}

// Settles the target person first, creating one if asked, and then imports the checked sheets
// under that id.
void AktarPenceresi::_aktar()
{
    const auto secili = _secili();
    const QVariant hedef = kisi->currentData();
    if (secili.isEmpty())
        return;
    if (!hedef.isValid()) {
        kutular::uyari(this, QStringLiteral("Personel seçin"), QStringLiteral("Aktarılacak personeli seçin."));
        return;
    }
    qint64 hedef_id = 0;
    excel::AktarimSonucu sonuc;
    try {
        if (hedef.typeId() == QMetaType::QString) {
            const auto yeni = _yeni_kisi(secili);
            // _yeni_kisi has already shown its warning; the dialog stays open for another choice.
            if (!yeni)
                return;
            hedef_id = *yeni;
        } else {
            hedef_id = hedef.toLongLong();
        }
        sonuc = excel::aktar(v, hedef_id, secili);
    } catch (const DegerHatasi& h) {
        kutular::uyari(this, QStringLiteral("Aktarılamadı"), h.metin());
        return;
    }
    // Set once the import has returned and before accept(), so the caller can read it as soon as
    // exec() ends.
    pid = hedef_id;
    QString metin =
        QStringLiteral("%1 gün ve %2 ödeme aktarıldı.").arg(QString::number(sonuc.gun), QString::number(sonuc.odeme));
    if (sonuc.atlanan_gun != 0)
        metin += QStringLiteral("\n%1 gün zaten kayıtlıydı, değiştirilmedi.").arg(QString::number(sonuc.atlanan_gun));
    if (sonuc.atlanan_odeme != 0)
        metin +=
            QStringLiteral("\n%1 ödeme zaten kayıtlıydı, tekrar eklenmedi.").arg(QString::number(sonuc.atlanan_odeme));
    kutular::bilgi(this, QStringLiteral("Aktarıldı"), metin);
    accept();
}

} // namespace aktar
