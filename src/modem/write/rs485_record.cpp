#include "modem/write/rs485_record.h"

#include "link/hex_record_frame.h"
#include "modem/hex_fields.h"
#include "modem/line_codes.h"

namespace telvar {

namespace {

constexpr int kRs485RecordConstant = 0x16;

int StationBits(const Rs485Settings& rs485) {
    return (rs485.endStation & 1) | ((rs485.masterStation & 1) << 1);
}

}  // namespace

int PortModeCode(int rs485Mode) {
    switch (rs485Mode) {
        case 0:
            return 3;
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 0;
        default:
            return rs485Mode;
    }
}

std::string BuildRS485Record(const Rs485Settings& rs485, const ComSettings& com) {
    std::string record = "C";
    AppendHexByte(record, PortModeCode(ListIndex(rs485.mode)));
    AppendHexByte(record, StationBits(rs485));
    AppendHexByte(record, kRs485RecordConstant);
    AppendHexByte(record, BaudCode(com.baudRate));
    AppendHexByte(record, LineFormatCode(com));
    return FrameHexRecord(record, false);
}

}  // namespace telvar
