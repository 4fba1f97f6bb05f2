// Which server addresses may carry the learner's password: decided on the
// host Qt's URL parser finds, the one the requests go to, so that no
// spelling of an address sends the password in the clear to another
// computer.

#include <QtTest>

#include "core/gbktext.h"
#include "platform/syncaddress.h"

class TestSyncAddress : public QObject {
    Q_OBJECT

private slots:
    void theHostTheRequestsGoToDecides_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");  // empty: refused
        QTest::addColumn<QString>("says");  // part of the refusal

        QTest::newRow("https") << "https://dav.jianguoyun.com/dav/"
                               << "dav.jianguoyun.com"
                               << "";
        QTest::newRow("nextcloud, an e-mail in the path")
            << "https://cloud.example.org/remote.php/dav/files/me@example.org/"
            << "cloud.example.org"
            << "";
        QTest::newRow("upper case scheme and host") << "HTTPS://Example.ORG:8443/dav"
                                                    << "example.org"
                                                    << "";
        QTest::newRow("http to localhost") << "http://localhost:8080/dav/"
                                           << "localhost"
                                           << "";
        QTest::newRow("http to LOCALHOST") << "HTTP://LOCALHOST/dav/"
                                           << "localhost"
                                           << "";
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:5000/dav/"
                                           << "127.0.0.1"
                                           << "";
        QTest::newRow("http to 127.10.20.30") << "http://127.10.20.30/dav/"
                                              << "127.10.20.30"
                                              << "";
        QTest::newRow("http to ::1") << "http://[::1]:8080/dav/"
                                     << "::1"
                                     << "";
        QTest::newRow("punycode name") << "https://xn--fsqu00a.xn--0zwm56d/dav/"
                                       << "xn--fsqu00a.xn--0zwm56d"
                                       << "";

        QTest::newRow("http to another computer") << "http://dav.jianguoyun.com/dav/"
                                                  << ""
                                                  << "https://";
        QTest::newRow("fragment hides the host") << "http://192.0.2.1:8080#@127.0.0.1/dav/"
                                                 << ""
                                                 << "#";
        QTest::newRow("query hides the host") << "http://192.0.2.1:8080?@127.0.0.1/dav/"
                                              << ""
                                              << "#";
        QTest::newRow("fragment after a loopback host") << "http://127.0.0.1/dav/#x"
                                                        << ""
                                                        << "#";
        QTest::newRow("userinfo before a loopback host") << "http://192.0.2.1@127.0.0.1/dav/"
                                                         << ""
                                                         << "@";
        QTest::newRow("userinfo with a password") << "https://me:secret@dav.example.org/dav/"
                                                  << ""
                                                  << "@";
        QTest::newRow("backslash") << "http://127.0.0.1\\@192.0.2.1/dav/"
                                   << ""
                                   << "\\";
        QTest::newRow("loopback-looking name") << "http://127.0.0.1.evil.example/dav/"
                                               << ""
                                               << "https://";
        QTest::newRow("localhost as a subdomain") << "http://localhost.example.com/"
                                                  << ""
                                                  << "https://";
        QTest::newRow("128.0.0.1") << "http://128.0.0.1/dav/"
                                   << ""
                                   << "https://";
        QTest::newRow("trailing dot on localhost") << "http://localhost./dav/"
                                                   << ""
                                                   << "https://";
        QTest::newRow("trailing dot on 127.0.0.1") << "http://127.0.0.1./dav/"
                                                   << ""
                                                   << "https://";
        QTest::newRow("percent-encoded host") << "http://%31%32%37.0.0.1/dav/"
                                              << ""
                                              << "";
        QTest::newRow("IPv6 that is not loopback") << "http://[2001:db8::1]/dav/"
                                                   << ""
                                                   << "https://";
        QTest::newRow("Chinese host name") << "https://例子.测试/dav/"
                                           << ""
                                           << "汉字";
        QTest::newRow("space") << "https://exa mple.org/"
                               << ""
                               << "空格";
        QTest::newRow("ftp") << "ftp://example.org/"
                             << ""
                             << "https://";
        QTest::newRow("no scheme") << "dav.jianguoyun.com/dav/"
                                   << ""
                                   << "https://";
        QTest::newRow("no host") << "https:///dav/"
                                 << ""
                                 << "";
    }
    void theHostTheRequestsGoToDecides() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QFETCH(QString, says);
        const SyncAddress parsed = ParseSyncAddress(Gbk(address.toStdString()));
        const QString problem = QString::fromStdString(Utf8(parsed.gbkProblem));
        if (host.isEmpty()) {
            QVERIFY2(!parsed.ok(), qPrintable(parsed.base.toString()));
            QVERIFY2(problem.contains(says), qPrintable(problem));
            return;
        }
        QVERIFY2(parsed.ok(), qPrintable(problem));
        QCOMPARE(parsed.base.host(), host);
        QVERIFY(parsed.base.path().endsWith('/'));
        QVERIFY(parsed.base.userInfo().isEmpty());
        QVERIFY(!parsed.base.hasQuery() && !parsed.base.hasFragment());
        QCOMPARE(CheckSyncAddress(Gbk(address.toStdString())), std::string());
    }
};

QTEST_MAIN(TestSyncAddress)
#include "tst_syncaddress.moc"
