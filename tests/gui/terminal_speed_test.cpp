// The terminal's load while a modem talks without pause at 115200 bit/s: a pseudo-terminal is fed
// at that rate, and the processor time the window's thread spends is measured.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include "app/modem_wizard_app.h"
#include "fakes/device_port_factory.h"
#include "fakes/scripted_dialogs.h"
#include "gui/pages/terminal_dlg.h"
#include "link/real_clock.h"
#include "serial/termios_serial_port.h"
#include "terminal/partial_line.h"

namespace telvar::testing {
namespace {

using namespace std::chrono_literals;

constexpr double kBytesPerSecond = 115200.0 / 10.0;  // 8 data bits with start and stop bit
constexpr std::size_t kLineLength = 80;              // 78 characters and "\r\n"

std::chrono::nanoseconds CpuTime(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

// The far end of a pseudo-terminal that sends numbered lines at the line's rate until stopped.
class PacedTalker {
public:
    PacedTalker() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slavePath_ = ptsname(master_);
        }
    }
    ~PacedTalker() {
        Stop();
        if (master_ >= 0) {
            close(master_);
        }
    }

    const std::string& SlavePath() const { return slavePath_; }
    void Start() {
        thread_ = std::thread([this] { Talk(); });
    }
    void Stop() {
        running_ = false;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::size_t LinesSent() const { return bytesSent_ / kLineLength; }
    std::size_t BytesSent() const { return bytesSent_; }
    std::chrono::nanoseconds ThreadCpu() const { return threadCpu_; }
    bool HeldUp() const { return heldUp_; }

private:
    void Talk() {
        const auto start = std::chrono::steady_clock::now();
        std::string pending;
        std::size_t line = 0;
        while (running_) {
            std::this_thread::sleep_for(10ms);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            const auto due = static_cast<std::size_t>(elapsed.count() * kBytesPerSecond);
            while (pending.size() < due - bytesSent_) {
                char text[kLineLength + 1];
                std::snprintf(text, sizeof text, "%07zu %-70s\r\n", line++,
                              "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
                pending += text;
            }
            const std::size_t owed = due - bytesSent_;
            const ssize_t written = write(master_, pending.data(), owed);
            if (written < static_cast<ssize_t>(owed)) {
                heldUp_ = true;  // the line's buffer is full: the reader fell behind
            }
            if (written > 0) {
                bytesSent_ += static_cast<std::size_t>(written);
                pending.erase(0, static_cast<std::size_t>(written));
            }
            char echo[256];
            while (read(master_, echo, sizeof echo) > 0) {
            }
        }
        threadCpu_ = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    }

    int master_ = -1;
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> running_{true};
    std::atomic<std::size_t> bytesSent_{0};
    std::atomic<bool> heldUp_{false};
    std::chrono::nanoseconds threadCpu_{};
};

void RunEventsFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(TerminalSpeedTest, KeepsUpWithAModemTalkingAt115200BitPerSecond) {
    PacedTalker talker;
    ASSERT_FALSE(talker.SlavePath().empty());
    CModemWizardApp app;
    ScriptedDialogs dialogs;
    RealClock clock;
    PartialLine partial;
    const std::filesystem::path device = talker.SlavePath();
    gui::TerminalServices services{app, dialogs, DevicePortFactory(device), clock, partial, {}, {}};
    gui::CTerminalDlg window(services);
    ASSERT_TRUE(window.OpenPort());
    window.show();
    RunEventsFor(500ms);  // the opening's escape is out

    const auto seconds = std::chrono::seconds{
        std::getenv("TELVAR_SPEED_SECONDS") ? std::atoi(std::getenv("TELVAR_SPEED_SECONDS")) : 10};
    const auto threadBefore = CpuTime(CLOCK_THREAD_CPUTIME_ID);
    const auto processBefore = CpuTime(CLOCK_PROCESS_CPUTIME_ID);
    const auto wallBefore = std::chrono::steady_clock::now();
    talker.Start();
    RunEventsFor(seconds);
    talker.Stop();
    RunEventsFor(300ms);  // the last bytes reach the list
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
    const std::chrono::duration<double> thread = CpuTime(CLOCK_THREAD_CPUTIME_ID) - threadBefore;
    const std::chrono::duration<double> process =
        CpuTime(CLOCK_PROCESS_CPUTIME_ID) - processBefore - talker.ThreadCpu();

    EXPECT_FALSE(talker.HeldUp());
    EXPECT_EQ(window.Session().Responses().TotalAdded(), talker.LinesSent());
    EXPECT_TRUE(dialogs.messages.empty());
    const double threadPercent = 100.0 * thread.count() / wall.count();
    const double processPercent = 100.0 * process.count() / wall.count();
    std::cout << talker.BytesSent() << " bytes in " << wall.count() << " s; window thread "
              << threadPercent << " % of a core, whole process without the talker "
              << processPercent << " %\n";
    EXPECT_LT(threadPercent, 2.0);
}

}  // namespace
}  // namespace telvar::testing
