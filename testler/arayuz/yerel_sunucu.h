// A version feed on 127.0.0.1 that answers well or badly on purpose, by path.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>

// Serves canned HTTP answers on a loopback port, picked by the request path. A test stores a Cevap
// with ayarla and gives the client the URL from adres; baglanti gathers the request, records and
// counts it, and cevapla answers, with 404 for an unregistered path. Everything runs on signals,
// so the server's thread needs a running event loop.
class YerelSunucu : public QTcpServer
{
public:
    struct Cevap
    {
        int durum = 200;
        QByteArray govde;
        QByteArray ek_baslik; // extra header lines, each ending in \r\n
        bool sessiz = false;  // never answers
        bool damla = false;   // headers, then one byte every 100 ms, forever
    };

    YerelSunucu()
    {
        // Port 0 lets the system choose a free port, which adres reads back.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                baglanti(s);
        });
    }

    QString adres(const QString& yol) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(yol);
    }

    // Replaces an earlier answer for the same path. The key must equal the request target exactly,
    // query included.
    void ayarla(const QByteArray& yol, Cevap c) { m_cevaplar.insert(yol, std::move(c)); }

    int istek_sayisi() const { return m_sayi.load(); }
    QByteArray son_istek() const
    {
        QMutexLocker k(&m_kilit);
        return m_son;
    }

private:
    void baglanti(QTcpSocket* s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // One buffer per connection, since a request may arrive in pieces; it is freed with the
        // socket.
        auto* tampon = new QByteArray;
        connect(s, &QObject::destroyed, [tampon] { delete tampon; });
        connect(s, &QTcpSocket::readyRead, s, [this, s, tampon] {
            *tampon += s->readAll();
            const qsizetype son = tampon->indexOf("\r\n\r\n");
            if (son < 0)
                return;
            const QByteArray istek = tampon->left(son + 4);
            tampon->clear();
            {
                QMutexLocker k(&m_kilit);
                m_son = istek;
            }
            ++m_sayi;
            // "GET /a HTTP/1.1" split at blanks gives "/a" at index 1.
            const QByteArray yol = istek.split(' ').value(1);
            cevapla(s, m_cevaplar.value(yol, Cevap{404, "yok", {}, false, false}));
        });
    }

    static void cevapla(QTcpSocket* s, const Cevap& c)
    {
        // The connection stays open, so the client has to give up by itself.
        if (c.sessiz)
            return;
        QByteArray bas =
            "HTTP/1.1 " + QByteArray::number(c.durum) + " X\r\n" + c.ek_baslik + "Content-Type: application/json\r\n";
        if (c.damla) {
            // At ten bytes a second the announced million would take over 27 hours.
            s->write(bas + "Content-Length: 1000000\r\n\r\n");
            auto* z = new QTimer(s);
            connect(z, &QTimer::timeout, s, [s] { s->write(" "); });
            z->start(100);
            return;
        }
        s->write(bas + "Content-Length: " + QByteArray::number(c.govde.size()) + "\r\nConnection: close\r\n\r\n" +
                 c.govde);
        s->disconnectFromHost();
    }

    QHash<QByteArray, Cevap> m_cevaplar;
    std::atomic<int> m_sayi{0};
    mutable QMutex m_kilit;
    QByteArray m_son;
};
