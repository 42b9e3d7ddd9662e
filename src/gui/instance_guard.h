#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace telvar::gui {

// Keeps the program to one running instance per user. The first start holds a lock file in the
// user's runtime folder and listens on a local socket beside it; a later start finds the lock
// held by a live process, asks the first one through the socket to come to the front (and to
// open a file, when it was given one), and ends.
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

    // Asks the running instance to come to the front, and to open file (an absolute path) unless
    // it is empty; true when the request was delivered.
    bool ActivateRunningInstance(const std::string& file = {}) const;

    // Called on the GUI thread for every request of a later start, with its file or an empty
    // one, and at once for requests that arrived before the callback was given.
    using Request = std::function<void(const std::string& file)>;
    void OnActivationRequest(Request callback);

    QString LockFilePath() const { return lockPath_; }
    QString ServerPath() const { return serverPath_; }

private:
    void Listen();
    void Accept();
    void Deliver(const std::string& file);

    QString lockPath_;
    QString serverPath_;
    QLockFile lock_;
    bool first_ = true;
    std::unique_ptr<QLocalServer> server_;
    Request callback_;
    std::vector<std::string> pendingRequests_;
};

// What a request to come to the front does with the wizard: restore it when minimised, raise
// it and give it the focus.
void BringToFront(QWidget& window);

}  // namespace telvar::gui
