#include "gui/port_titles.h"

#include <QCoreApplication>

namespace telvar::gui {
namespace {

// Long enough for "/dev/serial/by-id/usb-" and the maker, or a device server's address.
constexpr qsizetype kLongestShownDevice = 32;

}  // namespace

QString PortDevice(const PortResolver& ports, int portIndex) {
    const auto path = ports ? ports(portIndex) : std::nullopt;
    return path ? QString::fromStdString(path->string())
                : QCoreApplication::translate("PortTitle", "no device");
}

QString PortTitle(const PortResolver& ports, int portIndex) {
    QString device = PortDevice(ports, portIndex);
    if (device.size() > kLongestShownDevice) {
        device = device.left(kLongestShownDevice - 1) + QChar(0x2026);
    }
    return QStringLiteral("COM%1  %2").arg(portIndex + 1).arg(device);
}

}  // namespace telvar::gui
