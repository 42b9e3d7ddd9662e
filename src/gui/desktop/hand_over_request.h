#pragma once

#include <QByteArray>
#include <optional>
#include <string>

namespace telvar::gui {

// What a later start of the program asks of the running one: to come to the front, with the
// activation token its launcher gave it (the desktop grants the front only with it), and to
// open a file when it was given one.
struct HandOverRequest {
    std::string file;  // an absolute path, or empty
    std::string activationToken;
    bool operator==(const HandOverRequest&) const = default;
};

// The request as it goes over the single-instance socket, one line each: "activate", or "open "
// and the file's path, each byte of the path percent-encoded so that any name fits on one line.
// The token, when there is one, goes on a line of its own before: "token " and the token,
// encoded alike. An instance that does not know the token line passes over it and still serves
// the request; so does one that gets a token too long to be a launcher's (over 1024 bytes).
QByteArray EncodeHandOverRequest(const HandOverRequest& request);

// What the running instance says first on every connection, one line: "mode " and the mode it
// runs in (real ports, or which simulated modem), encoded as the file is. A later start hands its
// file over only when its own mode is the same.
QByteArray EncodeModeLine(const std::string& mode);
// The mode of a line "mode ..."; nothing for a line of another kind.
std::optional<std::string> DecodeModeLine(const QByteArray& line);

// Reads the requests of one connection line by line.
class HandOverRequestReader {
public:
    // The request that line completes; nothing for a token line or a line that is none of ours.
    std::optional<HandOverRequest> Read(const QByteArray& line);

private:
    std::string token_;  // for the request that follows
};

}  // namespace telvar::gui
