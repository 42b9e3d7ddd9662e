#include "gui/desktop/deferred_window_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace telvar::testing {
namespace {

constexpr int kWaitMs = 5000;

// An icon theme of one 16-pixel icon, made the only theme Qt looks in while it lives.
class OneIconTheme {
public:
    explicit OneIconTheme(const QString& iconName)
        : searchPaths_(QIcon::themeSearchPaths()), themeName_(QIcon::themeName()) {
        const QString theme = folder_.filePath(QStringLiteral("test-theme"));
        QDir().mkpath(theme + QStringLiteral("/16x16/apps"));
        QFile index(theme + QStringLiteral("/index.theme"));
        index.open(QIODevice::WriteOnly);
        index.write(
            "[Icon Theme]\nName=test-theme\nDirectories=16x16/apps\n\n"
            "[16x16/apps]\nSize=16\nType=Fixed\n");
        index.close();
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(theme + QStringLiteral("/16x16/apps/") + iconName + QStringLiteral(".png"));
        QIcon::setThemeSearchPaths({folder_.path()});
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    ~OneIconTheme() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
        QApplication::setWindowIcon(QIcon());
    }

private:
    QTemporaryDir folder_;
    QStringList searchPaths_;
    QString themeName_;
};

TEST(DeferredWindowIconTest, TheThemeIconComesAfterTheFirstPaint) {
    const QString name = QStringLiteral("telvar-test-icon");
    const OneIconTheme theme(name);
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    new gui::DeferredWindowIcon(window, name);
    window.show();
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "looked up before the window painted";

    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, kWaitMs));
    EXPECT_EQ(QApplication::windowIcon().name(), name);
    EXPECT_FALSE(QApplication::windowIcon().pixmap(16, 16).isNull());
}

TEST(DeferredWindowIconTest, AWindowThatNeverShowsLooksNothingUp) {
    const QString name = QStringLiteral("telvar-test-icon");
    const OneIconTheme theme(name);
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    new gui::DeferredWindowIcon(window, name);

    QTest::qWait(100);

    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

}  // namespace
}  // namespace telvar::testing
