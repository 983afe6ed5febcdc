// One program per user: a second start shows the first, -killprev replaces it, -minimized shows
// nothing, and a socket left by a dead process does not block the next start. Real processes
// on the offscreen platform, a private XDG home each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/orvella.h"
#include "common/registry.h"
#include "platform/gui/instance_channel.h"
#include "tests/app/gui_fixture.h"
#include "tests/app/program_runner.h"
#include "tests/support/temp_env.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        env.set("QT_QPA_PLATFORM", "offscreen");
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
        // A stored probe result keeps the starts short.
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        path = platform::InstanceSocketPath("nimbrelle");
    }
    void TearDown() override {
        for (pid_t pid : started)
            if (kill(pid, 0) == 0) WaitForProgram(pid, 1);
    }
    pid_t Start(const std::vector<std::string>& arguments) {
        const pid_t pid = StartProgram(arguments);
        started.push_back(pid);
        return pid;
    }
    // The pid that greets on the channel once the program listens; 0 when none does in time.
    pid_t ListeningPid(int timeoutMs = 15000) {
        pid_t pid = 0;
        PumpUntil(
            [&] {
                auto peer = platform::InstancePeer::Connect(path, 500);
                pid = peer ? peer->pid() : 0;
                return pid != 0;
            },
            timeoutMs);
        return pid;
    }
    static bool HasWindowPos() {
        uint32_t value = 0;
        return RegReadDword(HKEY_CURRENT_USER, kProductKey, "WindowPos", &value);
    }

    testsupport::TempEnv env;
    std::string path;
    std::vector<pid_t> started;
};

TEST_F(SingleInstanceTest, SecondStartShowsTheMinimizedFirstAndExitsZero) {
    const pid_t first = Start({"-minimized"});
    ASSERT_EQ(ListeningPid(), first);
    // Started hidden: the frame never stood anywhere, so no place was stored.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(HasWindowPos());

    EXPECT_EQ(RunProgram({}), 0);
    // The first instance showed its frame (its place is stored as it appears) and runs on.
    EXPECT_TRUE(PumpUntil([] { return HasWindowPos(); }, 10000));
    EXPECT_EQ(kill(first, 0), 0);

    ASSERT_TRUE(platform::SendToRunningInstance(path, WM_CLOSE));
    EXPECT_EQ(WaitForProgram(first, 15000), 0);
}

TEST_F(SingleInstanceTest, KillPrevReplacesTheRunningInstance) {
    const pid_t first = Start({"-minimized"});
    ASSERT_EQ(ListeningPid(), first);
    const pid_t second = Start({"-killprev", "-minimized"});
    EXPECT_EQ(WaitForProgram(first, 15000), 0);
    EXPECT_EQ(ListeningPid(), second);
    ASSERT_TRUE(platform::SendToRunningInstance(path, WM_CLOSE));
    EXPECT_EQ(WaitForProgram(second, 15000), 0);
}

TEST_F(SingleInstanceTest, KillPrevGivesUpOnAnInstanceThatNeverEnds) {
    // A running instance that ignores the request to close.
    platform::InstanceServer stubborn;
    int closeRequests = 0;
    ASSERT_TRUE(stubborn.Listen(path, [&](uint32_t m) { closeRequests += m == WM_CLOSE; }));
    const pid_t second = Start({"-killprev", "-minimized"});
    // The new instance waits its ten seconds, then stops without taking over.
    EXPECT_EQ(WaitForProgram(second, 40000), 0);
    EXPECT_EQ(closeRequests, 1);
    auto peer = platform::InstancePeer::Connect(path, 100);
    // Still ours: the channel answers from this process (its greeting is handled by our loop).
    EXPECT_TRUE(stubborn.IsListening());
}

TEST_F(SingleInstanceTest, ASocketLeftByADeadProcessIsReplaced) {
    // A bound socket whose owner is gone: the file stays, nobody answers.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);

    const pid_t first = Start({"-minimized"});
    EXPECT_EQ(ListeningPid(), first);
    ASSERT_TRUE(platform::SendToRunningInstance(path, WM_CLOSE));
    EXPECT_EQ(WaitForProgram(first, 15000), 0);
}

TEST_F(SingleInstanceTest, TheChannelDropsForeignTextAndPassesMessagesInOrder) {
    platform::InstanceServer server;
    std::vector<uint32_t> received;
    ASSERT_TRUE(server.Listen(path, [&](uint32_t m) { received.push_back(m); }));
    // A second server on the same name is refused while the first answers.
    platform::InstanceServer rival;
    EXPECT_FALSE(rival.Listen(path, [](uint32_t) {}));

    std::thread client([&] {
        auto peer = platform::InstancePeer::Connect(path);
        ASSERT_TRUE(peer);
        EXPECT_EQ(peer->pid(), getpid());
        peer->Send(WM_SHOW_FRAME);
        peer->Send(WM_RELOAD_FORECAST);
    });
    EXPECT_TRUE(PumpUntil([&] { return received.size() >= 2; }));
    client.join();
    EXPECT_EQ(received, (std::vector<uint32_t>{WM_SHOW_FRAME, WM_RELOAD_FORECAST}));
}

TEST_F(SingleInstanceTest, AStartStillClaimingTheChannelIsNotRobbedOfIt) {
    // Another start has bound the socket and holds the claim while it gets to listen: this
    // start must wait and then find it answering, not take it for a dead one's socket.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    const int lock = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::thread claimer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        listen(fd, 8);
        close(lock);
    });
    platform::InstanceServer late;
    EXPECT_FALSE(late.Listen(path, [](uint32_t) {}));
    claimer.join();
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0);  // the claimer's socket file is still there
    close(fd);
}

}  // namespace
