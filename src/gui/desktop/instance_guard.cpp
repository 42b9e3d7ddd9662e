#include "gui/desktop/instance_guard.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <memory>
#include <optional>
#include <utility>

namespace telvar::gui {
namespace {

constexpr int kActivateTimeoutMs = 2000;
constexpr int kConnectAttemptMs = 200;
// The running instance says its mode from its event loop, which a file being read or a window
// being built may hold up for a moment.
constexpr int kModeAnswerMs = 2000;
// Far above the longest path percent-encoded; a peer whose line is longer, ended or not, is not a
// later start of ours, and must not fill our memory.
constexpr qint64 kMaxRequestBytes = 16 * 1024;

// The user's runtime folder; the temporary folder when the session has none. The file names
// carry the user id, so that users sharing the temporary folder never meet.
QString GuardFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty()) {
            return runtime;
        }
    }
    return QDir::tempPath();
}

QString GuardBaseName(const QString& key) {
    QString name = key;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber()) {
            c = QLatin1Char('-');
        }
    }
    return name + QLatin1Char('-') + QString::number(::getuid());
}

QString GuardPath(const QString& key, const char* suffix) {
    return GuardFolder() + QLatin1Char('/') + GuardBaseName(key) + QLatin1String(suffix);
}

// The running instance's mode, the first line it says; nothing when it says none in time.
std::optional<std::string> ReadModeLine(QLocalSocket& socket) {
    const QDeadlineTimer deadline(kModeAnswerMs);
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxRequestBytes ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return std::nullopt;
        }
    }
    return DecodeModeLine(socket.readLine(kMaxRequestBytes));
}

}  // namespace

InstanceGuard::InstanceGuard(const QString& key, std::string mode)
    : mode_(std::move(mode)),
      lockPath_(GuardPath(key, ".lock")),
      serverPath_(GuardPath(key, ".socket")),
      lock_(lockPath_) {
    // Only a dead owner makes the lock stale, however long the first instance has been running.
    lock_.setStaleLockTime(0);
    if (lock_.tryLock(0)) {
        Listen();
        return;
    }
    // A lock that cannot be made at all (no such folder, no permission) guards nothing; the
    // program then runs rather than refusing to start.
    first_ = lock_.error() != QLockFile::LockFailedError;
}

InstanceGuard::~InstanceGuard() = default;

InstanceGuard::Answer InstanceGuard::ActivateRunningInstance(const HandOverRequest& request) const {
    // The running instance may hold the lock and not listen yet, when both were started at
    // nearly the same moment; it gets a short while to come up.
    const QDeadlineTimer deadline(kActivateTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverPath_);
        if (socket.waitForConnected(kConnectAttemptMs)) {
            return HandOver(socket, request);
        }
        QThread::msleep(kConnectAttemptMs / 2);
    }
    return {};
}

InstanceGuard::Answer InstanceGuard::HandOver(QLocalSocket& socket, HandOverRequest request) const {
    std::optional<std::string> runningMode = ReadModeLine(socket);
    if (!runningMode) {
        return {};
    }
    // A file meant for a simulated modem must not be written into a real one, nor the other way.
    if (*runningMode != mode_) {
        request.file.clear();
    }
    socket.write(EncodeHandOverRequest(request));
    const bool sent = socket.waitForBytesWritten(kConnectAttemptMs);
    socket.disconnectFromServer();
    return {sent, std::move(*runningMode)};
}

qint64 InstanceGuard::HolderProcessId() const {
    qint64 process = 0;
    QString host;
    QString application;
    return lock_.getLockInfo(&process, &host, &application) ? process : 0;
}

void InstanceGuard::OnActivationRequest(Request callback) {
    callback_ = std::move(callback);
    if (!callback_) {
        return;
    }
    std::vector<HandOverRequest> pending;
    pending.swap(pendingRequests_);
    for (const HandOverRequest& request : pending) {
        callback_(request);
    }
}

void InstanceGuard::Listen() {
    // We hold the lock, so a socket file left here belongs to an instance that has died.
    QLocalServer::removeServer(serverPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &InstanceGuard::Accept);
    if (!server_->listen(serverPath_)) {
        const QString why = server_->errorString();
        qWarning().noquote() << QStringLiteral("Cannot listen on %1: %2").arg(serverPath_, why)
                             << "- later starts cannot reach this instance";
    }
}

void InstanceGuard::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Delivered from the event loop, not from within the socket's signal: the callback may
        // open a window with an event loop of its own, in which the socket is disconnected and
        // deleted.
        const auto readRequests = [this, socket,
                                   reader = std::make_shared<HandOverRequestReader>()] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(kMaxRequestBytes);
                if (!line.endsWith('\n')) {
                    socket->abort();
                    return;
                }
                if (std::optional<HandOverRequest> request = reader->Read(line)) {
                    QMetaObject::invokeMethod(
                        this, [this, request = std::move(*request)] { Deliver(request); },
                        Qt::QueuedConnection);
                }
            }
            if (socket->bytesAvailable() > kMaxRequestBytes) {
                socket->abort();
            }
        };
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        socket->write(EncodeModeLine(mode_));
        readRequests();
    }
}

void InstanceGuard::Deliver(const HandOverRequest& request) {
    if (callback_) {
        callback_(request);
    } else {
        pendingRequests_.push_back(request);
    }
}

}  // namespace telvar::gui
