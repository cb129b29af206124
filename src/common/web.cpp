// HTTP over Qt Network, each request with a fresh client as the server may differ per call.
#include "common/web.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>
#include <optional>

#include "common/console.h"
#include "common/delay.h"

namespace {

enum class Outcome { Finished, TimedOut };

// How the body of a response is bounded once its head has come.
enum class BodyLimit {
  whole,  // the whole body within textBodyMs
  idle,   // no gap between two pieces of it longer than downloadIdleMs
};

// Runs a GET to its end, aborting it when connecting, the response head or the body takes too long.
// Precise timers: a coarse one may fire up to 5 % early and cut a head that came in time.
QCoro::Task<Outcome> runRequest(QNetworkReply *reply, BodyLimit bodyLimit) {
  bool timedOut = false;
  bool headCame = false;
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  // Connection and request first; once it is sent the head has its own limit, then the body.
  QObject::connect(reply, &QNetworkReply::requestSent, &limit, [&] {
    if (!headCame) limit.start(webLimits::headMs);
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &limit, [&] {
    if (bodyLimit == BodyLimit::whole && headCame) return;
    headCame = true;
    limit.start(bodyLimit == BodyLimit::whole ? webLimits::textBodyMs : webLimits::downloadIdleMs);
  });
  if (bodyLimit == BodyLimit::idle)
    QObject::connect(reply, &QNetworkReply::readyRead, &limit, [&] { limit.start(webLimits::downloadIdleMs); });
  limit.start(webLimits::connectMs);
  if (!reply->isFinished()) co_await signalOrTimeout(reply, &QNetworkReply::finished);
  co_return timedOut ? Outcome::TimedOut : Outcome::Finished;
}

// Whether the response came whole: a status line was read, the connection did not fail after it,
// and the body holds as many bytes as the head announced. A reset or an early close can also come
// out as the error of an error status, or as no error at all, so the length is what tells.
bool cameWhole(QNetworkReply *reply) {
  if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
  const QNetworkReply::NetworkError error = reply->error();
  if (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) return false;
  const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
  return !announced.isValid() || reply->bytesAvailable() == announced.toLongLong();
}

// Where a redirect sends the client on, as Qt's own policy reads it; none for any other answer.
std::optional<QUrl> redirectTarget(QNetworkReply *reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray location = reply->rawHeader("Location");
  const bool redirect =
      status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
  if (!redirect || location.isEmpty()) return std::nullopt;
  return reply->url().resolved(QUrl::fromEncoded(location));
}

// The reply of a GET that ended in time, or nothing after the console line of its failure.
QCoro::Task<std::unique_ptr<QNetworkReply>> get(QNetworkAccessManager &manager, QUrl url, BodyLimit bodyLimit,
                                                RedirectCheck redirectCheck = {}) {
  // With a check the redirects are followed here, one request per hop, so that a target is asked only
  // once it has passed. (Qt 6.4's UserVerifiedRedirectPolicy asks the second hop's target again and
  // again and ends with no answer.) Qt's limit on their number stays.
  int redirectsLeft = QNetworkRequest().maximumRedirectsAllowed();
  for (;;) {
    QNetworkRequest request(url);
    // The body as sent, so its length can be held against the announced one.
    request.setRawHeader("Accept-Encoding", "identity");
    if (redirectCheck)
      request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    const Outcome outcome = co_await runRequest(reply.get(), bodyLimit);
    if (outcome == Outcome::TimedOut) {
      console(QStringLiteral("error timeout"));
      co_return std::unique_ptr<QNetworkReply>();
    }
    if (!cameWhole(reply.get())) {
      console(QStringLiteral("error connection"));
      co_return std::unique_ptr<QNetworkReply>();
    }
    if (redirectCheck) {
      if (const std::optional<QUrl> target = redirectTarget(reply.get())) {
        // As Qt's own policy ends it: too many hops fail, and HTTPS never goes on to plain HTTP.
        if (redirectsLeft-- <= 0) {
          console(QStringLiteral("error connection"));
          co_return std::unique_ptr<QNetworkReply>();
        }
        if (url.scheme() == QLatin1String("https") && target->scheme() == QLatin1String("http")) {
          console(QStringLiteral("error: redirect from HTTPS to plain HTTP not followed: ") +
                  target->toString(QUrl::RemoveQuery));
          co_return std::unique_ptr<QNetworkReply>();
        }
        // The check has said why.
        if (!redirectCheck(*target)) co_return std::unique_ptr<QNetworkReply>();
        url = *target;
        continue;
      }
    }
    // Identity was asked for: an encoded body would be stored or flashed as the bytes that came, and
    // its announced length is that of those bytes, so the whole-answer check cannot tell.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) {
      console(QStringLiteral("error: answer encoded as ") + QString::fromLatin1(encoding) +
              QStringLiteral(", not taken"));
      co_return std::unique_ptr<QNetworkReply>();
    }
    co_return reply;
  }
}

}  // namespace

QCoro::Task<QString> fetchWebData(QString address) {
  QNetworkAccessManager manager;
  const std::unique_ptr<QNetworkReply> reply = co_await get(manager, QUrl(address), BodyLimit::whole);
  if (!reply) co_return QString();
  co_return QString::fromUtf8(reply->readAll());
}

QCoro::Task<Download> downloadData(QUrl url, RedirectCheck redirectCheck) {
  QNetworkAccessManager manager;
  const std::unique_ptr<QNetworkReply> reply = co_await get(manager, url, BodyLimit::idle, std::move(redirectCheck));
  Download result;
  if (!reply) co_return result;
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
