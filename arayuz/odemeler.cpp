// The payments list: filters, the table with its total, new payment and deletion.
#include "arayuz/odemeler.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/kutular.h"
#include "arayuz/tema.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace odemeler {

namespace {

// Drives a payments window in which the filters, the shared list and the table form one loop. The
// person combo and the two date boxes feed doldur, which reads the matching payments once, sums
// them and fills the table with cells that all point into that one list. The constructor builds
// the widgets, connects the filters and ends in a first doldur. yeni and sil write through the
// odeme functions, set degisti and call doldur again, because the cells show a snapshot that no
// write updates. The payment id travels in column 0, from the cell to sil.
std::optional<qint64> kisi_verisi(const QVariant& d)
{
    // The type is tested first because toLongLong on the invalid value of "Tümü" would give 0,
    // which looks like an id. Ids must be stored as qlonglong: one stored as int would read as
    // nobody chosen.
    if (d.typeId() == QMetaType::LongLong)
        return d.toLongLong();
    return std::nullopt;
}

// "YYYY-MM-DD" → "DD.MM.YYYY"; the stored text is always an ISO date.
QString nokta_tarih(const QString& iso)
{
    // The fixed positions below need ten characters; a text of another length, or one that is no
    // date, comes back unchanged.
    if (iso.size() != 10 || !H::iso_oku(iso).isValid())
        return iso;
    // The buffer starts with undefined content, so all ten positions must be written: "2024-03-07"
    // gives 07 from places 8 and 9, 03 from 5 and 6, then 2024, hence "07.03.2024".
    QString s(10, Qt::Uninitialized);
    QChar* c = s.data();
    const QChar* t = iso.constData();
    c[0] = t[8], c[1] = t[9], c[2] = u'.', c[3] = t[5], c[4] = t[6], c[5] = u'.';
    c[6] = t[0], c[7] = t[1], c[8] = t[2], c[9] = t[3];
    return s;
}

// A cell of the list. The whole history can be a hundred thousand rows: each
// cell keeps only its record and column and writes its text when asked
// (values set on the item itself come first).
class OdemeHucresi : public QTableWidgetItem
{
public:
    // Takes a share in the list, which thus lives until the last cell of its fill is deleted.
    // satir has to be a valid index, as data() does not check it.
    OdemeHucresi(std::shared_ptr<const QList<odeme::OdemeKaydi>> liste, int satir, int sutun)
        : QTableWidgetItem(UserType), m_liste(std::move(liste)), m_satir(satir), m_sutun(sutun)
    {
    }

    // Qt calls this for every role it draws or measures, so the text is built on each call. text()
    // comes through here too, which is how sil gets its wording.
    QVariant data(int rol) const override
    {
        QVariant d = QTableWidgetItem::data(rol);
        if (d.isValid())
            return d;
        const odeme::OdemeKaydi& o = (*m_liste)[m_satir];
        switch (rol) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (m_sutun) {
            case 0:
                return nokta_tarih(o.tarih);
            case 1:
                return o.ad.value_or(QString());
            case 2:
                return H::bicim(o.tutar);
            case 3:
                return o.sekil;
            default:
                return o.aciklama.value_or(QString());
            }
        case Qt::UserRole:
            if (m_sutun == 0)
                return QVariant::fromValue<qlonglong>(o.id);
            break;
        case Qt::TextAlignmentRole:
            if (m_sutun == 2)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default:
            break;
        }
        // Still invalid at this point, which tells Qt that the cell has nothing set for the role.
        return d;
    }

private:
    std::shared_ptr<const QList<odeme::OdemeKaydi>> m_liste;
    int m_satir;
    int m_sutun;
};

// Updates back on however the fill ends.
struct GuncellemeKapali
{
    QWidget* w;
    bool onceki;
    // onceki is read before the body switches updates off, so the destructor puts back the state
    // it found and a fill inside another one does not switch them on early.
    explicit GuncellemeKapali(QWidget* w_) : w(w_), onceki(w_->updatesEnabled()) { w->setUpdatesEnabled(false); }
    ~GuncellemeKapali() { w->setUpdatesEnabled(onceki); }
};

} // namespace

