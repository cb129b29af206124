// The one desktop window of the program and its set-up.
#pragma once

#include <QWidget>

class PageStack;

class AppWindow : public QWidget {
  Q_OBJECT
 public:
  explicit AppWindow(QWidget *parent = nullptr);
  PageStack *pages() const { return stack; }

 private:
  PageStack *stack;
};

// Title, size limits and, once the screen is known, the opening frame centred on it.
void setupWindow(QWidget &window);
