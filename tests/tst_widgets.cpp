// The shared widgets: text style, loading overlay, drop-down, debounced slider and the two dialogs.
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "common/widgets/baseFrame.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"

namespace {

// A shown, active top-level window to put widgets in.
struct Window {
  // Owns every widget a test parents to it, so they are all deleted with the Window at the end of
  // the test.
  QWidget widget;
  // The white, auto-filled background gives screenshots a plain ground. Waiting for activation
  // lets key presses and focus checks reach the window; the wait's result is discarded, so the
  // test goes on either way.
  explicit Window(QSize size = QSize(600, 400)) {
    widget.resize(size);
    QPalette white = widget.palette();
    white.setColor(QPalette::Window, Qt::white);
    widget.setPalette(white);
    widget.setAutoFillBackground(true);
    widget.show();
    widget.activateWindow();
    (void)QTest::qWaitForWindowActive(&widget);
  }
};

// Searches the whole tree below the window by object name, so it finds the dialog's buttons
// wherever the dialog placed them; it returns null when no button has that name.
QPushButton *dialogButton(QWidget *window, const QString &name) {
  return window->findChild<QPushButton *>(name);
}

// A tap where the user would make it: through the window, so it reaches whatever lies on top there.
void tap(QWidget *widget, QPoint at = QPoint(-1, -1)) {
  // (-1, -1) means "no point given" and picks the centre, so a caller cannot tap at exactly that
  // point.
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  QWidget *top = widget->window();
  // Clicking the QWindow at the mapped point lets Qt pick whichever widget lies on top there, such
  // as an overlay or a dialog barrier. A click sent straight to the widget would skip that and
  // reach it even when it is covered.
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

// The x at which a 148-wide slider sits on a value: one pixel per step after the 24-pixel end room.
int sliderX(int value) {
  // sliderX(50) is 74 and sliderX(90) is 114; the tests below rely on this exact pixel-to-value
  // mapping for a 148-pixel-wide slider.
  return 24 + value;
}

}  // namespace

// QtTest runs the private slots in the order they are declared; each slot with a _data twin runs
// once per row, reading the row's columns through QFETCH.
class TestWidgets : public QObject {
  Q_OBJECT
 private slots:
  // The program starts in English.
  void initTestCase() { LocaleSettings::setLocale(AppLocale::en); }
  void textStyle_data();
  void textStyle();
  void overlayStopsTapsWhileLoading();
  void dropdownShowsOwnersValue_data();
  void dropdownShowsOwnersValue();
  void sliderReportsLastValueAfterDrag();
  void secondSliderCancelsFirstReport();
  void textDialog_data();
  void textDialog();
  void confirmationDialog_data();
  void confirmationDialog();
  void dialogEndsWithItsWindow();
};

// One row per style: size in pixels, font weight, ARGB colour as 0xAARRGGBB, and the number of
// text lines the size hint must hold.
void TestWidgets::textStyle_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("weight");
  QTest::addColumn<uint>("argb");
  QTest::addColumn<int>("lines");

  // 0xDD000000 is black with alpha 0xDD, read through QColor::fromRgba in the test.
  QTest::newRow("english") << QStringLiteral("Select the device.") << 14 << 400 << 0xDD000000u << 1;
  QTest::newRow("japanese") << QStringLiteral("接続するデバイスを選択してください。") << 16 << 700 << 0xFF3F51B5u << 1;
  // Only this row has an explicit line break, so it is the only one expecting two lines.
  QTest::newRow("line break kept") << QStringLiteral("Latest version is 8.\nPlease update to the latest.") << 14 << 600
                                   << 0x80FF0000u << 2;
}

