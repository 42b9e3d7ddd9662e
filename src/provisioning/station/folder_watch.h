#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace telvar {

// A name in the watched folder that came or went.
struct FolderChange {
    bool appeared = false;
    std::string name;
    bool operator==(const FolderChange&) const = default;
};

// The entries of a folder whose names match a glob (fnmatch; "*" for all), as they come and go:
// the USB adapters of a bench in /dev/serial/by-id, whose links udev makes and removes. Watched
// with inotify; a folder that does not exist (udev removes by-id with its last device) is looked
// for again every half second, and its entries then count as having appeared.
class FolderWatch {
public:
    FolderWatch(std::filesystem::path folder, std::string glob);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Why the folder cannot be watched at all (inotify refused); nothing when it can.
    std::optional<std::string> Problem() const { return problem_; }
    // The descriptor to poll for changes; -1 while the folder is missing.
    int Descriptor() const { return fd_; }
    // How long a caller's poll may wait before calling Changes again: while the folder is
    // missing, the time to look for it.
    std::optional<std::chrono::milliseconds> PollLimit() const;

    // What came and went since the last call, without waiting, in the order it happened; an
    // entry is there when it is a link or a device that resolves (a dangling link is not yet).
    std::vector<FolderChange> Changes();

    const std::filesystem::path& Folder() const { return folder_; }

private:
    void StartWatching();
    void Rescan(const std::set<std::string>& removed, std::vector<FolderChange>& changes);
    bool Matches(const std::string& name) const;

    std::filesystem::path folder_;
    std::string glob_;
    int inotify_ = -1;
    int fd_ = -1;  // inotify_ once the folder is watched
    int watch_ = -1;
    std::set<std::string> present_;
    std::optional<std::string> problem_;
};

// The USB serial number of the adapter behind a serial device (a /dev/serial/by-id link, a
// /dev/ttyUSB0), from sysfs; empty where the device has none (a UART, a pseudo-terminal).
std::string UsbSerialNumber(const std::filesystem::path& device,
                            const std::filesystem::path& sysfs = "/sys");

}  // namespace telvar
