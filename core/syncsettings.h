#pragma once
// A learner's sync settings, kept in "sync.ini" in their user folder (it
// moves with the learner and stays on this computer): the server address,
// the account, whether syncing is on, the learner's id on the server (made
// once, so a renamed learner keeps their folder there) and how the last
// sync went. The password is never here; it lives in the key store.
//
// The file is plain GBK text, one "key=value" a line.

#include <optional>
#include <string>
#include <string_view>

struct SyncSettings {
    std::string address;  // as typed, e.g. "https://dav.jianguoyun.com/dav/"
    std::string account;
    bool enabled = false;
    std::string learnerId;   // empty until the first sync
    std::string lastTime;    // "2026-12-10 14:05", GBK; empty when never synced
    std::string lastResult;  // what the learner was told, GBK
};

std::string FormatSyncSettings(const SyncSettings& settings);
// Unknown keys are skipped; a broken line leaves the default.
SyncSettings ParseSyncSettings(std::string_view text);

// Whether an address may be used is decided where it is parsed as the
// requests parse it (platform/syncaddress.h).

// The address with exactly one "/" at its end: how the password of an
// account on a server is named in the key store.
std::string SyncBaseAddress(const std::string& address);