// Labels and buttons are created without a parent; adding suzgec and alt to dikey hands their
// widgets to this window, which then owns them.
OdemelerPenceresi::OdemelerPenceresi(veri::Veri& v_, QWidget* ust) : QDialog(ust), v(v_)
{
    setWindowTitle(QStringLiteral("Ödemeler — tüm personel"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(20, 16, 20, 14);
    dikey->setSpacing(10);

    const QDate bugun = veri::su_an().date();
    auto* suzgec = new QHBoxLayout;
    suzgec->addWidget(new QLabel(QStringLiteral("Personel")));
    kisi = new QComboBox;
    kisi->addItem(QStringLiteral("Tümü"));
    for (const auto& p : personel::liste(v))
        kisi->addItem(p.aktif == 0 ? p.ad + QStringLiteral(" (ayrıldı)") : p.ad, QVariant::fromValue<qlonglong>(p.id));
    kisi->setMinimumWidth(200);
    suzgec->addWidget(kisi);
    suzgec->addSpacing(12);
    suzgec->addWidget(new QLabel(QStringLiteral("Tarih")));
    bas = formlar::tarih_kutusu(QDate(bugun.year(), 1, 1));
    suzgec->addWidget(bas);
    suzgec->addWidget(new QLabel(QStringLiteral("–")));
    bit = formlar::tarih_kutusu(bugun);
    suzgec->addWidget(bit);
    const std::pair<QString, QString> araliklar[] = {{QStringLiteral("Bu ay"), QStringLiteral("ay")},
                                                     {QStringLiteral("Bu yıl"), QStringLiteral("yil")},
                                                     {QStringLiteral("Tümü"), QStringLiteral("tum")}};
    for (const auto& [yazi, kod] : araliklar) {
        auto* b = new QPushButton(yazi);
        b->setObjectName(tema::sinif::DUZ);
        // The code is copied into the lambda, since araliklar is a local that is gone by the time
        // a click arrives.
        connect(b, &QPushButton::clicked, this, [this, kod = kod] { _aralik(kod); });
        suzgec->addWidget(b);
    }
    suzgec->addStretch(1);
    dikey->addLayout(suzgec);

    // Connected only now: filling the combo and the first dates refresh nothing.
    connect(kisi, &QComboBox::currentIndexChanged, this, [this] { doldur(); });
    connect(bas, &QDateEdit::dateChanged, this, [this] { doldur(); });
    connect(bit, &QDateEdit::dateChanged, this, [this] { doldur(); });

    // The five columns must agree with the inner loop of doldur and the column switch in
    // OdemeHucresi::data.
    tablo = new QTableWidget(0, 5);
    tablo->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Personel"), QStringLiteral("Tutar"),
                                      QStringLiteral("Şekil"), QStringLiteral("Açıklama")});
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    QHeaderView* yatay = tablo->horizontalHeader();
    yatay->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    yatay->setSectionResizeMode(1, QHeaderView::Stretch);
    yatay->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    yatay->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    yatay->setSectionResizeMode(4, QHeaderView::Stretch);
    dikey->addWidget(tablo, 1);

    auto* alt = new QHBoxLayout;
    auto* yeni_b =
        new QPushButton(tema::ikon(QStringLiteral("arti"), QStringLiteral("white")), QStringLiteral("Yeni ödeme"));
    yeni_b->setObjectName(tema::sinif::YESIL);
    connect(yeni_b, &QPushButton::clicked, this, [this] { yeni(); });
    alt->addWidget(yeni_b);
    auto* sil_b = new QPushButton(QStringLiteral("Seçili ödemeyi sil"));
    sil_b->setObjectName(tema::sinif::TEHLIKE);
    connect(sil_b, &QPushButton::clicked, this, [this] { sil(); });
    alt->addWidget(sil_b);
    alt->addStretch(1);
    toplam = new QLabel;
    toplam->setObjectName(tema::sinif::BOLUM);
    alt->addWidget(toplam);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    connect(kapat, &QPushButton::clicked, this, [this] { accept(); });
    alt->addWidget(kapat);
    dikey->addLayout(alt);

    resize(900, 560);
    // Comes last because doldur writes to tablo and toplam, which are null until built above.
    doldur();
}

