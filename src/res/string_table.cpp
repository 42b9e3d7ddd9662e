#include "res/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace telvar {
namespace {

using Entry = std::pair<int, std::string_view>;

// Sorted by number.
constexpr auto kStrings = std::to_array<Entry>({
    {23210, "No Error"},
    {23211,
     "%1:\nThe selected COM port is either not supported\nor is being used by another "
     "application.\nPlease select another port."},
    {23212, "%1:\nBreak Detect !"},
    {23213, "%1:\nRx Timeout !"},
    {23214, "%1:\nClear To Send Timeout !"},
    {23215, "%1:\nData Set Ready Timeout !"},
    {23216, "%1:\nCarrier Detect Timeout !"},
    {23217, "%1:\nFrame Error !"},
    {23218, "%1:\nParity Error !"},
    {23219, "%1:\nOverrun Error !"},
    {23220, "%1:\nRx Buffer Overflow !"},
    {23221, "%1:\nTx Buffer Full !"},
    {23222, "%1:\nUnexpected WM_QUIT received !"},
    {23223, "%1:\nI/O Error !"},
    {23224, "%1:\nMode Error ! (request mode not supported)"},
    {23225, "%1:\nUnknown Error !"},
    {23229, "FALSE"},
    {23230, "TRUE"},
    {23231, "Auto Detect Speed"},
    {23232, "Fixed Speed"},
    {23233, "First Number Only"},
    {23234, "Alternate between 1st and 2nd"},
    {23235, "Second number after retries"},
    {23237, "300"},
    {23238, "1200"},
    {23239, "2400"},
    {23240, "4800"},
    {23241, "9600"},
    {23242, "14400"},
    {23243, "19200"},
    {23244, "28800"},
    {23245, "33600"},
    {23246, "38400"},
    {23247, "57600"},
    {23248, "115200"},
    {23249, "Even"},
    {23250, "Odd"},
    {23251, "None"},
    {23252, "Mark"},
    {23253, "Space"},
    {23254, "None"},
    {23255, "Hardware (RTS/CTS)"},
    {23256, "Software (Xon/Xoff)"},
    {23257, "1"},
    {23258, "2"},
    {23263, "7"},
    {23264, "8"},
    {23265, "TELVAR-1 (Industrial Modem)"},
    {23266, "TELVAR-2 (PLC Self-Dialing Modem)"},
    {23267, "TELVAR-3 (Modem with RS485 Port)"},
    {23275, "4 Wire RS422"},
    {23276, "2 Wire RS485"},
    {23277, "4 Wire RS485"},
    {23278, "RS422/RS485 Port Disabled"},
    {57344, "TORVEX TELVAR Wizard"},
    {57345, "TORVEX TELVAR Wizard - Read Configuration"},
    {57346, "TORVEX TELVAR Wizard - COM Parameters"},
    {57347, "TORVEX TELVAR Wizard - Modem Parameters"},
    {57348, "TORVEX TELVAR Wizard - Self-Dialing Parameters"},
    {57349, "TORVEX TELVAR Wizard - Write Configuration"},
    {57350, "TORVEX TELVAR Wizard - Terminal"},
    {57351, "TORVEX TELVAR Wizard - RS422/485 Parameters"},
});

static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const Entry& a, const Entry& b) { return a.first < b.first; }));

}  // namespace

std::string_view LoadString(int id) {
    auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                               [](const Entry& e, int key) { return e.first < key; });
    if (it == kStrings.end() || it->first != id) {
        return {};
    }
    return it->second;
}

}  // namespace telvar
