#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include "app/modem_wizard_app.h"
#include "app/wizard_pages.h"
#include "fakes/scripted_dialogs.h"
#include "gui/help/help_map.h"
#include "gui/help/help_viewer.h"
#include "gui/help/help_window.h"
#include "telvar_version.h"

namespace telvar::testing {
namespace {

using HelpCommand = CModemWizardApp::HelpCommand;

const QString kDataDir = QStringLiteral(TELVAR_DATA_DIR);
const QString kHelpFolder = QString::fromStdString(HelpFolder(TELVAR_DATA_DIR));

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

QString Title(const QString& topicPath) {
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(ReadText(topicPath)).captured(1);
}

struct TopicCase {
    unsigned long context;
    const char* title;
};

const TopicCase kTopics[] = {
    {HelpContextOfTemplate(111), "Read Configuration"},
    {HelpContextOfTemplate(106), "COM Parameters"},
    {HelpContextOfTemplate(108), "Self-Dialing Parameters"},
    {HelpContextOfTemplate(166), "RS422/485 Parameters"},
    {HelpContextOfTemplate(107), "Modem Parameters"},
    {HelpContextOfTemplate(112), "Write Configuration"},
    {HelpContextOfTemplate(kTerminalTemplate), "Terminal Window"},
    {kLicenseHelpContext, "Software License"},
    {HelpContextOfControl(1137), "Check Modem Configuration"},
    {HelpContextOfControl(1138), "Read Configuration from the Modem"},
};

TEST(HelpTopicsTest, EveryContextLeadsToItsOwnTopic) {
    for (const TopicCase& c : kTopics) {
        SCOPED_TRACE(c.context);
        const gui::HelpTopicLookup lookup =
            gui::FindHelpTopic(kHelpFolder, HelpCommand::kContext, c.context);
        ASSERT_TRUE(lookup.error.isEmpty()) << lookup.error.toStdString();
        EXPECT_EQ(Title(lookup.topicPath), QLatin1String(c.title));
    }
}

TEST(HelpTopicsTest, ContentsIsTheIndexPage) {
    const gui::HelpTopicLookup lookup = gui::FindHelpTopic(kHelpFolder, HelpCommand::kContents, 0);
    EXPECT_EQ(lookup.topicPath, QDir(kHelpFolder).filePath(QStringLiteral("index.html")));
    EXPECT_EQ(Title(lookup.topicPath), QStringLiteral("Contents"));
}

// Links as the browser follows them: href and src values and style sheets.
QStringList LinksOf(const QString& topicPath) {
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    QStringList links;
    for (const QRegularExpressionMatch& m : link.globalMatch(ReadText(topicPath))) {
        links << m.captured(1);
    }
    return links;
}

TEST(HelpTopicsTest, EveryLinkOfTheShippedTopicsResolves) {
    const QDir folder(kHelpFolder);
    const QStringList topics = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(topics.isEmpty());
    for (const QString& topic : topics) {
        for (const QString& link : LinksOf(folder.filePath(topic))) {
            SCOPED_TRACE((topic + QLatin1String(" -> ") + link).toStdString());
            const QUrl url(link);
            if (!url.scheme().isEmpty()) {
                ADD_FAILURE() << "help topics link only to files shipped with them";
                continue;
            }
            const QString target = url.path().isEmpty() ? topic : url.path();
            ASSERT_TRUE(QFileInfo(folder.filePath(target)).isFile());
            if (url.hasFragment()) {
                const QString anchor = QStringLiteral("name=\"%1\"").arg(url.fragment());
                EXPECT_TRUE(ReadText(folder.filePath(target)).contains(anchor));
            }
        }
    }
}

TEST(HelpTopicsTest, ContentsLinksEveryTopic) {
    const QDir folder(kHelpFolder);
    const QStringList links = LinksOf(folder.filePath(QStringLiteral("index.html")));
    for (const QString& topic : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (topic != QLatin1String("index.html")) {
            EXPECT_TRUE(links.contains(topic)) << topic.toStdString();
        }
    }
}

QString Simplified(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return text.remove(tags).replace(QLatin1String("&quot;"), QLatin1String("\"")).simplified();
}

TEST(HelpTopicsTest, LicenseTopicCarriesTheProjectLicense) {
    const QString license = Simplified(ReadText(kDataDir + QLatin1String("/../LICENSE")));
    ASSERT_FALSE(license.isEmpty());
    const QString topic =
        Simplified(ReadText(QDir(kHelpFolder).filePath(QStringLiteral("license.html"))));
    // The topic leaves out the heading line "MIT License" and adds a heading of its own.
    EXPECT_TRUE(topic.contains(license.section(QLatin1String("MIT License "), 1)));
}

// A help folder made for one case, with the files asked for.
class HelpFolderFixture : public ::testing::Test {
protected:
    QString Folder() const { return dir_.filePath(QStringLiteral("Programs/help")); }
    void Write(const QString& name, const QByteArray& text) {
        QDir().mkpath(Folder());
        QFile file(QDir(Folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir_;
};

struct FailureCase {
    const char* name;
    QByteArray map;  // null: no map file; no folder at all when also noFolder
    bool noFolder;
    unsigned long context;
    const char* pathNamed;  // under the help folder
};

const FailureCase kFailures[] = {
    {"NoFolder", {}, true, 131183, ""},
    {"NoMap", {}, false, 131183, "help.map"},
    {"NoEntryForTheContext", "131178 com.html\n", false, 131183, "help.map"},
    {"TopicFileMissing", "# comment\n131183 read.html\n", false, 131183, "read.html"},
};

class HelpFailureTest : public HelpFolderFixture,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HelpFailureTest, OneMessageNamesThePathLookedAt) {
    const FailureCase& c = GetParam();
    if (!c.noFolder) {
        Write(QStringLiteral("index.html"), "<html></html>");
        if (!c.map.isNull()) {
            Write(QStringLiteral("help.map"), c.map);
        }
    }
    ScriptedDialogs dialogs;
    gui::HelpService help(dialogs);
    help.Show(Folder().toStdString(), HelpCommand::kContext, c.context);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString expectedPath = QDir::toNativeSeparators(
        c.pathNamed[0] ? QDir(Folder()).filePath(QLatin1String(c.pathNamed)) : Folder());
    EXPECT_TRUE(QString::fromStdString(dialogs.messages[0].text).contains(expectedPath))
        << dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(help.window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpFolderFixture, MissingContentsPageIsReported) {
    Write(QStringLiteral("help.map"), "131183 read.html\n");
    ScriptedDialogs dialogs;
    gui::HelpService help(dialogs);
    help.Show(Folder().toStdString(), HelpCommand::kContents, 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(dialogs.messages[0].text)
                    .contains(QDir(Folder()).filePath(QStringLiteral("index.html"))));
}

QString ShownFile(const gui::HelpService& help) {
    return QFileInfo(help.window()->browser().source().toLocalFile()).fileName();
}

// Through the application's help operation, as the wizard's Help buttons ask.
TEST(HelpWindowTest, ShowsTopicsInOneWindowWithBackForwardAndContents) {
    ScriptedDialogs dialogs;
    gui::HelpService help(dialogs);
    CModemWizardApp app;
    app.installationDirectory = TELVAR_DATA_DIR;
    app.helpViewer = [&help](const std::string& folder, HelpCommand command,
                             unsigned long context) { help.Show(folder, command, context); };

    app.WinHelp(HelpContextOfTemplate(106));
    ASSERT_NE(help.window(), nullptr);
    gui::HelpWindow* const window = help.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ShownFile(help), QStringLiteral("com-parameters.html"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("COM Parameters")));

    auto* back = window->findChild<QPushButton*>(QStringLiteral("back"));
    auto* forward = window->findChild<QPushButton*>(QStringLiteral("forward"));
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("contents"));
    ASSERT_TRUE(back && forward && contents);
    EXPECT_FALSE(back->isEnabled());

    contents->click();
    EXPECT_EQ(ShownFile(help), QStringLiteral("index.html"));
    EXPECT_TRUE(window->browser().toPlainText().contains(
        QStringLiteral("TELVAR Wizard version " TELVAR_VERSION)));
    back->click();
    EXPECT_EQ(ShownFile(help), QStringLiteral("com-parameters.html"));
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(ShownFile(help), QStringLiteral("index.html"));

    app.WinHelp(kLicenseHelpContext);
    EXPECT_EQ(help.window(), window);
    EXPECT_EQ(ShownFile(help), QStringLiteral("license.html"));
    app.WinHelp(0, HelpCommand::kContents);
    EXPECT_EQ(ShownFile(help), QStringLiteral("index.html"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A modal window (the wizard, the terminal) blocks every window outside itself, so the help
// window must belong to the modal window that asks, and outlive none of them.
TEST(HelpWindowTest, BelongsToTheModalWindowThatAsks) {
    ScriptedDialogs dialogs;
    gui::HelpService help(dialogs);
    const std::string folder = HelpFolder(TELVAR_DATA_DIR);
    {
        QDialog wizard;
        wizard.setWindowModality(Qt::ApplicationModal);
        wizard.show();
        help.Show(folder, HelpCommand::kContents, 0);
        ASSERT_NE(help.window(), nullptr);
        EXPECT_EQ(help.window()->parentWidget(), &wizard);
        EXPECT_TRUE(help.window()->isWindow());

        QDialog terminal(&wizard);
        terminal.setWindowModality(Qt::ApplicationModal);
        terminal.show();
        help.Show(folder, HelpCommand::kContext, HelpContextOfTemplate(kTerminalTemplate));
        EXPECT_EQ(help.window()->parentWidget(), &terminal);
        EXPECT_TRUE(help.window()->isVisible());
        EXPECT_EQ(ShownFile(help), QStringLiteral("terminal.html"));
    }
    EXPECT_EQ(help.window(), nullptr);
    help.Show(folder, HelpCommand::kContents, 0);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
}

// Opened over a wizard near the screen's lower edge, the window is centred over it as far as
// the screen allows and lies on the screen whole, even when it was made larger than the screen;
// the Close button, Esc and Ctrl+W each close it.
TEST(HelpWindowTest, OpensOnTheScreenAndClosesByButtonEscAndCtrlW) {
    ScriptedDialogs dialogs;
    gui::HelpService help(dialogs);
    const std::string folder = HelpFolder(TELVAR_DATA_DIR);
    QDialog wizard;
    wizard.setWindowModality(Qt::ApplicationModal);
    const QRect area = wizard.screen()->availableGeometry();
    wizard.setGeometry(area.center().x() - 250, area.bottom() - 150, 500, 120);
    wizard.show();
    const std::function<void(gui::HelpWindow&)> closers[] = {
        [](gui::HelpWindow& window) {
            window.findChild<QPushButton*>(QStringLiteral("close"))->click();
        },
        [](gui::HelpWindow& window) { QTest::keyClick(&window.browser(), Qt::Key_Escape); },
        [](gui::HelpWindow& window) {
            QTest::keyClick(&window.browser(), Qt::Key_W, Qt::ControlModifier);
        },
    };
    for (const auto& close : closers) {
        // Once it was there: made larger than the screen, it is shrunk to the screen.
        gui::HelpWindow* earlier = help.window();
        if (earlier != nullptr) {
            earlier->resize(area.size() * 2);
        }
        help.Show(folder, HelpCommand::kContents, 0);
        gui::HelpWindow* window = help.window();
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(area.contains(shown)) << shown.y() << "+" << shown.height();
        if (earlier == nullptr) {
            EXPECT_LE(std::abs(shown.center().x() - wizard.frameGeometry().center().x()), 2);
        }
        EXPECT_GE(shown.bottom(), wizard.geometry().top()) << "not moved up as far as needed";
        close(*window);
        EXPECT_FALSE(window->isVisible());
    }
}

}  // namespace
}  // namespace telvar::testing
