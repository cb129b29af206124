// The loading overlay: a dimmed cover with a spinner and "Processing..." that swallows pointer input.
#pragma once

#include <QWidget>

class OverlayLoading : public QWidget {
  Q_OBJECT
 public:
  // Covers the whole of host, now and after every resize; hidden until setLoading(true).
  explicit OverlayLoading(QWidget *host);

  void setLoading(bool on);
  bool isLoading() const { return loading; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QWidget *host;
  bool loading = false;
};
