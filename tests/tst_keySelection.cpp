// The key selection page and its keyboard picker: what the opener gets back, which keys each
// layout draws and selects, and how the combination keys rebuild the selection.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/tables/keyCodes.h"
#include "i18n/localeSettings.h"
#include "input/inputKeyboard.h"
#include "input/keyButtons.h"
#include "input/keySelection.h"
#include "input/layoutMapping.h"
#include "input/selectionText.h"
#include "pictureProbe.h"
#include "qvtest.h"
#include "selectionFixture.h"

using namespace Qt::StringLiterals;
using namespace selectiontest;
using qvtest::press;

namespace {

// The keys written `label` that are drawn (have a label to show); the Japanese layout has two "_".
QList<KB *> drawnKeys(const QWidget *root, const QString &label) {
  // The search is by object name, "key-" followed by the written label. The list is empty when the
  // layout hides every key with that label.
  QList<KB *> drawn;
  for (KB *key : root->findChildren<KB *>(QStringLiteral("key-") + label))
    if (!key->shownLabel().isEmpty()) drawn.append(key);
  return drawn;
}

// The caption a button shows: "&&" is an "&", a lone "&" marks a shortcut and is not drawn.
QString shownCaption(const QAbstractButton *button) {
  // For example, "Num Pad, Mouse && Functions" gives "Num Pad, Mouse & Functions" and "&OK" gives
  // "OK". A lone "&" at the end is dropped.
  QString shown;
  const QString text = button->text();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      shown += u'&';
      ++i;
    }
  }
  return shown;
}

}  // namespace

class TestKeySelection : public QObject {
  Q_OBJECT
 private slots:
  // The program starts in English.
  void initTestCase() { LocaleSettings::setLocale(AppLocale::en); }
  // Keyboard 0 to 3 are QWERTY, JIS, AZERTY and QWERTZ, and "length" selects one of two list
  // families. An empty shown text means the key is hidden. Layouts 7, 255 and -1, and families 2
  // and -1, hide every key.
  void layoutMapping_data();
  void layoutMapping();
  void keysDrawn_data();
  void keysDrawn();
  void unknownLayoutDrawsNoKeys_data();
  void unknownLayoutDrawsNoKeys();
  void bothListFamiliesDrawTheSameKeys_data();
  void bothListFamiliesDrawTheSameKeys();
  void combinationKeys_data();
  void combinationKeys();
  void combinationPanelsOnlyInMode0_data();
  void combinationPanelsOnlyInMode0();
  void openerGetsResult_data();
  void openerGetsResult();
  void screenshots_data();
  void screenshots();
};

void TestKeySelection::layoutMapping_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("keyboard");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("shown");

  QTest::newRow("qwerty keeps its label") << "[" << 0 << 0 << "[";
  QTest::newRow("jis plus is tilde") << "+" << 1 << 0 << "~";
  QTest::newRow("jis equals is caret") << "=" << 1 << 0 << "^";
  QTest::newRow("jis hides grave accent") << "`" << 1 << 0 << "";
  QTest::newRow("jis hides tilde") << "~" << 1 << 0 << "";
  QTest::newRow("jis keeps underscore") << "_" << 1 << 0 << "_";
  QTest::newRow("jis keeps underscore, lumir lists") << "_" << 1 << 1 << "_";
  QTest::newRow("azerty a is q") << "a" << 2 << 0 << "q";
  QTest::newRow("azerty 1 is ampersand") << "1" << 2 << 0 << "&";
  QTest::newRow("azerty hides tilde") << "~" << 2 << 0 << "";
  QTest::newRow("azerty underscore is degree") << "_" << 2 << 0 << "°";
  QTest::newRow("qwertz y is z") << "y" << 3 << 0 << "z";
  QTest::newRow("qwertz backslash is hash") << "\\" << 3 << 0 << "#";
  QTest::newRow("qwertz tilde is degree, lumir lists") << "~" << 3 << 1 << "°";
  QTest::newRow("half/full width only for jis") << "半全" << 1 << 0 << "半全";
  QTest::newRow("half/full width hidden on qwerty") << "半全" << 0 << 0 << "";
  QTest::newRow("half/full width hidden on azerty") << "半全" << 2 << 1 << "";
  QTest::newRow("key the lists lack stays") << "カひ" << 1 << 0 << "カひ";
  QTest::newRow("layout 7 hides keys") << "Enter" << 7 << 0 << "";
  QTest::newRow("layout 255 hides keys") << "a" << 255 << 0 << "";
  QTest::newRow("family 2 hides keys") << "a" << 0 << 2 << "";
  QTest::newRow("no layout hides keys") << "a" << -1 << 0 << "";
  QTest::newRow("no family hides keys") << "a" << 0 << -1 << "";
}