void TestWidgets::textStyle() {
  QFETCH(QString, text);
  QFETCH(int, size);
  QFETCH(int, weight);
  QFETCH(uint, argb);
  QFETCH(int, lines);

  // The label gets a window just large enough for it, so the screenshot stays small.
  Window window(QSize(420, 80));
  auto *label = new TN(text, size, weight, argb, &window.widget);
  label->move(10, 10);
  label->show();
  // Polishing first applies style and font, so the font checks below see the final values.
  label->ensurePolished();

  // The family that really draws, not the one asked for: a missing family falls back silently.
  const QFontInfo info(label->font());
  QCOMPARE(info.family(), QStringLiteral("Noto Sans CJK JP"));
  QCOMPARE(info.pixelSize(), size);
  QCOMPARE(label->font().weight(), weight);
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromRgba(argb));
  // Every row, English included, expects a Japanese locale on the label.
  QCOMPARE(label->locale().language(), QLocale::Japanese);
  // Together with the next check, the hint's height must lie in [lines × lineSpacing, (lines + 1)
  // × lineSpacing). The two-line row passes only if the break is kept and no further wrapping adds
  // a third line.
  QVERIFY(label->sizeHint().height() >= lines * QFontMetrics(label->font()).lineSpacing());
  QVERIFY(label->sizeHint().height() < (lines + 1) * QFontMetrics(label->font()).lineSpacing());

  // A restyle keeps the family.
  label->setStyle(25, 500, 0xFFFFFFFF);
  QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Noto Sans CJK JP"));
  QCOMPARE(QFontInfo(label->font()).pixelSize(), 25);
  // Back to the row's own style, so the screenshot shows that style and not the 25-pixel one.
  label->setStyle(size, weight, argb);
  label->adjustSize();
  // The data tag goes into the file name, giving one screenshot per row.
  qvtest::saveScreenshot(&window.widget, QStringLiteral("widgets-text-") + QTest::currentDataTag());
}

void TestWidgets::overlayStopsTapsWhileLoading() {
  Window window(QSize(600, 400));
  // A page as the program builds one: a frame whose scrolling body the overlay covers.
  auto *body = new QWidget;
  // At 1200 pixels the body is taller than the 400-pixel window, so it scrolls; the overlay is put
  // on the visible body area, not on the body itself.
  body->setMinimumSize(500, 1200);
  auto *below = new QPushButton(QStringLiteral("Below"), body);
  below->setGeometry(20, 20, 120, 40);
  auto *frame = new BaseFrame(body, QStringLiteral("Page"), nullptr, &window.widget);
  frame->setGeometry(window.widget.rect());
  frame->show();
  QWidget *host = frame->bodyArea();
  // Declared after the window, the overlay is destroyed first and leaves its host's children. In
  // the other order the window would delete it, and its stack destructor would then run on a
  // deleted object.
  OverlayLoading overlay(host);
  QSignalSpy taps(below, &QPushButton::clicked);
  // Counts the overlay's running QTimer children; the test uses this to check that its animation
  // runs only while loading.
  auto activeTimers = [&] {
    int n = 0;
    for (const QTimer *timer : overlay.findChildren<QTimer *>()) n += timer->isActive();
    return n;
  };
  QVERIFY(!overlay.isVisible());
  QCOMPARE(activeTimers(), 0);

  // Turning loading on must show the overlay over exactly the host's rect and start at least one
  // timer.
  overlay.setLoading(true);
  QVERIFY(overlay.isVisible());
  QCOMPARE(overlay.geometry(), host->rect());
  QVERIFY(activeTimers() > 0);
  // The tap goes through the window and lands on the overlay, so the button's click count stays at
  // 0.
  tap(below);
  QCOMPARE(taps.count(), 0);
  // A child the host gets while loading still lies below the cover.
  auto *added = new QPushButton(QStringLiteral("Added"), host);
  added->setGeometry(200, 10, 100, 30);
  added->show();
  QSignalSpy addedTaps(added, &QPushButton::clicked);
  tap(added);
  QCOMPARE(addedTaps.count(), 0);
  // Removed so that later taps and the screenshot involve only the original button.
  delete added;
  // It follows its host's size.
  frame->resize(500, 300);
  QCOMPARE(overlay.geometry(), host->rect());
  QTest::qWait(400);  // the arc has grown by then
  qvtest::saveScreenshot(&window.widget, QStringLiteral("widgets-overlay"));

  // Turning loading off must hide the overlay and stop every timer. Taps then reach the button
  // again, raising its count from 0 to 1.
  overlay.setLoading(false);
  QVERIFY(!overlay.isVisible());
  QCOMPARE(activeTimers(), 0);
  tap(below);
  QCOMPARE(taps.count(), 1);
}

