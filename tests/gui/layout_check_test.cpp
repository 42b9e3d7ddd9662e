#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "layout_check.h"
#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

// The application's font scaled for the lifetime of the object; the wizard must be built
// afterwards so that every widget starts with it.
class ScaledAppFont {
public:
    explicit ScaledAppFont(double factor) : saved_(QApplication::font()) {
        QFont font = saved_;
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * factor);
        } else {
            font.setPixelSize(qRound(font.pixelSize() * factor));
        }
        QApplication::setFont(font);
    }
    ~ScaledAppFont() { QApplication::setFont(saved_); }
    ScaledAppFont(const ScaledAppFont&) = delete;
    ScaledAppFont& operator=(const ScaledAppFont&) = delete;

private:
    QFont saved_;
};

struct LayoutCase {
    const char* name;
    int modemType;
    double fontFactor;
};

const LayoutCase kLayoutCases[] = {
    {"Telvar1", 0, 1.0},        {"Telvar2", 1, 1.0},        {"Telvar3", 2, 1.0},
    {"Telvar1Font150", 0, 1.5}, {"Telvar2Font150", 1, 1.5}, {"Telvar3Font150", 2, 1.5},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The frame at the size it has as the user sees it, with every pending layout done: it is sized
// once when first shown, so a page shown later must fit the window as the frame leaves it.
void LayOut(gui::WizardFrame& frame) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    frame.layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// With TELVAR_SCREENSHOT_DIR set, every checked state is also saved there as a picture, to be
// looked at as a user would.
void SaveScreenshot(gui::WizardFrame& frame, const std::string& name) {
    if (const char* dir = std::getenv("TELVAR_SCREENSHOT_DIR")) {
        frame.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

class WizardWalk {
public:
    WizardWalk(const LayoutCase& c) : case_(c) { fixture.ChooseModemType(c.modemType); }

    void Check(const std::string& state) {
        gui::WizardFrame& frame = fixture.Frame();
        LayOut(frame);
        const std::string name =
            std::string(case_.name) + "_" + std::to_string(fixture.ActiveTemplate()) + state;
        const std::string where = name + " \"" + fixture.ActiveCaption() + "\"";
        for (const std::string& problem : LayoutProblems(frame, where)) {
            ADD_FAILURE() << problem;
        }
        SaveScreenshot(frame, name);
    }

    // Every mode of the RS422/485 page, with the stations the mode allows, shows another picture.
    void CheckRs485Modes() {
        QWidget* page = fixture.Frame().ActivePage();
        for (int mode = 1095; mode <= 1098; ++mode) {
            page->findChild<QAbstractButton*>(QString::number(mode))->click();
            for (int station : {1099, 1100}) {
                auto* box = page->findChild<QAbstractButton*>(QString::number(station));
                if (box->isEnabled() && !box->isChecked()) {
                    box->click();
                }
            }
            Check("_mode" + std::to_string(mode));
        }
    }

    const LayoutCase& case_;
    WizardFixture fixture;
};

TEST_P(LayoutTest, NoVisibleControlIsClippedOrOverlapsOnAnyPage) {
    const LayoutCase& c = GetParam();
    ScaledAppFont font(c.fontFactor);
    WizardWalk walk(c);
    gui::WizardFrame& frame = walk.fixture.Frame();
    frame.show();
    std::vector<int> visited;
    // Bounded, so that a frame that stops moving ends the walk.
    for (int step = 0; step < 8; ++step) {
        visited.push_back(walk.fixture.ActiveTemplate());
        walk.Check("");
        if (visited.back() == 166) {
            walk.CheckRs485Modes();
        }
        if (frame.NextButton()->isHidden()) {
            break;
        }
        frame.Next();
    }
    // Every page of the type was seen, up to Write Configuration.
    EXPECT_EQ(visited.back(), 112);
    EXPECT_GE(visited.size(), 4U);
}

// The check itself: each kind of fault is found and named.
TEST(LayoutCheckTest, NamesClippedOverlappingAndOutlyingControls) {
    QWidget window;
    window.resize(200, 100);
    auto* clipped = new QLabel(QStringLiteral("A label much wider than its place"), &window);
    clipped->setObjectName(QStringLiteral("1001"));
    clipped->setGeometry(0, 0, 20, 30);
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    first->setObjectName(QStringLiteral("1002"));
    first->setGeometry(0, 40, first->sizeHint().width(), first->sizeHint().height());
    auto* second = new QPushButton(QStringLiteral("Second"), &window);
    second->setObjectName(QStringLiteral("1003"));
    second->setGeometry(10, 45, second->sizeHint().width(), second->sizeHint().height());
    auto* outside = new QLabel(QStringLiteral("x"), &window);
    outside->setObjectName(QStringLiteral("1004"));
    outside->setGeometry(190, 90, outside->sizeHint().width() + 20,
                         outside->sizeHint().height() + 20);
    window.show();

    const std::vector<std::string> problems = LayoutProblems(window, "test window");
    auto found = [&](const std::string& a, const std::string& b) {
        for (const std::string& problem : problems) {
            if (problem.find(a) != std::string::npos && problem.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(found("1001 'A label much wider than its place' at (0,0 20x30)", "clipped"));
    EXPECT_TRUE(found("1002 'First'", "overlaps 1003 'Second'"));
    EXPECT_TRUE(found("1004 'x'", "outside its parent"));
    EXPECT_EQ(problems.size(), 3U) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(FontsAndModemTypes, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
