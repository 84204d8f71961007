/*
 * Runs a small HTTP time-stamp responder on its own thread. The constructor starts the thread and
 * waits until serve has tried to listen. serve then takes one connection at a time, reads the
 * request body, gets a reply from `openssl ts -reply` in a temporary folder, and answers 200 with
 * the reply or 500 with nothing. The destructor sets the stop flag and joins; the loop checks the
 * flag every 50 ms, so a request in progress is finished first.
 */
#include "TimeStampServer.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <chrono>

namespace {

// The body of one HTTP POST; empty when the request is not one.
QByteArray readRequest(QTcpSocket *socket)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    qint64 length = -1;
    // Each wait allows 5 seconds. Reading stops once the header end and Content-Length are known:
    // a header ending at offset 100 with length 30 returns when 134 bytes are in. The method is
    // not checked, and a request without Content-Length ends empty once the peer goes quiet.
    while (socket->waitForReadyRead(5000)) {
        data += socket->readAll();
        if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
            for (const QByteArray &line : data.left(headerEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
        }
        if (headerEnd >= 0 && length >= 0 && data.size() >= headerEnd + 4 + length)
            return data.mid(headerEnd + 4, length);
    }
    return QByteArray();
}

QByteArray reply(const QString &config, const QByteArray &query)
{
    // The query and reply files live in a temporary folder that is removed when this function
    // returns.
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("q.tsq")));
    if (!in.open(QIODevice::WriteOnly) || in.write(query) != query.size())
        return QByteArray();
    in.close();
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {"ts", "-reply", "-config", config, "-queryfile", in.fileName(), "-out",
             dir.filePath(QStringLiteral("r.tsr"))});
    // A 30-second timeout or a non-zero exit gives an empty result, which serve answers with 500.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QByteArray();
    QFile out(dir.filePath(QStringLiteral("r.tsr")));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

} // namespace

TimeStampServer::TimeStampServer(const QString &config) : m_config(config)
{
    m_thread = std::thread([this] { serve(); });
    // m_ready is set even when listening fails, so callers check started() rather than rely on
    // this wait.
    while (!m_ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TimeStampServer::~TimeStampServer()
{
    m_stop = true;
    m_thread.join();
}

QString TimeStampServer::url() const { return QStringLiteral("http://127.0.0.1:%1/tsa").arg(int(m_port)); }

void TimeStampServer::serve()
{
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost))
        m_port = server.serverPort();
    m_ready = true;
    while (!m_stop && server.isListening()) {
        if (!server.waitForNewConnection(50))
            continue;
        QTcpSocket *socket = server.nextPendingConnection();
        const QByteArray body = reply(m_config, readRequest(socket));
        // An empty query also ends here, because openssl fails on it and the body stays empty.
        const QByteArray head = body.isEmpty()
            ? QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            : "HTTP/1.1 200 OK\r\nContent-Type: application/timestamp-reply\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        // Only replies carrying a time-stamp token are counted, so answered() leaves out every
        // 500.
        if (!body.isEmpty())
            ++m_answered;
        socket->write(head + body);
        socket->waitForBytesWritten(5000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
        delete socket;
    }
}
