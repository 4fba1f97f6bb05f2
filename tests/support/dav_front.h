#pragma once
// A small HTTP front of the test's own on 127.0.0.1, before the suite's
// real Apache: it passes each request on (one request a connection) and
// hands the answer back, or misbehaves as a server might:
//
//   EndlessBody     GET of a library and PROPFIND of a learner's folder
//                   answered 200/207 with bytes that never end (the front
//                   gives up after kEndlessCap bytes, or when the client
//                   goes)
//   Trickle         every answer sent one byte every trickleMs
//   NoEtags         no ETag header, no getetag property: a server without
//                   entity tags
//   HostileListing  the listing of a learner's folder also names the files
//                   of `hostileNames` (given as they go into the href,
//                   percent-encoded), and a GET of any path holding
//                   "hostile" is answered with `hostileBody`
//
// It runs on a thread of its own with blocking sockets, so it answers
// while the test's thread waits in a sync.

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <atomic>

class DavFront : public QThread {
public:
    enum class Fault { None, EndlessBody, Trickle, NoEtags, HostileListing };
    static constexpr qint64 kEndlessCap = 256ll * 1024 * 1024;

    // `backendPort`: the port of the server on 127.0.0.1 it stands before.
    DavFront(int backendPort, Fault fault);
    ~DavFront() override;

    // Listens and waits until it does; false when it cannot.
    bool Start();
    // "http://127.0.0.1:PORT/dav/" and friends.
    QString Address(const char* location = "dav") const;
    // "METHOD PATH" of each request received so far.
    QStringList Requests() const;
    // The most bytes one answer of EndlessBody sent before the client went.
    qint64 EndlessSent() const { return endlessSent_; }

    Fault fault;
    int trickleMs = 100;
    QStringList hostileNames;
    QByteArray hostileBody;

protected:
    void run() override;

private:
    void Serve(class QTcpSocket& client);

    int backendPort_;
    std::atomic<int> port_{0};
    std::atomic<bool> stop_{false};
    std::atomic<qint64> endlessSent_{0};
    mutable QMutex mutex_;
    QStringList requests_;
};
