#include "benchworld.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QSemaphore>

namespace bingo::bench {

namespace {

QByteArray replyLine(const QJsonObject& reply) { return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n'; }

const QByteArray kOk = replyLine({{"ok", true}});
const QByteArray kResultOne = replyLine({{"ok", true}, {"result", 1}});

QByteArray refused(const QString& why) { return replyLine({{"ok", false}, {"error", why}}); }

} // namespace

BenchWorld::BenchWorld(const QString& path, const QByteArray& chat, const QByteArray& speaker)
    : path_(path)
    , chatReply_(replyLine({{"ok", true}, {"text", QString::fromLatin1(chat)}}))
    , speakerReply_(replyLine({{"ok", true}, {"name", QString::fromLatin1(speaker)}}))
{
}

BenchWorld::~BenchWorld() { server_.close(); }

bool BenchWorld::listen(QString* error)
{
    QLocalServer::removeServer(path_);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            accept(socket);
    });
    const bool listening = server_.listen(path_);
    if (!listening && error)
        *error = server_.errorString();
    return listening;
}

void BenchWorld::accept(QLocalSocket* socket)
{
    peers_[socket];
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { read(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        peers_.erase(socket);
        socket->deleteLater();
    });
}

void BenchWorld::read(QLocalSocket* socket)
{
    const auto found = peers_.find(socket);
    if (found == peers_.end())
        return;
    auto& [buffer, topic] = found->second;
    buffer += socket->readAll();
    for (qsizetype end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        socket->write(answer(line, topic));
    }
}

QByteArray BenchWorld::answer(const QByteArray& line, QString& topic)
{
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const QString op = request.value("op").toString();
    if (op == u"GetWAText") {
        ++chatReads_;
        return chatReply_;
    }
    if (op == u"WhoSaidIt")
        return speakerReply_;
    if (op == u"InitDDE" || op == u"WAKillDDE" || op == u"WAIsWaThere")
        return kResultOne;
    if (op == u"WAESP" || op == u"WASpeak")
        return kOk;
    if (op == u"open") {
        const QString asked = request.value("topic").toString();
        if (request.value("service").toString() != u"WorldsApi"
            || (asked != u"WorldsApi_Register" && asked != u"WorldsApi_Unregister"))
            return refused(QStringLiteral("no such conversation"));
        topic = asked;
        return kOk;
    }
    if (op == u"poke") {
        if (topic.isEmpty() || request.value("item").toString() != topic)
            return refused(QStringLiteral("no conversation for that item"));
        return kOk;
    }
    return refused(QStringLiteral("unknown op"));
}

class BenchWorldThread::Thread : public QThread {
public:
    Thread(const QString& path, const QByteArray& chat, const QByteArray& speaker)
        : path_(path), chat_(chat), speaker_(speaker)
    {
    }

    bool waitListening()
    {
        started_.acquire();
        return listening_;
    }

protected:
    void run() override
    {
        BenchWorld world(path_, chat_, speaker_);
        listening_ = world.listen();
        started_.release();
        if (listening_)
            exec();
    }

private:
    QString path_;
    QByteArray chat_;
    QByteArray speaker_;
    bool listening_ = false;
    QSemaphore started_;
};

BenchWorldThread::BenchWorldThread(QString path, QByteArray chat, QByteArray speaker)
    : path_(std::move(path)), chat_(std::move(chat)), speaker_(std::move(speaker))
{
}

BenchWorldThread::~BenchWorldThread() { stop(); }

bool BenchWorldThread::start()
{
    stop();
    thread_ = std::make_unique<Thread>(path_, chat_, speaker_);
    thread_->start();
    return thread_->waitListening();
}

void BenchWorldThread::stop()
{
    if (!thread_)
        return;
    thread_->quit();
    thread_->wait();
    thread_.reset();
}

} // namespace bingo::bench
