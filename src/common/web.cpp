// HTTP over Qt Network, each request with a fresh client as the server may differ per call.
#include "common/web.h"

#include "common/console.h"

#include "common/delay.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace {

enum class Outcome { Finished, TimedOut };

// Runs a GET to its end, aborting it when connecting or the response head takes too long.
QCoro::Task<Outcome> runRequest(QNetworkReply *reply) {
  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  // A coarse timer may end a 3 s limit up to 150 ms early.
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  // Connection and request first; once it is sent the head has its own limit; the body has none.
  QObject::connect(reply, &QNetworkReply::requestSent, &limit, [&] { limit.start(webLimits::headMs); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &limit, [&] { limit.stop(); });
  limit.start(webLimits::connectMs);
  if (!reply->isFinished()) co_await signalOrTimeout(reply, &QNetworkReply::finished);
  co_return timedOut ? Outcome::TimedOut : Outcome::Finished;
}

bool answered(QNetworkReply *reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

}  // namespace

QCoro::Task<QString> fetchWebData(QString address) {
  QNetworkAccessManager manager;
  QNetworkRequest request{QUrl(address)};
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  const Outcome outcome = co_await runRequest(reply.get());
  if (outcome == Outcome::TimedOut) {
    console(QStringLiteral("error timeout"));
    co_return QString();
  }
  if (!answered(reply.get())) {
    console(QStringLiteral("error connection"));
    co_return QString();
  }
  co_return QString::fromUtf8(reply->readAll());
}

QCoro::Task<Download> downloadData(QUrl url) {
  QNetworkAccessManager manager;
  QNetworkRequest request{url};
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  const Outcome outcome = co_await runRequest(reply.get());
  Download result;
  if (outcome == Outcome::TimedOut) {
    console(QStringLiteral("error timeout"));
    co_return result;
  }
  if (!answered(reply.get())) {
    console(QStringLiteral("error connection"));
    co_return result;
  }
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.ok = result.status >= 200 && result.status < 300 && reply->error() == QNetworkReply::NoError;
  result.body = reply->readAll();
  co_return result;
}

bool webAccess(const QString &address) {
  if (QDesktopServices::openUrl(QUrl(address))) return true;
  console(QStringLiteral("Could not launch ") + address);
  return false;
}
