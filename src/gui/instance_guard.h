#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "gui/hand_over_request.h"

namespace telvar::gui {

// Keeps the program to one running instance per user. The first start holds a lock file in the
// user's runtime folder and listens on a local socket beside it; a later start finds the lock
// held by a live process, asks the first one through the socket to come to the front (and to
// open a file, when it was given one), and ends. The request carries the later start's
// activation token, with which the desktop lets the first one come to the front.
// A lock left by a crashed or killed instance is recognised by its dead process and taken over.
//
// Needs a QCoreApplication: the socket works through its event loop.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    explicit InstanceGuard(const QString& key);
    ~InstanceGuard() override;

    // True when this process holds the guard, also when the lock could not be made at all
    // (an unusable runtime folder must not keep the program from starting).
    bool IsFirstInstance() const { return first_; }

    // Asks the running instance to come to the front, and to open the request's file unless it
    // is empty; true when the request was delivered.
    bool ActivateRunningInstance(const HandOverRequest& request = {}) const;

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

    QString lockPath_;
    QString serverPath_;
    QLockFile lock_;
    bool first_ = true;
    std::unique_ptr<QLocalServer> server_;
    Request callback_;
    std::vector<HandOverRequest> pendingRequests_;
};

}  // namespace telvar::gui