// value is the owner's current entry, chosen the one the user picks, and owner how the callback
// reacts. The shown columns give the text displayed before and after the pick.
void TestWidgets::dropdownShowsOwnersValue_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("owner");
  QTest::addColumn<QString>("shownBefore");
  QTest::addColumn<QString>("shownAfter");

  QTest::newRow("failed write keeps the old value") << "Work"
                                                    << "Pad"
                                                    << "rejects"
                                                    << "Work"
                                                    << "Work";
  QTest::newRow("accepted choice is shown") << "Work"
                                            << "Pad"
                                            << "accepts"
                                            << "Work"
                                            << "Pad";
  // "255" is not among the items, so nothing is shown until the owner sets a valid value.
  QTest::newRow("value outside the items shows none") << "255"
                                                      << "Game"
                                                      << "rejects"
                                                      << ""
                                                      << "";
  QTest::newRow("choice from no entry is shown") << "255"
                                                 << "Game"
                                                 << "accepts"
                                                 << ""
                                                 << "Game";
  // The owner deletes the dropdown inside its own callback; the row checks only that this ends
  // cleanly.
  QTest::newRow("owner rebuilds its page") << "Work"
                                           << "Game"
                                           << "rebuilds"
                                           << "Work"
                                           << "";
}

void TestWidgets::dropdownShowsOwnersValue() {
  QFETCH(QString, value);
  QFETCH(QString, chosen);
  QFETCH(QString, owner);
  QFETCH(QString, shownBefore);
  QFETCH(QString, shownAfter);

  const QStringList items{QStringLiteral("Game"), QStringLiteral("Work"), QStringLiteral("Mouse"),
                          QStringLiteral("Pad")};
  Window window(QSize(300, 200));
  QList<QPair<QString, QString>> calls;
  // A QPointer turns null when the "rebuilds" owner deletes the dropdown. The callback captures it
  // by reference, so it sees the pointer assigned on this line.
  QPointer<DropdownItem> dropdown;
  dropdown = new DropdownItem(
      [&](const QString &name, const QString &picked) {
        calls.append({name, picked});
        // Only an accepting owner writes the pick back. A rejecting owner writes nothing, so the
        // old text stays shown, as the rows expect.
        if (owner == QLatin1String("accepts")) dropdown->setValue(picked);
        if (owner == QLatin1String("rebuilds")) delete dropdown;
      },
      QStringLiteral("mode"), items, value, true, &window.widget);
  dropdown->move(20, 20);
  dropdown->show();
  QCOMPARE(dropdown->objectName(), QStringLiteral("mode"));
  // The dropdown's height is fixed at 35 whatever its parent offers.
  QCOMPARE(dropdown->height(), 35);
  QCOMPARE(dropdown->shownText(), shownBefore);

  // Pick the entry in the list that drops down, as the user does.
  auto *button = dropdown->findChild<QComboBox *>();
  QVERIFY(button);
  button->showPopup();
  QAbstractItemView *list = button->view();
  QVERIFY(QTest::qWaitForWindowExposed(list->window()));
  if (QTest::currentDataTag() == QByteArrayLiteral("failed write keeps the old value"))
    qvtest::saveScreenshot(list->window(), QStringLiteral("widgets-dropdown-open"));
  // The list ignores a release that comes within a double-click time of its opening.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // The entry's row follows the items list; "Pad", for example, is row 3.
  const QRect entry = list->visualRect(list->model()->index(items.indexOf(chosen), 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
  // Polled until the popup closes, since it hides only after the click is handled.
  QTRY_VERIFY(!list->window()->isVisible());

  // The callback runs exactly once, with the dropdown's name and the picked text.
  QTRY_COMPARE(calls, (QList<QPair<QString, QString>>{{QStringLiteral("mode"), chosen}}));
  // The dropdown is gone, so the later checks, which use it, are skipped.
  if (owner == QLatin1String("rebuilds")) {
    QVERIFY(!dropdown);
    return;
  }
  QCOMPARE(dropdown->shownText(), shownAfter);
  if (QTest::currentDataTag() == QByteArrayLiteral("failed write keeps the old value"))
    qvtest::saveScreenshot(&window.widget, QStringLiteral("widgets-dropdown"));

  // The owner's redraw with new entries: a value no longer among them shows none.
  dropdown->setItems({QStringLiteral("A"), QStringLiteral("B")});
  QCOMPARE(dropdown->shownText(), QString());
  dropdown->setValue(QStringLiteral("B"));
  QCOMPARE(dropdown->shownText(), QStringLiteral("B"));
}

void TestWidgets::sliderReportsLastValueAfterDrag() {
  Window window;
  QList<double> reports;
  QElapsedTimer sinceLastMove;
  // Stays at -1 until the callback runs; afterwards it holds the milliseconds from the last move
  // to the report.
  qint64 reportedAfter = -1;
  auto *slider = new SliderDebounce(
      50,
      [&](double v) {
        reports.append(v);
        reportedAfter = sinceLastMove.elapsed();
      },
      &window.widget);
  slider->setGeometry(10, 10, 148, 48);
  slider->show();
  QCOMPARE(slider->value(), 50);

  const int y = slider->height() / 2;
  // Press at x 74, then move through x 79, 85, 90 and 94, with a 5 ms delay before each move.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(sliderX(50), y));
  for (int v : {55, 61, 66, 70}) QTest::mouseMove(slider, QPoint(sliderX(v), y), 5);
  // Started after the last move, so reportedAfter measures the wait from there to the report.
  sinceLastMove.start();
  // It follows the pointer at once and reports nothing yet.
  QCOMPARE(slider->value(), 70);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(sliderX(70), y));
  QCOMPARE(slider->value(), 70);
  QVERIFY(reports.isEmpty());
  qvtest::saveScreenshot(slider, QStringLiteral("widgets-slider"));

  QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 2000);
  QCOMPARE(reports.first(), 70.0);
  // The report must come no sooner than 199 ms after the last move, even though the button was
  // released before that.
  QVERIFY2(reportedAfter >= 199, qPrintable(QString::number(reportedAfter)));
  // A further 300 ms with still one report shows that the release produced no second report.
  QTest::qWait(300);
  QCOMPARE(reports.size(), 1);
  // Its position stays its own.
  QCOMPARE(slider->value(), 70);
}