void TestKeySelection::layoutMapping() {
  QFETCH(QString, label);
  QFETCH(int, keyboard);
  QFETCH(int, length);
  QFETCH(QString, shown);
  QCOMPARE(keyboardTransfer(label, params(keyboard, length)), shown);
}

void TestKeySelection::keysDrawn_data() {
  QTest::addColumn<int>("keyboard");
  QTest::addColumn<int>("length");
  // "written -> shown" for keys that must be drawn.
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("hidden");
  QTest::addColumn<int>("underscores");

  // The JIS-only keys must be hidden on the other three layouts, and on JIS the extra underscore
  // key makes two drawn "_" keys.
  const QStringList jisOnly{"カひ", "変換", "無変換", "|", "￥"};
  const QStringList jisShown{"半全 -> 半全", "カひ -> カひ", "変換 -> 変換", "無変換 -> 無変換", "| -> |", "￥ -> ￥",
                             "+ -> ~",       "= -> ^",       "_ -> _"};
  QTest::newRow("qwerty") << 0 << 0 << QStringList{"a -> a", "` -> `", "~ -> ~", "+ -> +", "_ -> _"}
                          << QStringList(jisOnly) + QStringList{"半全"} << 1;
  QTest::newRow("qwerty-jis") << 1 << 0 << jisShown << QStringList{"`", "~"} << 2;
  QTest::newRow("qwerty-jis, lumir lists") << 1 << 1 << jisShown << QStringList{"`", "~"} << 2;
  QTest::newRow("azerty") << 2 << 0 << QStringList{"a -> q", "q -> a", "1 -> &", "` -> ²", "_ -> °"}
                          << QStringList(jisOnly) + QStringList{"~", "半全"} << 1;
  QTest::newRow("qwertz") << 3 << 0 << QStringList{"y -> z", "z -> y", "~ -> °", "\\ -> #"}
                          << QStringList(jisOnly) + QStringList{"半全"} << 1;
}

void TestKeySelection::keysDrawn() {
  QFETCH(int, keyboard);
  QFETCH(int, length);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, hidden);
  QFETCH(int, underscores);
  const ParamTable table = params(keyboard, length);
  // The picker is built with no selection callback, an empty selection and mode 0.
  InputKeyboard picker(nullptr, QString(), table, 0);

  for (const QString &pair : shown) {
    const QStringList parts = pair.split(QStringLiteral(" -> "));
    const QList<KB *> keys = drawnKeys(&picker, parts[0]);
    QVERIFY2(!keys.isEmpty(), qPrintable(parts[0]));
    for (KB *key : keys) {
      QCOMPARE(key->shownLabel(), parts[1]);
      // The label and the face button's visible caption must both match. For the AZERTY "1 -> &"
      // row the button text needs "&&" so that an "&" is drawn.
      QCOMPARE(shownCaption(key->findChild<QPushButton *>()), parts[1]);
    }
  }
  for (const QString &label : hidden) {
    QVERIFY2(drawnKeys(&picker, label).isEmpty(), qPrintable(label));
    // A key a layout lacks leaves no gap in its row.
    for (KB *key : picker.findChildren<KB *>(QStringLiteral("key-") + label)) QCOMPARE(key->width(), 0);
  }
  QCOMPARE(drawnKeys(&picker, QStringLiteral("_")).size(), underscores);
}

void TestKeySelection::unknownLayoutDrawsNoKeys_data() {
  QTest::addColumn<int>("keyboard");
  QTest::addColumn<int>("length");
  QTest::newRow("layout 7") << 7 << 0;
  QTest::newRow("layout -3 with lumir lists") << -3 << 1;
  QTest::newRow("family 2") << 0 << 2;
  QTest::newRow("no layout") << -1 << 0;
}

