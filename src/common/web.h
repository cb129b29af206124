// Text fetches and downloads from the web, and opening addresses in the browser.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

namespace webLimits {
// Connecting (and sending the request) may take this long, receiving the response head as long again.
inline constexpr int connectMs = 3000;
inline constexpr int headMs = 3000;
// A text's whole body must have come this long after its head; a stalled server would otherwise
// keep the screens waiting for good.
inline constexpr int textBodyMs = 10000;
// A download fails when no byte of its body has come for this long; a large file may take longer
// as a whole.
inline constexpr int downloadIdleMs = 10000;
}  // namespace webLimits

// GET of a text: the body as UTF-8 text whatever the status; the empty text on a time-out
// ("error timeout") or a connection failure ("error connection"), also one that cuts the body short,
// and for a body sent with a content encoding other than identity (it would be taken as it came).
QCoro::Task<QString> fetchWebData(QString address);

// Whether a redirect to the address may be followed; it says why on the console when not.
using RedirectCheck = std::function<bool(const QUrl &target)>;

// A whole download. ok is true when the whole body came with a 2xx status and no content encoding
// other than identity; status is 0 when no answer was taken. Certificate checks stay on, and HTTPS
// is never redirected to plain HTTP. With a check, each redirect is followed only when its target
// passes it: otherwise no request goes there and the download fails.
struct Download {
  bool ok = false;
  int status = 0;
  QByteArray body;
};
QCoro::Task<Download> downloadData(QUrl url, RedirectCheck redirectCheck = {});

// Asks the desktop to open the address in the default browser; false (and "Could not launch "
// with the address on the console) when it could not.
bool webAccess(const QString &address);
