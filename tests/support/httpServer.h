// A small HTTP server on 127.0.0.1 for the suites: it serves the maker's files from memory and
// records what was asked. A route can also misbehave: answer late, stall, trickle or cut its body,
// redirect elsewhere or send its body encoded.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// The bytes as a gzip stream, as a server sends a body with "Content-Encoding: gzip".
QByteArray gzipped(const QByteArray &data);

class HttpServer : public QObject {
  Q_OBJECT
 public:
  // What follows the part of the body that is sent.
  enum class End {
    close,  // the server closes the connection
    stall,  // nothing more: the connection stays open and silent
    reset,  // the connection is reset (TCP RST) 100 ms later
  };

  struct Route {
    int status = 200;
    QByteArray body;
    bool hang = false;    // accept the request but never answer it
    int headDelayMs = 0;  // the head goes out this long after the request
    int bodyDelayMs = 0;  // the body starts this long after the head
    int trickleMs = 0;    // when above 0 the body goes out one byte at a time, this far apart
    qsizetype sent = -1;  // only the first bytes of the body go out (-1: all); the head announces all
    End end = End::close;
    // More lines of the head, e.g. "Location: http://127.0.0.1:80/x" or "Content-Encoding: gzip".
    QList<QByteArray> headers;
  };

  explicit HttpServer(QObject *parent = nullptr);
  // The address to hand the program (e.g. as QVDESK_SERVER): "http://127.0.0.1:<port>".
  QString base() const;
  // Serves the body under the path (without query); other paths answer 404 with a short page.
  void serve(const QString &path, const QByteArray &body, int status = 200);
  void serve(const QString &path, const Route &route);
  void hang(const QString &path);
  void remove(const QString &path);
  // Every request line's target (path with query), in arrival order.
  QStringList requests() const { return asked; }
  int count(const QString &path) const;
  // Points the program at this server (QVDESK_SERVER) while the server lives.
  void makeCurrent();

 private:
  void answer(QTcpSocket *socket);

  QTcpServer server;
  QHash<QString, Route> routes;
  QStringList asked;
};