// The keys are still created, so the list is not empty. None of them may show a label or carry a
// face button.
void TestKeySelection::unknownLayoutDrawsNoKeys() {
  QFETCH(int, keyboard);
  QFETCH(int, length);
  const ParamTable table = params(keyboard, length);
  InputKeyboard picker(nullptr, QString(), table, 0);
  const QList<KB *> keys = picker.findChildren<KB *>();
  QVERIFY(!keys.isEmpty());
  for (KB *key : keys) {
    QVERIFY2(key->shownLabel().isEmpty(), qPrintable(key->label()));
    QVERIFY(!key->findChild<QPushButton *>());
  }
}

void TestKeySelection::bothListFamiliesDrawTheSameKeys_data() {
  QTest::addColumn<int>("keyboard");
  for (int keyboard = 0; keyboard <= 3; ++keyboard) QTest::addRow("layout %d", keyboard) << keyboard;
}

// Both pickers use the same layout and mode 1. The label=shown pairs are compared in child order,
// so the two list families must produce the same keys in the same order.
void TestKeySelection::bothListFamiliesDrawTheSameKeys() {
  QFETCH(int, keyboard);
  auto shownLabels = [](const ParamTable &table) {
    InputKeyboard picker(nullptr, QString(), table, 1);
    QStringList labels;
    for (KB *key : picker.findChildren<KB *>()) labels.append(key->label() + u'=' + key->shownLabel());
    return labels;
  };
  QCOMPARE(shownLabels(params(keyboard, 1)), shownLabels(params(keyboard, 0)));
}

// Slot 0 is the modifier next to the key and slot 1 the one before it. A second-slot press on a
// bare key counts as a change but leaves the text as it is. On an empty selection nothing changes.
void TestKeySelection::combinationKeys_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QString>("modifier");
  QTest::addColumn<bool>("changes");
  QTest::addColumn<QString>("expected");

  QTest::newRow("first on bare key") << 0 << "a"
                                     << "L-Shift" << true << "L-Shift + a";
  QTest::newRow("first replaces first") << 0 << "L-Shift + a"
                                        << "R-Alt" << true << "R-Alt + a";
  QTest::newRow("first replaces first, keeps second") << 0 << "L-Ctrl + L-Shift + a"
                                                      << "R-Alt" << true << "L-Ctrl + R-Alt + a";
  QTest::newRow("second on bare key leaves it") << 1 << "a"
                                                << "L-Ctrl" << true << "a";
  QTest::newRow("second before first") << 1 << "L-Shift + a"
                                       << "L-Ctrl" << true << "L-Ctrl + L-Shift + a";
  QTest::newRow("second replaces second") << 1 << "L-Ctrl + L-Shift + a"
                                          << "R-Command" << true << "R-Command + L-Shift + a";
  QTest::newRow("first on empty") << 0 << ""
                                  << "L-Shift" << false << "";
  QTest::newRow("second on empty") << 1 << ""
                                   << "L-Ctrl" << false << "";
  // The key "+" must not be taken for a separator.
  QTest::newRow("first on plus") << 0 << "+"
                                 << "L-Shift" << true << "L-Shift + +";
  QTest::newRow("second on shifted plus") << 1 << "L-Shift + +"
                                          << "L-Ctrl" << true << "L-Ctrl + L-Shift + +";
  QTest::newRow("first on two modifiers and plus") << 0 << "L-Ctrl + L-Shift + +"
                                                   << "R-Alt" << true << "L-Ctrl + R-Alt + +";
  QTest::newRow("numeric pad key") << 0 << "NumEnter"
                                   << "R-Ctrl" << true << "R-Ctrl + NumEnter";
}

