#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "setting_page_fixture.h"

namespace telvar::testing {
namespace {

struct LayoutCase {
    const char* name;
    int modemType;
    int templateId;
    double fontScale;
};

const LayoutCase kLayoutCases[] = {
    {"ModemTelvar1", kTelvar1, 107, 1.0},    {"ModemTelvar1Large", kTelvar1, 107, 1.5},
    {"ModemTelvar2", kTelvar2, 107, 1.0},    {"ModemTelvar3Large", kTelvar3, 107, 1.5},
    {"SelfDialTelvar2", kTelvar2, 108, 1.0}, {"SelfDialTelvar2Large", kTelvar2, 108, 1.5},
};

// The page's own controls: those placed on the page or in one of its group boxes.
QList<QWidget*> PlacedControls(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        QWidget* parent = widget->parentWidget();
        if (widget->isVisible() && (parent == page || qobject_cast<QGroupBox*>(parent))) {
            controls.push_back(widget);
        }
    }
    return controls;
}

std::string Describe(const QWidget* widget) {
    const QString name =
        widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
    return std::string(widget->metaObject()->className()) + " " + name.toStdString() + " '" +
           (qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text()
                                                : QString())
               .toStdString() +
           "'";
}

class PageLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        QFont font = saved_;
        font.setPointSizeF(saved_.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(font);
    }
    void TearDown() override { QApplication::setFont(saved_); }

private:
    QFont saved_ = QApplication::font();
};

// At its natural size no control is cut short or lies over another.
TEST_P(PageLayout, NothingClippedOrOverlapping) {
    const LayoutCase& c = GetParam();
    SettingPageFixture fixture(c.modemType == kTelvar2 ? ModemKind::kTelvar2 : ModemKind::kTelvar1);
    fixture.ChooseModemType(c.modemType);
    fixture.app.rs485Setup.committed.mode = Rs485Mode::kTwoWireRs485;
    ASSERT_TRUE(fixture.GoTo(c.templateId));
    // Polishing on show changes the controls' size hints; the layouts take them up from posted
    // events, as they would in the running program.
    fixture.Frame().show();
    QApplication::sendPostedEvents();
    fixture.Frame().adjustSize();
    QApplication::sendPostedEvents();
    QWidget* page = fixture.Frame().ActivePage();
    std::cerr << "frame " << fixture.Frame().width() << "x" << fixture.Frame().height() << " page "
              << page->height() << " min " << page->minimumSizeHint().height() << " hint "
              << page->sizeHint().height() << " screen "
              << fixture.Frame().screen()->geometry().height() << "\n";
    const QList<QWidget*> controls = PlacedControls(page);
    ASSERT_GT(controls.size(), 10);
    for (QWidget* control : controls) {
        const QSize least = control->minimumSizeHint();
        EXPECT_GE(control->height(), least.height()) << Describe(control);
        EXPECT_GE(control->width(), least.width()) << Describe(control);
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << Describe(control);
        for (QWidget* other : controls) {
            if (other != control && other->parentWidget() == control->parentWidget()) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << Describe(control) << " and " << Describe(other);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
