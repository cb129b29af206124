// A small HTTP server on 127.0.0.1 for the suites: it serves the maker's files from memory and
// records what was asked.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class HttpServer : public QObject {
  Q_OBJECT
 public:
  struct Route {
    int status = 200;
    QByteArray body;
    bool hang = false;  // accept the request but never answer it
  };

  explicit HttpServer(QObject *parent = nullptr);
  // The address to hand the program (e.g. as QVDESK_SERVER): "http://127.0.0.1:<port>".
  QString base() const;
  // Serves the body under the path (without query); other paths answer 404 with a short page.
  void serve(const QString &path, const QByteArray &body, int status = 200);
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