void OdemelerPenceresi::doldur()
{
    const std::optional<qint64> pid = kisi_verisi(kisi->currentData());
    const auto liste = std::make_shared<const QList<odeme::OdemeKaydi>>(
        odeme::tum_liste(v, pid, formlar::tarih_al(bas), formlar::tarih_al(bit)));

    // Summed from the records rather than the cells, so no formatted amount is ever parsed back.
    qint64 toplam_k = 0;
    for (const auto& o : *liste)
        toplam_k = H::topla(toplam_k, o.tutar);
    {
        // The inner braces end this guard before the total is written.
        const GuncellemeKapali kapali(tablo);
        // With sorting on, setItem could move the row being filled and its remaining cells would
        // land in another one.
        tablo->setSortingEnabled(false);
        const int n = int(liste->size());
        // Surplus rows go with their cells; in the others setItem takes ownership of the new cell
        // and deletes the old one.
        tablo->setRowCount(n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 5; ++c)
                tablo->setItem(r, c, new OdemeHucresi(liste, r, c));
    }
    toplam->setText(QString::number(liste->size()) + QStringLiteral(" ödeme · toplam ") + H::bicim(toplam_k));
}

void OdemelerPenceresi::_aralik(const QString& gun)
{
    const QDate bugun = veri::su_an().date();
    // On 15 March 2024 "ay" starts at 1 March and "yil" at 1 January; the whole history starts at
    // the first payment's date, or today when there is none.
    QDate ilk;
    if (gun == u"ay")
        ilk = QDate(bugun.year(), bugun.month(), 1);
    else if (gun == u"yil")
        ilk = QDate(bugun.year(), 1, 1);
    else
        ilk = odeme::ilk_tarih(v).value_or(bugun);
    for (const auto& [kutu, tarih] : {std::pair{bas, ilk}, std::pair{bit, bugun}}) {
        // Otherwise the first setDate could already refresh the list, with the new start and the
        // old end.
        const QSignalBlocker kilit(kutu);
        kutu->setDate(tarih);
    }
    doldur();
}

void OdemelerPenceresi::yeni()
{
    const auto kisiler = personel::liste(v, true);
    if (kisiler.isEmpty()) {
        kutular::bilgi(this, QStringLiteral("Personel yok"), QStringLiteral("Önce personel ekleyin."));
        return;
    }
    formlar::OdemeFormu form(std::nullopt, this, kisiler);
    // A person who left is not in the dialog's list: it then starts on "— seçin —".
    if (const auto pid = kisi_verisi(kisi->currentData()))
        for (int i = 0; i < form.k->count(); ++i)
            if (kisi_verisi(form.k->itemData(i)) == pid) {
                form.k->setCurrentIndex(i);
                break;
            }
    // Cancelling leaves the list and degisti untouched.
    if (form.exec() != QDialog::Accepted)
        return;
    // Relies on an accepted form holding a person, as an empty pid must not be dereferenced.
    odeme::ekle(v, *form.pid, form.tarih, form.tutar, form.sekil, form.aciklama);
    // Set after ekle has returned, so an exception from it leaves the flag as it was.
    degisti = true;
    doldur();
}

void OdemelerPenceresi::sil()
{
    // Without a current cell the row is -1 and nothing is asked.
    const int r = tablo->currentRow();
    if (r < 0)
        return;
    // Id and wording are both taken before the box opens, so the payment named in the question is
    // the one deleted.
    const qint64 oid = tablo->item(r, 0)->data(Qt::UserRole).toLongLong();
    const QString soru = tablo->item(r, 1)->text() + QStringLiteral(" — ") + tablo->item(r, 0)->text() +
                         QStringLiteral(" tarihli ") + tablo->item(r, 2)->text() +
                         QStringLiteral(" ödeme silinsin mi?");
    if (!kutular::evet_mi(this, QStringLiteral("Ödemeyi sil"), soru))
        return;
    odeme::sil(v, oid);
    degisti = true;
    doldur();
}

} // namespace odemeler