void TestWidgets::secondSliderCancelsFirstReport() {
  Window window;
  QList<double> first, second;
  auto *a = new SliderDebounce(
      10, [&](double v) { first.append(v); }, &window.widget);
  QPointer<SliderDebounce> b = new SliderDebounce(
      20, [&](double v) { second.append(v); }, &window.widget);
  a->setGeometry(10, 10, 148, 48);
  b->setGeometry(10, 70, 148, 48);
  a->show();
  b->show();

  // Clicks at x 64 and x 114 set the two sliders to 40 and 90.
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(sliderX(40), 24));
  QCOMPARE(a->value(), 40);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(sliderX(90), 24));
  QCOMPARE(b->value(), 90);
  // The page is left before the report is due: the report still comes.
  delete b;
  QTRY_COMPARE_WITH_TIMEOUT(second, QList<double>{90.0}, 2000);
  // Gives the first slider's report for 40 time to come if it were still due; none may arrive once
  // the second slider has been used.
  QTest::qWait(300);
  QVERIFY(first.isEmpty());
}

void TestWidgets::textDialog_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("hasValue");
  QTest::addColumn<QString>("expected");

  // In each row but "ok returns untouched text", the text typed replaces "preset-a", because the
  // whole field is selected when typing starts.
  QTest::newRow("enter returns typed text") << "Preset 2"
                                            << "enter" << true << "Preset 2";
  // Nothing typed, so OK returns the starting text unchanged.
  QTest::newRow("ok returns untouched text") << ""
                                             << "ok" << true << "preset-a";
  QTest::newRow("ok returns typed text") << "b"
                                         << "ok" << true << "b";
  // Cancel still gives a value, the empty string, unlike the barrier and Escape rows, which give
  // none.
  QTest::newRow("cancel returns empty text") << "kept?"
                                             << "cancel" << true << "";
  QTest::newRow("barrier tap gives no value") << "x"
                                              << "barrier" << false << "";
  QTest::newRow("escape gives no value") << "x"
                                         << "escape" << false << "";
}

