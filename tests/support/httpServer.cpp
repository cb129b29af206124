// A small HTTP server on 127.0.0.1 for the suites.
#include "httpServer.h"

#include <sys/socket.h>
#include <zlib.h>

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Runs the step now, or on a precise timer that dies with the socket.
template <typename Step>
void after(int ms, QTcpSocket *socket, Step step) {
  // With a delay of zero or less the step runs at once, inside the caller, so an undelayed route
  // writes its head and then its body within the same readyRead handler.
  if (ms <= 0)
    step();
  else
    QTimer::singleShot(ms, Qt::PreciseTimer, socket, step);
}

// Only the stall case leaves the socket open; it is then deleted with the server, to which
// answer's caller parented it.
void finish(QTcpSocket *socket, HttpServer::End end) {
  switch (end) {
    case HttpServer::End::close:
      // disconnectFromHost closes only after the bytes still buffered are written, so a cut body
      // still arrives whole up to its cut.
      socket->disconnectFromHost();
      break;
    case HttpServer::End::stall:
      break;
    case HttpServer::End::reset:
      // The abort below would drop anything still buffered, so the buffer is handed to the system
      // first.
      socket->flush();
      // Late enough for the client to have read what came before.
      QTimer::singleShot(100, socket, [socket] {
        // Closing with a zero linger time sends a reset instead of an orderly end.
        const linger abrupt{1, 0};
        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        socket->abort();
      });
      break;
  }
}

// from is the index of the next byte to trickle. With a body "abcd", sent 2 and trickleMs 50, "a"
// goes out at once and "b" 50 ms later; at from 2 the part is used up, nothing is written in bulk
// and finish runs.
void sendBody(QTcpSocket *socket, const HttpServer::Route &route, qsizetype from) {
  // A sent of -1 keeps the whole body. The head's Content-Length comes from the full body, so a
  // shorter part leaves the client short of the announced size.
  const QByteArray part = route.sent < 0 ? route.body : route.body.left(route.sent);
  if (route.trickleMs > 0 && from < part.size()) {
    socket->write(part.mid(from, 1));
    // The route is captured by value, so later serve or remove calls do not change a body already
    // going out.
    QTimer::singleShot(route.trickleMs, Qt::PreciseTimer, socket,
                       [socket, route, from] { sendBody(socket, route, from + 1); });
    return;
  }
  // A trickled body was written byte by byte above, so only the untrickled path writes the part
  // here.
  if (route.trickleMs <= 0) socket->write(part);
  finish(socket, route.end);
}

}  // namespace

QByteArray gzipped(const QByteArray &data) {
  z_stream stream{};
  // 16 more window bits: the gzip wrapper instead of zlib's.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    qFatal("cannot start a gzip stream");
  // deflateBound is the largest output this stream can need, so a single Z_FINISH call must end
  // it; any other result aborts the process.
  QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = uInt(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) qFatal("cannot write a gzip stream");
  out.truncate(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

HttpServer::HttpServer(QObject *parent) : QObject(parent) {
  // Port 0 lets the system pick a free port; base() reads back the one chosen.
  server.listen(QHostAddress::LocalHost, 0);
  connect(&server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *socket = server.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString HttpServer::base() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
}

void HttpServer::serve(const QString &path, const QByteArray &body, int status) {
  Route route;
  route.status = status;
  route.body = body;
  routes.insert(path, route);
}

void HttpServer::serve(const QString &path, const Route &route) {
  routes.insert(path, route);
}

void HttpServer::hang(const QString &path) {
  Route route;
  route.hang = true;
  routes.insert(path, route);
}

void HttpServer::remove(const QString &path) {
  routes.remove(path);
}

// Only the path is compared, so "/a?x=1" and "/a" both count for "/a".
int HttpServer::count(const QString &path) const {
  int n = 0;
  for (const QString &target : asked)
    if (QUrl(target).path() == path) ++n;
  return n;
}

void HttpServer::makeCurrent() {
  qputenv("QVDESK_SERVER", base().toUtf8());
}

void HttpServer::answer(QTcpSocket *socket) {
  // A request may arrive over several readyRead calls, so the bytes gather in a property of the
  // socket. Only the head up to the blank line is looked at, and it is answered once; bytes
  // arriving later are ignored.
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
  // A request line without a second word gives an empty target, which matches only a route served
  // under the empty path.
  const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
  asked << target;
  const QString path = QUrl(target).path();
  const auto found = routes.constFind(path);
  Route route;
  if (found != routes.cend()) {
    route = *found;
  } else {
    route.status = 404;
    route.body = QByteArrayLiteral("<html>Not Found</html>");
  }
  // A hung route is still recorded in asked, and its socket stays open.
  if (route.hang) return;
  // Every status below 400 gets the reason "OK" and every other one "Error"; each extra header
  // becomes its own line before the blank line.
  const QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 400 ? " OK" : " Error") +
                          "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                          "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" +
                          (route.headers.isEmpty() ? QByteArray() : route.headers.join("\r\n") + "\r\n") + "\r\n";
  // bodyDelayMs counts from the moment the head is written, not from the request.
  after(route.headDelayMs, socket, [socket, route, head] {
    socket->write(head);
    after(route.bodyDelayMs, socket, [socket, route] { sendBody(socket, route, 0); });
  });
}
