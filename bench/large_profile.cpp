#include "large_profile.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace telvar::bench {
namespace {

std::string FillerLine(LargeShape shape, std::size_t n) {
    switch (shape) {
        case LargeShape::kManyLongKeys:
            return "Unknown Setting Number " + std::to_string(n) + "=some value\r\n";
        case LargeShape::kManyShortKeys:
            return std::to_string(n) + "=\n";
        case LargeShape::kFewHugeLines:
            return std::string(1 << 20, 'x') + "\r\n";
    }
    return {};
}

}  // namespace

void WriteLargeProfile(const std::filesystem::path& file, std::size_t size, LargeShape shape) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string head = "[Modem Settings]\r\nDescription=Large\r\n";
    std::size_t written = head.size();
    out << head;
    std::string chunk;
    for (std::size_t n = 0; written < size; ++n) {
        chunk += FillerLine(shape, n);
        if (chunk.size() >= (1 << 20)) {
            out << chunk;
            written += chunk.size();
            chunk.clear();
        }
    }
    out << chunk << "Modem Type=TELVAR-3 (Modem with RS485 Port)\r\n"
        << "[COM Settings]\r\nBaud Rate=19200\r\n";
}

double PeakRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace telvar::bench