void TestWidgets::textDialog() {
  QFETCH(QString, typed);
  QFETCH(QString, action);
  QFETCH(bool, hasValue);
  QFETCH(QString, expected);

  Window window(QSize(800, 500));
  auto *below = new QPushButton(QStringLiteral("Below"), &window.widget);
  below->setGeometry(5, 5, 80, 30);
  below->show();
  QSignalSpy belowTaps(below, &QPushButton::clicked);

  // The dialog's widgets exist as soon as this returns; the result is awaited only after the
  // user's action below.
  auto pending = DialogUtils::showEditingDialog(below, QStringLiteral("Preset name"), QStringLiteral("preset-a"));
  auto *field = window.widget.findChild<QLineEdit *>(QStringLiteral("textField"));
  auto *barrier = window.widget.findChild<QWidget *>(QStringLiteral("dialogBarrier"));
  QVERIFY(field && barrier);
  // The barrier covers the whole window, not just the area around the button the dialog was opened
  // from.
  QCOMPARE(barrier->geometry(), window.widget.rect());
  QTRY_VERIFY(field->hasFocus());
  QCOMPARE(field->selectedText(), QStringLiteral("preset-a"));
  if (QTest::currentDataTag() == QByteArrayLiteral("enter returns typed text"))
    qvtest::saveScreenshot(&window.widget, QStringLiteral("widgets-text-dialog"));

  // Focus coming back to the field selects the whole text again.
  field->deselect();
  // Focus sent to the button below is pulled back into the field, which the next check waits for.
  below->setFocus();
  QTRY_VERIFY(field->hasFocus());
  QTRY_COMPARE(field->selectedText(), QStringLiteral("preset-a"));

  if (!typed.isEmpty()) {
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
  }
  if (action == QLatin1String("enter")) QTest::keyClick(field, Qt::Key_Return);
  if (action == QLatin1String("ok")) tap(dialogButton(&window.widget, "okButton"));
  if (action == QLatin1String("cancel")) tap(dialogButton(&window.widget, "cancelButton"));
  // The barrier takes the tap meant for what lies below it.
  if (action == QLatin1String("barrier")) tap(below);
  if (action == QLatin1String("escape")) QTest::keyClick(field, Qt::Key_Escape);

  // Waits at most 5 s for the dialog to finish.
  const std::optional<QString> result = qvtest::await(std::move(pending), 5000);
  QCOMPARE(result.has_value(), hasValue);
  if (hasValue) QCOMPARE(*result, expected);
  // No row's action reached the button below, not even the tap made directly over it.
  QCOMPARE(belowTaps.count(), 0);
  // Polled until the barrier is gone; only then does a tap reach the button, as the last check
  // shows.
  QTRY_VERIFY(!window.widget.findChild<QWidget *>(QStringLiteral("dialogBarrier")));
  tap(below);
  QCOMPARE(belowTaps.count(), 1);
}

void TestWidgets::confirmationDialog_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<std::optional<bool>>("expected");

  // OK gives true and Cancel false; a barrier tap or Escape gives no value at all.
  QTest::newRow("ok") << "ok" << std::optional<bool>(true);
  QTest::newRow("cancel") << "cancel" << std::optional<bool>(false);
  QTest::newRow("barrier tap") << "barrier" << std::optional<bool>();
  QTest::newRow("escape") << "escape" << std::optional<bool>();
}

void TestWidgets::confirmationDialog() {
  QFETCH(QString, action);
  QFETCH(std::optional<bool>, expected);

  Window window(QSize(800, 500));
  auto pending = DialogUtilsGeneral::showEditingDialog(&window.widget, QStringLiteral("Delete the preset?"));
  auto *barrier = window.widget.findChild<QWidget *>(QStringLiteral("dialogBarrier"));
  auto *ok = dialogButton(&window.widget, "okButton");
  auto *cancel = dialogButton(&window.widget, "cancelButton");
  QVERIFY(barrier && ok && cancel);
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
  if (action == QLatin1String("ok")) qvtest::saveScreenshot(&window.widget, QStringLiteral("widgets-confirm-dialog"));

  // A tap on the card itself dismisses nothing.
  auto *card = window.widget.findChild<QWidget *>(QStringLiteral("dialogCard"));
  // The point (10, 10) lies inside the card, so the barrier must stay.
  tap(card, QPoint(10, 10));
  QVERIFY(barrier->isVisible());

  if (action == QLatin1String("ok")) tap(ok);
  if (action == QLatin1String("cancel")) tap(cancel);
  // The point (5, 5) is the barrier's corner, outside the card.
  if (action == QLatin1String("barrier")) tap(barrier, QPoint(5, 5));
  if (action == QLatin1String("escape")) {
    // The keyboard is the dialog's from the start.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused == barrier || barrier->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Escape);
  }
  // The awaited result must match the row's optional exactly, including having no value.
  QCOMPARE(qvtest::await(std::move(pending), 5000), expected);
}

void TestWidgets::dialogEndsWithItsWindow() {
  // Made on the heap so the test can delete it while both dialogs are still open.
  auto *window = new Window;
  auto *context = new QWidget(&window->widget);
  auto confirm = DialogUtilsGeneral::showEditingDialog(context, QStringLiteral("Sure?"));
  auto edit = DialogUtils::showEditingDialog(context, QStringLiteral("Name"), QStringLiteral("n"));
  // Runs once the awaits below turn the event loop. Deleting the window must end both open
  // dialogs, each with no value.
  QTimer::singleShot(10, [window] { delete window; });
  QCOMPARE(qvtest::await(std::move(confirm), 5000), std::optional<bool>());
  QCOMPARE(qvtest::await(std::move(edit), 5000), std::optional<QString>());
}

QV_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
