#include "platform/syncaddress.h"

#include <QHostAddress>

#include "core/gbktext.h"

namespace {

bool IsLoopback(const QString& host) {
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

SyncAddress ParseSyncAddress(const std::string& gbkAddress) {
    SyncAddress parsed;
    const std::string trimmed = TrimGbk(gbkAddress);
    const auto refuse = [&parsed](const char* utf8) {
        parsed.gbkProblem = Gbk(utf8);
        return parsed;
    };
    for (const unsigned char c : trimmed)
        if (c <= ' ' || c >= 0x7F) return refuse("服务器地址里不能有空格或汉字。");
    if (trimmed.find('\\') != std::string::npos) return refuse("服务器地址里不能有反斜杠 \\，请用 /。");

    const QUrl url(QString::fromLatin1(trimmed.data(), static_cast<qsizetype>(trimmed.size())), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return refuse("服务器地址应以 https:// 开头，例如 https://dav.jianguoyun.com/dav/");
    if (url.host().isEmpty()) return refuse("服务器地址里没有服务器名，例如 https://dav.jianguoyun.com/dav/");
    if (!url.userInfo().isEmpty())
        return refuse("服务器地址里不能带账号或密码（@ 和它前面的部分），请把账号和应用密码填在下面各自的栏里。");
    if (url.hasQuery() || url.hasFragment()) return refuse("服务器地址里不能有 ? 或 #。");
    if (scheme == QLatin1String("http") && !IsLoopback(url.host()))
        return refuse("为保护密码，只有本机的服务器可用 http://，其他服务器请用 https:// 地址。");

    parsed.base = url.adjusted(QUrl::NormalizePathSegments);
    if (!parsed.base.path().endsWith('/')) parsed.base.setPath(parsed.base.path() + '/');
    return parsed;
}
