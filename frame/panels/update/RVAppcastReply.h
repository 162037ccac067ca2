// What an update reply says: the state the update panel shows for it, and for a newer
// version its description and download address. A reply comes from the network and is
// judged as hostile: anything damaged, incomplete or with a link that is not a web
// address is the error state.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class RVAppcastReply {
public:
    // The panel's states, in the order of its pages.
    enum State { Loading = 0, UpToDate = 1, UpdateAvailable = 2, Error = 3 };
    // The largest reply read; anything longer is cut off and so fails to parse.
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    State state = Error;
    QString note;
    QString link;

    // Judges the reply against the running version, the entries of the locale first.
    static RVAppcastReply evaluate(const QByteArray& reply, const QString& runningVersion, const QString& locale);

    // The numbers of a version "2.1.3.1200"; none unless it is dot-separated numbers.
    static std::optional<std::vector<qulonglong>> parseVersion(const QString& version);
    // Negative, 0 or positive as a is older than, equal to or newer than b, number by
    // number, a missing number counting as 0; none when either does not parse.
    static std::optional<int> compareVersions(const QString& a, const QString& b);
    // A web address to open: a link without a scheme as "http://" and the link; none for
    // any scheme but http and https.
    static std::optional<QString> webLink(const QString& link);
};
