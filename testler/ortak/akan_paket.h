// Workbook packages built in memory whose entries are streamed into libzip
// from repeated pieces, so a part of hundreds of MiB is never held.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace test {

struct ElKitap;

// An entry's bytes as pieces, each repeated: a part of hundreds of MiB is
// streamed into libzip, never held.
struct Parca
{
    QByteArray bayt;
    qint64 kez = 1;
};
using Desen = std::vector<Parca>;

struct AkisGirdisi
{
    QString ad;
    Desen desen;
    bool sikistir = true;
};

// The archive of the given entries, deflated at the fastest level where asked.
QByteArray paketle(const std::vector<AkisGirdisi>& girdiler);
// The book's entries, with those named in `yerine` replaced by streamed ones.
QByteArray paketle(const ElKitap& ek, const std::vector<AkisGirdisi>& yerine = {}, bool sikistir = true);

} // namespace test
