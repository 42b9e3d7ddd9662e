#include "gui/widgets/wizard_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <set>

namespace telvar::testing {
namespace {

const int kKnownIcons[] = {141, 146, 149, 151, 152, 153, 160, 164, 180, 181};

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

QImage Render(int iconId, int side, QIcon::Mode mode = QIcon::Normal) {
    return gui::WizardIcon(iconId).pixmap(QSize(side, side), mode).toImage();
}

TEST(WizardIconsTest, EveryKnownIconIsDrawnAtTheSizeAskedFor) {
    for (int id : kKnownIcons) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(gui::WizardIcon(id).isNull());
        for (int side : {16, 24, 32, 48, 64}) {
            const QImage image = Render(id, side);
            ASSERT_EQ(image.size(), QSize(side, side));
            // Not blank, and not a filled square either.
            const int opaque = OpaquePixels(image);
            EXPECT_GT(opaque, side * side / 10);
            EXPECT_LT(opaque, side * side);
        }
    }
}

TEST(WizardIconsTest, NoTwoIconsLookAlike) {
    std::set<QByteArray> drawings;
    for (int id : kKnownIcons) {
        const QImage image = Render(id, 32);
        drawings.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                   static_cast<qsizetype>(image.sizeInBytes())));
    }
    EXPECT_EQ(drawings.size(), std::size(kKnownIcons));
}

TEST(WizardIconsTest, DisabledIconsAreGreyedOut) {
    for (int id : kKnownIcons) {
        SCOPED_TRACE(id);
        const QImage image = Render(id, 32, QIcon::Disabled);
        EXPECT_NE(image, Render(id, 32));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ASSERT_LT(pixel.hslSaturation(), 40) << x << "," << y;
            }
        }
    }
}

TEST(WizardIconsTest, UnknownNumbersGiveNoIcon) {
    for (int id : {0, 140, 150, 165, -1}) {
        EXPECT_TRUE(gui::WizardIcon(id).isNull()) << id;
    }
}

// TELVAR_ICON_SHEET=file.png saves all icons at 32 and 64 pixels in one picture to look at.
TEST(WizardIconsTest, SheetForReview) {
    const QByteArray path = qgetenv("TELVAR_ICON_SHEET");
    if (path.isEmpty()) {
        GTEST_SKIP() << "TELVAR_ICON_SHEET not set";
    }
    constexpr int kCell = 80;
    QImage sheet(kCell * static_cast<int>(std::size(kKnownIcons)), kCell * 3,
                 QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int column = 0;
    for (int id : kKnownIcons) {
        const int x = column++ * kCell;
        painter.drawImage(x + 24, 8, Render(id, 32));
        painter.drawImage(x + 8, 48, Render(id, 64));
        painter.drawImage(x + 8, 120 + 48 - 40, Render(id, 64, QIcon::Disabled));
        painter.drawText(x + 4, 8 + 12, QString::number(id));
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(path)));
}

}  // namespace
}  // namespace telvar::testing