void TestKeySelection::combinationKeys() {
  QFETCH(int, slot);
  QFETCH(QString, selected);
  QFETCH(QString, modifier);
  QFETCH(bool, changes);
  QFETCH(QString, expected);

  // combinationKeyText gives no value when the press leaves nothing to change.
  const std::optional<QString> text = combinationKeyText(slot, selected, modifier);
  QCOMPARE(text.has_value(), changes);
  if (changes) QCOMPARE(*text, expected);

  // The same press on the picker's own button: the selection callback, and the panel's last key.
  const ParamTable table = params(0, 0);
  QStringList calls;
  // The callback records each selection text the picker reports, so the button path can be
  // compared with the pure function.
  InputKeyboard picker([&](const QString &t) { calls.append(t); }, selected, table, 0);
  // The button's object name is "combi", then the 1-based slot, then "-" and the modifier label.
  QVERIFY(press(&picker, QStringLiteral("combi%1-%2").arg(slot + 1).arg(modifier)));
  QCOMPARE(calls, changes ? QStringList{expected} : QStringList());
  // The panel remembers the pressed modifier for its slot and clears the other slot, even when the
  // selection did not change.
  QCOMPARE(picker.state().lastCombination[slot], modifier);
  QCOMPARE(picker.state().lastCombination[1 - slot], QString());
}

void TestKeySelection::combinationPanelsOnlyInMode0_data() {
  QTest::addColumn<int>("mode");
  QTest::newRow("settings screen") << 0;
  QTest::newRow("macro step") << 1;
}

// In mode 0 each slot's buttons must list exactly combinationKeyLabels, in child order. In mode 1
// neither slot has any.
void TestKeySelection::combinationPanelsOnlyInMode0() {
  QFETCH(int, mode);
  const ParamTable table = params(1, 0);
  InputKeyboard picker(nullptr, QString(), table, mode);
  for (int slot = 0; slot < 2; ++slot) {
    QStringList labels;
    for (KBC *button : picker.findChildren<KBC *>())
      if (button->slot() == slot) labels.append(button->label());
    QCOMPARE(labels, mode == 0 ? combinationKeyLabels() : QStringList());
  }
}

// The opener gets the text after the first " : " of keyDisplayText, so "Fwd : a : b" gives "a : b"
// and "Fwd" gives "". Cancel and back give no result. The presses in the modifier row build
// "L-Shift + a", then "L-Ctrl + L-Shift + a", and then R-Alt replaces the first slot.
void TestKeySelection::openerGetsResult_data() {
  QTest::addColumn<int>("keyboard");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("keyDisplayText");
  QTest::addColumn<QStringList>("presses");
  QTest::addColumn<bool>("hasResult");
  QTest::addColumn<QString>("result");

  const QString shifted = QStringLiteral("3 : L-Shift + a");
  QTest::newRow("ok at once gives the content")
      << 0 << 0 << shifted << QStringList{"okButton"} << true << "L-Shift + a";
  QTest::newRow("macro step without value") << 0 << 1 << " : " << QStringList{"okButton"} << true << "";
  QTest::newRow("content holding the separator")
      << 0 << 0 << "Fwd : a : b" << QStringList{"okButton"} << true << "a : b";
  QTest::newRow("text without separator") << 0 << 0 << "Fwd" << QStringList{"okButton"} << true << "";
  QTest::newRow("clear then ok") << 0 << 0 << shifted << QStringList{"clearButton", "okButton"} << true << "";
  QTest::newRow("clear then cancel") << 0 << 0 << shifted << QStringList{"clearButton", "cancelButton"} << false << "";
  QTest::newRow("clear then back") << 0 << 0 << shifted << QStringList{"clearButton", "backButton"} << false << "";
  QTest::newRow("key then cancel") << 0 << 0 << shifted << QStringList{"key-b", "cancelButton"} << false << "";
  QTest::newRow("key drops modifiers") << 0 << 0 << "3 : L-Ctrl + L-Shift + a" << QStringList{"key-b", "okButton"}
                                       << true << "b";
  QTest::newRow("modifiers after the key")
      << 0 << 0 << "3 : a" << QStringList{"combi1-L-Shift", "combi2-L-Ctrl", "combi1-R-Alt", "okButton"} << true
      << "L-Ctrl + R-Alt + a";
  QTest::newRow("modifier alone selects nothing")
      << 0 << 0 << "3 : " << QStringList{"combi1-L-Shift", "okButton"} << true << "";
  QTest::newRow("clear then key") << 0 << 0 << shifted << QStringList{"clearButton", "key-Enter", "okButton"} << true
                                  << "Enter";
  // Object names keep the QWERTY labels, while the result is the label the layout shows, so AZERTY
  // "key-a" selects "q".
  QTest::newRow("azerty a selects q") << 2 << 0 << "3 : " << QStringList{"key-a", "okButton"} << true << "q";
  QTest::newRow("jis plus selects tilde") << 1 << 0 << "3 : " << QStringList{"key-+", "okButton"} << true << "~";
  QTest::newRow("macro tab and back keeps selection")
      << 0 << 0 << "3 : a" << QStringList{"tab-3", "tab-0", "combi1-L-Shift", "okButton"} << true << "L-Shift + a";
  QTest::newRow("single key in a macro step")
      << 0 << 1 << "Step : b" << QStringList{"key-F13", "okButton"} << true << "F13";
}

