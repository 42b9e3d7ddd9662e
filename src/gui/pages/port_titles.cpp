/*
 * Builds the texts that name a COM port to the user. PortDevice asks the resolver for the path,
 * and both titles build on it: PortTitle cuts a long one for lists, PortLineTitle keeps it whole
 * and adds the line settings.
 */
#include "gui/pages/port_titles.h"

#include <QCoreApplication>

#include "gui/qt_text.h"
#include "pages/com_setup.h"
#include "pages/value_lists.h"

namespace telvar::gui {
namespace {

// Long enough for "/dev/serial/by-id/usb-" and the maker, or a device server's address.
constexpr qsizetype kLongestShownDevice = 32;

}  // namespace

QString PortDevice(const PortResolver& ports, int portIndex) {
    // The resolver itself may be empty, and then the port shows as having no device.
    const auto path = ports ? ports(portIndex) : std::nullopt;
    return path ? QString::fromStdString(path->string())
                : QCoreApplication::translate("PortTitle", "no device");
}

QString PortTitle(const PortResolver& ports, int portIndex) {
    QString device = PortDevice(ports, portIndex);
    if (device.size() > kLongestShownDevice) {
        // The ellipsis counts towards the limit: 40 characters become 31 and the ellipsis, 32 in
        // all.
        device = device.left(kLongestShownDevice - 1) + QChar(0x2026);
    }
    // Port indexes start at 0, so index 2 is COM3.
    return QStringLiteral("COM%1  %2").arg(portIndex + 1).arg(device);
}

QString PortLineTitle(const PortResolver& ports, const ComSettings& com) {
    const QString parity = ToQt(ListText(kParityList, com.parity)).left(1);
    return QStringLiteral("COM%1  %2    %3 bit/s %4-%5-%6, flow control %7")
        .arg(com.device + 1)
        .arg(PortDevice(ports, com.device))
        .arg(com.baudRate)
        .arg(ToQt(ListText(kDataBitsList, com.dataBits)), parity,
             ToQt(ListText(kStopBitsList, com.stopBits)),
             ToQt(ListText(kFlowControlList, com.flowControl)));
}

}  // namespace telvar::gui
