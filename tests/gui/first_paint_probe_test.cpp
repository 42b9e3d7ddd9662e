#include "gui/desktop/first_paint_probe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace telvar::testing {
namespace {

constexpr int kGiveUpMs = 10000;
constexpr int kGaveUp = 7;

TEST(FirstPaintProbeTest, InstalledOnlyWhenTheEnvironmentAsks) {
    QWidget window;
    qunsetenv("TELVAR_QUIT_AFTER_FIRST_PAINT");
    EXPECT_FALSE(gui::FirstPaintProbe::InstallIfRequested(window));
    qputenv("TELVAR_QUIT_AFTER_FIRST_PAINT", "0");
    EXPECT_FALSE(gui::FirstPaintProbe::InstallIfRequested(window));
    qputenv("TELVAR_QUIT_AFTER_FIRST_PAINT", "1");
    EXPECT_TRUE(gui::FirstPaintProbe::InstallIfRequested(window));
    qunsetenv("TELVAR_QUIT_AFTER_FIRST_PAINT");
}

TEST(FirstPaintProbeTest, EndsTheEventLoopAfterTheFirstPaintAndSaysWhen) {
    QWidget window;
    new gui::FirstPaintProbe(window);
    QTimer::singleShot(kGiveUpMs, &window, [] { QCoreApplication::exit(kGaveUp); });
    ::testing::internal::CaptureStderr();
    window.show();
    const int result = QCoreApplication::exec();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("first-paint-ns="), std::string::npos) << said;
}

}  // namespace
}  // namespace telvar::testing