void TestKeySelection::openerGetsResult() {
  QFETCH(int, keyboard);
  QFETCH(int, mode);
  QFETCH(QString, keyDisplayText);
  QFETCH(QStringList, presses);
  QFETCH(bool, hasResult);
  QFETCH(QString, result);

  Window window;
  const ParamTable table = params(keyboard, 0);
  const Outcome outcome = selectThrough(window, keyDisplayText, &table, QStringLiteral("qv-fenmor"), mode, presses);
  // A failed check inside selectThrough ends this row here, before its outcome is read.
  if (QTest::currentTestFailed()) return;
  QCOMPARE(outcome->has_value(), hasResult);
  if (hasResult) QCOMPARE(**outcome, result);
  // After closing, only the home page remains on the stack.
  QCOMPARE(window.stack.depth(), 1);
  QCOMPARE(window.stack.top(), window.home);
}

// The seven teal keys are 80 pixels wide on both layouts, and JIS adds three keys of 60, 60 and
// 70.
void TestKeySelection::screenshots_data() {
  QTest::addColumn<int>("keyboard");
  // The first row of the keyboard, left to right: the keys and the widths of their boxes.
  QTest::addColumn<QStringList>("firstRow");
  QTest::addColumn<QList<int>>("widths");
  const QStringList teal{"Home", "End", "PageUp", "PageDown", "PrintScr", "ScrLock", "Pause"};
  QTest::newRow("qwerty") << 0 << teal << QList<int>(7, 80);
  QTest::newRow("qwerty-jis") << 1 << teal + QStringList{u"カひ"_s, u"変換"_s, u"無変換"_s}
                              << QList<int>(7, 80) + QList<int>{60, 60, 70};
}

