// Any bytes as what a device server sends, through the client side of its RFC 2217 connection:
// before the line settings are asked for, while they are, and after a purge. Nothing may crash,
// and no more data may come out than went in (every data byte arrives once, as data or dropped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "serial/rfc2217_client.h"

using telvar::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    telvar::Rfc2217Client client;
    std::string toServer = client.Start();
    std::size_t out = 0;
    const auto take = [&](std::string_view piece) {
        const telvar::Rfc2217Client::Received received = client.Receive(piece, toServer);
        out += received.data.size() + received.dropped.size();
    };
    const std::size_t third = size / 3;
    take(bytes.substr(0, third));
    toServer += client.RequestLineSettings(telvar::COXSerialCommConfig{});
    take(bytes.substr(third, third));
    toServer += client.PurgeReceive();
    take(bytes.substr(2 * third));
    client.TakeLineErrors();
    Check(out <= size);
    return 0;
}
