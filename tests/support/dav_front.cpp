#include "support/dav_front.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace {

constexpr int kWaitMs = 5000;

struct Request {
    QByteArray head;  // request line and headers, without the blank line
    QByteArray body;
    QByteArray method;
    QByteArray path;
};

bool ReadRequest(QTcpSocket& socket, Request& request) {
    QByteArray data;
    int end = -1;
    while ((end = data.indexOf("\r\n\r\n")) < 0) {
        if (!socket.waitForReadyRead(kWaitMs)) return false;
        data += socket.readAll();
    }
    request.head = data.left(end);
    request.body = data.mid(end + 4);
    qint64 length = 0;
    for (const QByteArray& line : request.head.split('\n')) {
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    while (request.body.size() < length) {
        if (!socket.waitForReadyRead(kWaitMs)) return false;
        request.body += socket.readAll();
    }
    const QList<QByteArray> first = request.head.left(request.head.indexOf("\r\n")).split(' ');
    if (first.size() < 2) return false;
    request.method = first[0];
    request.path = first[1];
    return true;
}

// The request as HTTP/1.0 without keep-alive, so that the answer comes
// whole, unchunked, and ends when the connection closes.
QByteArray Forwarded(const Request& request) {
    QByteArray head;
    const QList<QByteArray> lines = request.head.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i].trimmed();
        if (i == 0) {
            line = request.method + ' ' + request.path + " HTTP/1.0";
        } else {
            const QByteArray lower = line.toLower();
            if (lower.startsWith("connection:") || lower.startsWith("keep-alive:") ||
                lower.startsWith("accept-encoding:"))
                continue;
        }
        head += line + "\r\n";
    }
    return head + "Connection: close\r\n\r\n" + request.body;
}

QByteArray AskBackend(int port, const QByteArray& bytes) {
    QTcpSocket backend;
    backend.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!backend.waitForConnected(kWaitMs)) return QByteArray();
    backend.write(bytes);
    backend.waitForBytesWritten(kWaitMs);
    QByteArray answer;
    while (backend.state() == QAbstractSocket::ConnectedState && backend.waitForReadyRead(kWaitMs))
        answer += backend.readAll();
    answer += backend.readAll();
    return answer;
}

struct Answer {
    QByteArray head;  // status line and headers
    QByteArray body;
};

Answer Split(const QByteArray& raw) {
    const int end = raw.indexOf("\r\n\r\n");
    if (end < 0) return {raw, QByteArray()};
    return {raw.left(end), raw.mid(end + 4)};
}

// Whole again, with the length of the body it now has and the connection
// closed after it.
QByteArray Joined(const Answer& answer, bool keepEtag = true) {
    QByteArray head;
    for (const QByteArray& line : answer.head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const QByteArray lower = trimmed.toLower();
        if (lower.startsWith("content-length:") || lower.startsWith("connection:") || lower.startsWith("keep-alive:") ||
            lower.startsWith("transfer-encoding:"))
            continue;
        if (!keepEtag && lower.startsWith("etag:")) continue;
        head += trimmed + "\r\n";
    }
    if (head.startsWith("HTTP/1.0")) head.replace(0, 8, "HTTP/1.1");
    return head + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
           answer.body;
}

bool Send(QTcpSocket& socket, const QByteArray& bytes) {
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(kWaitMs)) return false;
    return socket.state() == QAbstractSocket::ConnectedState;
}

// A learner's folder on the server: /<location>/Lexilark/<id>/.
bool IsLearnerFolder(const QByteArray& path) {
    static const QRegularExpression folder("^/[^/]+/Lexilark/[0-9a-f]{32}/$");
    return folder.match(QString::fromLatin1(path)).hasMatch();
}

}  // namespace

DavFront::DavFront(int backendPort, Fault fault) : fault(fault), backendPort_(backendPort) {}

DavFront::~DavFront() {
    stop_ = true;
    wait();
}

bool DavFront::Start() {
    start();
    const QDeadlineTimer deadline(kWaitMs);
    while (port_ == 0 && !deadline.hasExpired() && isRunning()) QThread::msleep(5);
    return port_ > 0;
}

QString DavFront::Address(const char* location) const {
    return QString("http://127.0.0.1:%1/%2/").arg(port_.load()).arg(location);
}

QStringList DavFront::Requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

void DavFront::run() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return;
    port_ = server.serverPort();
    while (!stop_) {
        if (!server.waitForNewConnection(50)) continue;
        while (QTcpSocket* client = server.nextPendingConnection()) {
            Serve(*client);
            client->disconnectFromHost();
            if (client->state() != QAbstractSocket::UnconnectedState) client->waitForDisconnected(1000);
            delete client;
        }
    }
}

void DavFront::Serve(QTcpSocket& client) {
    Request request;
    if (!ReadRequest(client, request)) return;
    {
        QMutexLocker lock(&mutex_);
        requests_ << QString::fromLatin1(request.method + ' ' + request.path);
    }
    const bool listing = request.method == "PROPFIND" && IsLearnerFolder(request.path);
    if (fault == Fault::EndlessBody && ((request.method == "GET" && request.path.endsWith(".lx")) || listing)) {
        QByteArray head = listing ? "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                                  : "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
        if (!Send(client, head + "Connection: close\r\n\r\n")) return;
        if (listing) Send(client, "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">");
        const QByteArray chunk = listing ? QByteArray("<D:response><D:href>x</D:href></D:response>").repeated(1500)
                                         : QByteArray(64 * 1024, 'x');
        qint64 sent = 0;
        while (!stop_ && sent < kEndlessCap && Send(client, chunk)) sent += chunk.size();
        endlessSent_ = std::max<qint64>(endlessSent_, sent);
        return;
    }
    if (fault == Fault::HostileListing && request.method == "GET" && request.path.contains("hostile")) {
        Send(client,
             Joined({"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nETag: \"hostile\"", hostileBody}));
        return;
    }

    Answer answer = Split(AskBackend(backendPort_, Forwarded(request)));
    if (answer.head.isEmpty()) return;
    if (fault == Fault::NoEtags && request.method == "PROPFIND") {
        static const QRegularExpression etag("<([A-Za-z0-9]+:)?getetag[^>]*(/>|>[^<]*</([A-Za-z0-9]+:)?getetag>)");
        answer.body = QString::fromUtf8(answer.body).remove(etag).toUtf8();
    }
    if (fault == Fault::HostileListing && listing && answer.head.contains(" 207 ")) {
        QByteArray extra;
        for (const QString& name : hostileNames) {
            extra += "<D:response><D:href>" + request.path + name.toUtf8() +
                     "</D:href><D:propstat><D:prop><D:resourcetype/><D:getcontentlength>" +
                     QByteArray::number(hostileBody.size()) +
                     "</D:getcontentlength><D:getetag>\"hostile\"</D:getetag></D:prop>"
                     "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>";
        }
        const int end = answer.body.lastIndexOf("</D:multistatus>");
        if (end >= 0) answer.body.insert(end, extra);
    }
    const QByteArray whole = Joined(answer, fault != Fault::NoEtags);
    if (fault != Fault::Trickle) {
        Send(client, whole);
        return;
    }
    for (qsizetype i = 0; i < whole.size() && !stop_; ++i) {
        if (!Send(client, whole.mid(i, 1))) return;
        QThread::msleep(static_cast<unsigned long>(trickleMs));
    }
}
