#pragma once
// The sync server's address, read once by Qt's URL parser, the same parser
// the requests use: the host that decides whether plain http:// may carry
// the password is the host the requests go to.

#include <QUrl>
#include <string>

struct SyncAddress {
    QUrl base;               // the folder the learner named, its path ending in "/"
    std::string gbkProblem;  // why the address cannot be used; empty when it can
    bool ok() const { return gbkProblem.empty(); }
};

// Only https:// is accepted, except plain http:// to this computer
// (localhost, 127.0.0.0/8, ::1), where nobody can listen in. Refused
// besides: an account or password in the address (they belong in their
// own fields, not in sync.ini; an "@" in the path is fine, Nextcloud
// names folders by e-mail), a query or fragment ("?", "#"), a
// backslash, spaces and characters beyond ASCII.
SyncAddress ParseSyncAddress(const std::string& gbkAddress);

// Why `gbkAddress` cannot be used (GBK), or empty.
inline std::string CheckSyncAddress(const std::string& gbkAddress) { return ParseSyncAddress(gbkAddress).gbkProblem; }
