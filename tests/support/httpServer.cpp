// A small HTTP server on 127.0.0.1 for the suites.
#include "httpServer.h"

#include <QTcpSocket>
#include <QUrl>

HttpServer::HttpServer(QObject *parent) : QObject(parent) {
  server.listen(QHostAddress::LocalHost, 0);
  connect(&server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *socket = server.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString HttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

void HttpServer::serve(const QString &path, const QByteArray &body, int status) {
  routes.insert(path, Route{status, body, false});
}

void HttpServer::hang(const QString &path) { routes.insert(path, Route{200, {}, true}); }

void HttpServer::remove(const QString &path) { routes.remove(path); }

int HttpServer::count(const QString &path) const {
  int n = 0;
  for (const QString &target : asked)
    if (QUrl(target).path() == path) ++n;
  return n;
}

void HttpServer::makeCurrent() { qputenv("QVDESK_SERVER", base().toUtf8()); }

void HttpServer::answer(QTcpSocket *socket) {
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
  const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
  asked << target;
  const QString path = QUrl(target).path();
  const auto found = routes.constFind(path);
  Route route = found != routes.cend() ? *found : Route{404, QByteArrayLiteral("<html>Not Found</html>"), false};
  if (route.hang) return;
  QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 400 ? " OK" : " Error") +
                        "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                        "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + route.body;
  socket->write(response);
  socket->disconnectFromHost();
}