void TestKeySelection::screenshots() {
  QFETCH(int, keyboard);
  QFETCH(QStringList, firstRow);
  QFETCH(QList<int>, widths);
  Window window;
  const ParamTable table = params(keyboard, 0);
  // The page starts with two modifiers selected on Fenmor in mode 0, with QWERTY labels.
  auto *page = new KeySelection(QStringLiteral("3 : L-Ctrl + L-Shift + a"), arrayKeyQwerty(), table,
                                QStringLiteral("qv-fenmor"), 0);
  window.stack.push(page);
  // Besides waiting up to 2 s for the page to show, the short wait lets pending paints finish
  // before the picture is taken.
  QVERIFY(qvtest::runUntil([&] { return page->isVisible(); }, 2000));
  QTest::qWait(50);
  // The tab captions as drawn, "&" included.
  for (int tab = 0; tab < 4; ++tab)
    QCOMPARE(shownCaption(page->findChild<QPushButton *>(QStringLiteral("tab-%1").arg(tab))),
             page->state().tabCaptions.at(tab));
  // The tab's text holds "&&", and it must be drawn as a single "&".
  QCOMPARE(page->state().tabCaptions.at(1), QStringLiteral("Num Pad, Mouse & Functions"));

  // What the picture shows, with the pointer away from every button.
  QTest::mouseMove(&window.stack, QPoint(1, 1));
  const QImage shot = picture::of(&window.stack);
  qvtest::saveScreenshot(&window.stack, QStringLiteral("keySelection-") + QString::fromLatin1(QTest::currentDataTag()));
  // Maps a widget's top-left corner into the stack's coordinates, which are the picture's pixel
  // coordinates.
  auto at = [&](const QWidget *w) { return w->mapTo(&window.stack, QPoint(0, 0)); };
  auto named = [&](const QString &name) { return page->findChild<QWidget *>(name); };
  // A box is measured on the line and the column 5 pixels in from its corner, clear of the
  // rounded corners and of the caption.
  auto box = [&](const QWidget *w, QRgb colour) { return picture::boxAt(shot, at(w) + QPoint(5, 5), colour); };

  // The choice row: the selected text in a box 350 x 45 with a black line, then Clear, OK and
  // Cancel, 5, 45 and 5 apart.
  const QPoint selected = at(named(QStringLiteral("selectedBox")));
  // Ten pixels below the box's top, the two black runs are its left and right border lines. The
  // width counts from the first line's left pixel through the last line's pixel, inclusive.
  const QList<picture::Stretch> across = picture::stretchesAlong(shot, selected.y() + 10, 0, 0xFF000000, 1);
  QCOMPARE(across.size(), 2);
  QCOMPARE(across.last().left + 1 - across.first().left, 350);
  // The column ten pixels inside the left border crosses the top and bottom lines, giving the
  // 45-pixel height the same way.
  const QList<picture::Stretch> down = picture::stretchesDown(shot, across.first().left + 10, 0, 0xFF000000, 1);
  QCOMPARE(down.size(), 2);
  QCOMPARE(down.last().left + 1 - down.first().left, 45);
  // The background is sampled 5 pixels left of the box, outside it. Clear's colour has alpha 0xCC,
  // so its expected pixel is that colour blended over this background.
  const QRgb background = shot.pixel(selected + QPoint(-5, 10));
  const QRect clear = box(named(QStringLiteral("clearButton")), picture::over(0xCCF44336, background));
  const QRect ok = box(named(QStringLiteral("okButton")), 0xFF4CAF50);
  const QRect cancel = box(named(QStringLiteral("cancelButton")), 0xFF9E9E9E);
  QCOMPARE(clear.size(), QSize(85, 25));
  QCOMPARE(ok.size(), QSize(110, 35));
  QCOMPARE(cancel.size(), QSize(120, 35));
  // Each gap runs from the pixel after the previous box's right edge to the next box's left edge.
  QCOMPARE(clear.left() - (across.last().left + 1), 5);
  QCOMPARE(ok.left() - (clear.right() + 1), 45);
  QCOMPARE(cancel.left() - (ok.right() + 1), 5);

  // The four tabs in caption order, blue, 30 high (their line 7 down is clear of the captions).
  const QList<picture::Stretch> tabs =
      picture::stretchesAlong(shot, at(named(QStringLiteral("tab-0"))).y() + 7, 0, 0xFF448AFF);
  QCOMPARE(tabs.size(), 4);
  for (int tab = 0; tab < 4; ++tab) {
    const QWidget *button = named(QStringLiteral("tab-%1").arg(tab));
    // Each tab's horizontal centre must fall inside the blue run of the same index, which ties the
    // runs to the tabs in caption order.
    const int middle = at(button).x() + button->width() / 2;
    QVERIFY(tabs.at(tab).left < middle && middle < tabs.at(tab).left + tabs.at(tab).width);
    QCOMPARE(picture::boxAt(shot, at(button) + QPoint(10, 7), 0xFF448AFF).height(), 30);
  }

  // The keyboard's first row: teal keys 25 high, 3 apart, in the order of the keys.
  QList<const QWidget *> faces;
  for (const QString &label : firstRow) {
    auto *key = named(QStringLiteral("key-") + label);
    QVERIFY2(key, qPrintable(label));
    faces.append(key->findChild<QPushButton *>(QStringLiteral("keyFace")));
  }
  const QList<picture::Stretch> keys = picture::stretchesAlong(shot, at(faces.first()).y() + 5, 0, 0xFF009688);
  QCOMPARE(picture::widths(keys), widths);
  for (qsizetype i = 0; i < keys.size(); ++i) {
    // Each run must start at its own face's left edge, and consecutive runs must be exactly 3
    // pixels apart.
    QCOMPARE(keys.at(i).left, at(faces.at(i)).x());
    QCOMPARE(box(faces.at(i), 0xFF009688).height(), 25);
    if (i > 0) QCOMPARE(keys.at(i).left - (keys.at(i - 1).left + keys.at(i - 1).width), 3);
  }
}

QV_TEST_MAIN(TestKeySelection)
#include "tst_keySelection.moc"
