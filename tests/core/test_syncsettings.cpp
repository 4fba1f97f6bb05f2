// A learner's sync settings: what is kept on disk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gbktext.h"
#include "core/syncsettings.h"

TEST(SyncSettings, ReadsBackWhatItWrites) {
    SyncSettings settings;
    settings.address = "https://dav.jianguoyun.com/dav/";
    settings.account = "me@example.com";
    settings.enabled = true;
    settings.learnerId = "0123456789abcdef0123456789abcdef";
    settings.lastTime = "2026-12-10 14:05";
    settings.lastResult = Gbk("同步完成\r\n第二行");
    const SyncSettings back = ParseSyncSettings(FormatSyncSettings(settings));
    EXPECT_EQ(back.address, settings.address);
    EXPECT_EQ(back.account, settings.account);
    EXPECT_TRUE(back.enabled);
    EXPECT_EQ(back.learnerId, settings.learnerId);
    EXPECT_EQ(back.lastTime, settings.lastTime);
    EXPECT_EQ(back.lastResult, Gbk("同步完成  第二行")) << "one line each";
    EXPECT_EQ(FormatSyncSettings(settings).find("password"), std::string::npos);

    const SyncSettings empty = ParseSyncSettings("garbage\nenabled=yes\n");
    EXPECT_FALSE(empty.enabled);
    EXPECT_TRUE(empty.address.empty());
}

TEST(SyncSettings, BaseAddressEndsInOneSlash) {
    EXPECT_EQ(SyncBaseAddress("https://a.example/dav"), "https://a.example/dav/");
    EXPECT_EQ(SyncBaseAddress(" https://a.example/dav// "), "https://a.example/dav/");
}
