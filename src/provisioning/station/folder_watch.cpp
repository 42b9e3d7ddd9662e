#include "provisioning/station/folder_watch.h"

#include <fnmatch.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace telvar {
namespace {

constexpr std::chrono::milliseconds kLookAgain{500};

// An entry that stands for a device: a link that resolves, or the device itself.
bool Resolves(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

FolderWatch::FolderWatch(std::filesystem::path folder, std::string glob)
    : folder_(std::move(folder)), glob_(std::move(glob)) {
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) {
        problem_ = "cannot watch " + folder_.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    StartWatching();
}

FolderWatch::~FolderWatch() {
    if (inotify_ >= 0) {
        ::close(inotify_);
    }
}

void FolderWatch::StartWatching() {
    watch_ = ::inotify_add_watch(inotify_, folder_.c_str(),
                                 IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    fd_ = watch_ >= 0 ? inotify_ : -1;
}

std::optional<std::chrono::milliseconds> FolderWatch::PollLimit() const {
    if (problem_ || fd_ >= 0) {
        return std::nullopt;
    }
    return kLookAgain;
}

bool FolderWatch::Matches(const std::string& name) const {
    return ::fnmatch(glob_.c_str(), name.c_str(), 0) == 0;
}

// Compares what the folder holds now with what it held: the one source of truth, so that a
// burst of events (or a queue that overflowed) cannot leave a name counted twice or lost. A name
// removed and made again since (a cable unplugged and plugged back at once) has gone and come.
void FolderWatch::Rescan(const std::set<std::string>& removed, std::vector<FolderChange>& changes) {
    std::set<std::string> now;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (Matches(name) && Resolves(entry->path())) {
            now.insert(name);
        }
    }
    for (const std::string& name : present_) {
        if (!now.contains(name) || removed.contains(name)) {
            changes.push_back({false, name});
        }
    }
    for (const std::string& name : now) {
        if (!present_.contains(name) || removed.contains(name)) {
            changes.push_back({true, name});
        }
    }
    present_ = std::move(now);
}

std::vector<FolderChange> FolderWatch::Changes() {
    std::vector<FolderChange> changes;
    if (problem_) {
        return changes;
    }
    if (fd_ < 0) {
        StartWatching();
    }
    bool folderGone = false;
    std::set<std::string> removed;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = fd_ >= 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
                folderGone = true;
            }
            if ((event->mask & (IN_DELETE | IN_MOVED_FROM)) != 0 && event->len > 0) {
                removed.insert(event->name);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (folderGone && watch_ >= 0) {
        ::inotify_rm_watch(inotify_, watch_);
        watch_ = -1;
        fd_ = -1;
    }
    Rescan(removed, changes);
    return changes;
}

std::string UsbSerialNumber(const std::filesystem::path& device,
                            const std::filesystem::path& sysfs) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    if (error) {
        return {};
    }
    std::filesystem::path at =
        std::filesystem::canonical(sysfs / "class" / "tty" / resolved.filename() / "device", error);
    // Up from the tty's interface to the USB device, which holds idVendor and serial.
    for (; !error && at.has_relative_path() && at != sysfs; at = at.parent_path()) {
        if (std::filesystem::exists(at / "idVendor", error)) {
            std::ifstream file(at / "serial");
            std::string serial;
            std::getline(file, serial);
            return serial;
        }
    }
    return {};
}

}  // namespace telvar
