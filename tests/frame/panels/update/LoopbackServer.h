// A web server on this machine for the update tests: each request is answered by its
// path with a canned response, and a path it does not know is never answered; and the
// replies it serves.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <map>

inline QByteArray Plist(const QString& version, const QString& type, const QString& link,
                        const QString& locale = "en_US", const QString& detail = "Faster maps")
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>RVUpdateInfoDetail</key><dict><key>%4</key><string>%5</string></dict>"
               "<key>RVUpdateInfoLinkurl</key><dict><key>%4</key><string>%3</string></dict>"
               "<key>RVAppVersionString</key><string>%1</string>"
               "<key>RVBundleProductType</key><string>%2</string></dict></plist>")
        .arg(version, type, link, locale, detail)
        .toUtf8();
}

// Answers each request by its path with a canned response; a path it does not know is
// never answered.
class LoopbackServer : public QTcpServer {
public:
    LoopbackServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        });
    }
    QUrl Url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    std::map<QString, QByteArray> responses;
    QByteArray lastRequest;
    int requests = 0;

private:
    void Answer(QTcpSocket* socket)
    {
        lastRequest = socket->readAll();
        ++requests;
        const QString path = QString::fromLatin1(lastRequest.split(' ').value(1));
        const auto found = responses.find(path);
        if (found != responses.end()) {
            socket->write(found->second);
            socket->disconnectFromHost();
        }
    }
};

inline QByteArray Ok(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

inline QByteArray Redirect(const QString& to)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}
