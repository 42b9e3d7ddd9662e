#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/desktop/hand_over_request.h"

namespace telvar::gui {

// Keeps the program to one running instance per user. The first start holds a lock file in the
// user's runtime folder and listens on a local socket beside it; a later start finds the lock
// held by a live process, asks the first one through the socket to come to the front (and to
// open a file, when it was given one), and ends. The request carries the later start's
// activation token, with which the desktop lets the first one come to the front. Each instance
// runs in a mode (the program's: real ports or a simulated modem); the first one says its mode
// before it takes a request, and a later start of another mode hands it no file.
// A lock left by a crashed or killed instance is recognised by its dead process and taken over.
//
// Needs a QCoreApplication: the socket works through its event loop.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    // What a later start learnt from the running instance.
    struct Answer {
        bool delivered = false;   // it took the request
        std::string runningMode;  // the mode it said it runs in, once it answered
    };

    explicit InstanceGuard(const QString& key, std::string mode = {});
    ~InstanceGuard() override;

    // True when this process holds the guard, also when the lock could not be made at all
    // (an unusable runtime folder must not keep the program from starting).
    bool IsFirstInstance() const { return first_; }

    // Asks the running instance to come to the front, and to open the request's file unless it
    // is empty or the instance runs in another mode than this one. An instance that does not say
    // its mode is asked nothing.
    Answer ActivateRunningInstance(const HandOverRequest& request = {}) const;

    const std::string& Mode() const { return mode_; }
    // The process that holds the guard, 0 when it cannot be told.
    qint64 HolderProcessId() const;

    // Called on the GUI thread for every request of a later start, and at once for requests
    // that arrived before the callback was given.
    using Request = std::function<void(const HandOverRequest& request)>;
    void OnActivationRequest(Request callback);

    QString LockFilePath() const { return lockPath_; }
    QString ServerPath() const { return serverPath_; }

private:
    void Listen();
    void Accept();
    void Deliver(const HandOverRequest& request);
    Answer HandOver(QLocalSocket& socket, HandOverRequest request) const;

    std::string mode_;
    QString lockPath_;
    QString serverPath_;
    QLockFile lock_;
    bool first_ = true;
    std::unique_ptr<QLocalServer> server_;
    Request callback_;
    std::vector<HandOverRequest> pendingRequests_;
};

}  // namespace telvar::gui
