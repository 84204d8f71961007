#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A time-stamp authority on 127.0.0.1 for a test: a tiny HTTP responder on a thread of its own
// (the signing code asks it synchronously) that answers each POSTed RFC 3161 query with
// `openssl ts -reply -config CONFIG`.
class TimeStampServer {
public:
    explicit TimeStampServer(const QString &config);
    ~TimeStampServer();

    bool started() const { return m_port > 0; }
    QString url() const; // http://127.0.0.1:PORT/tsa
    int answered() const { return m_answered; }

private:
    void serve();

    QString m_config;
    std::atomic<int> m_port{0};
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};
