// A drop-down list showing its owner's value; a choice goes to the owner, who decides what is shown.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QHBoxLayout;

class DropdownItem : public QWidget {
  Q_OBJECT
 public:
  using ChangeCallback = std::function<void(const QString &name, const QString &chosen)>;

  // objectName() is name. A value that is not among the items shows no entry. A choice reaches onChange
  // from the event loop, so the owner may delete the drop-down there.
  DropdownItem(ChangeCallback onChange, const QString &name, const QStringList &items, const QString &value,
               bool underline, QWidget *parent = nullptr);

  // The owner's redraw: what the list shows and offers.
  void setValue(const QString &value);
  void setItems(const QStringList &items);

  QString value() const { return current; }
  QStringList items() const { return entries; }
  // The text on the button: the value, or the empty text when it is not among the items.
  QString shownText() const;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void showCurrent();

  ChangeCallback onChange;
  QStringList entries;
  QString current;
  QComboBox *button;
  QHBoxLayout *outerLayout;
  QHBoxLayout *innerLayout;
};
