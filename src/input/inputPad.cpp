// The gamepad picker.
#include "input/inputPad.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/web.h"
#include "common/widgets/boxes.h"
#include "common/widgets/coverPicture.h"
#include "common/widgets/tn.h"
#include "input/pickerKeys.h"
#include "input/pickerLayout.h"
#include "input/prefixKeyButton.h"

namespace {

constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kGreen70 = 0xB34CAF50;
constexpr QRgb kPurpleAccent80 = 0xCCE040FB;
constexpr QRgb kPurple60 = 0x999C27B0;
constexpr QRgb kIndigo60 = 0x993F51B5;
constexpr QRgb kGreen60 = 0x994CAF50;
constexpr QRgb kRed60 = 0x99F44336;
constexpr QRgb kOrange60 = 0x99FF9800;
constexpr QRgb kTeal = 0xFF009688;
constexpr QRgb kOrangeAccent = 0xFFFFAB40;
// Taken from the picker module rather than defined here, so the pad's grey keys match the grey
// used elsewhere in the pickers.
constexpr QRgb kGrey54 = picker::kGrey54;

const QString kPadPrefix = QStringLiteral("Pad");
// The box the picture is scaled into. The overlay's margins and gaps below are measured from the
// same top left corner, so they only line up with the drawing at this size.
const QSize kPictureBox(618, 381);

// The gamepad drawing, scaled to cover its box; what does not fit is cut at the edges.
QWidget *padPicture() {
  auto *picture = new CoverPicture(QStringLiteral("asset/img/pad.png"), kPictureBox);
  picture->setObjectName(QStringLiteral("padPicture"));
  return picture;
}

// A fixed text beside the buttons ("LT", "Back", "X"), with its margins.
QWidget *label(const QString &text, QMargins margin = {}) {
  auto *caption = picker::caption(text);
  caption->setObjectName(QStringLiteral("padCaption-") + text);
  return padded(caption, margin);
}

}  // namespace

// onSelect is moved into the member, and every pad key later receives a copy of it. params is held
// by reference only, so the table must outlive the picker.
InputPad::InputPad(SelectionCallback onSelect, const ParamTable &params, const QString &model, QWidget *parent)
    : QWidget(parent), onSelect(std::move(onSelect)), params(params), modelName(model) {
  setObjectName(QStringLiteral("inputPad"));
  warning = picker::caption(QString(), 12, 500, kRed);
  warning->setObjectName(QStringLiteral("padWarning"));

  // The buttons lie over the picture, both from the top left corner.
  auto *stack = new QWidget;
  stack->setObjectName(QStringLiteral("padStack"));
  auto *layers = new QGridLayout(stack);
  layers->setContentsMargins(0, 0, 0, 0);
  layers->setSpacing(0);
  // The picture and the overlay share grid cell 0,0, both anchored top left, so they stack instead
  // of sitting side by side. The picture's 20 px left margin shifts the drawing relative to the
  // buttons.
  layers->addWidget(padded(padPicture(), QMargins(20, 0, 0, 0)), 0, 0, Qt::AlignLeft | Qt::AlignTop);
  QWidget *overlay = buttonOverlay();
  layers->addWidget(overlay, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  // Raised so the overlay stays above the picture in the shared cell. This keeps the buttons
  // visible and lets them receive the clicks.
  overlay->raise();

  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The warning sits above the picture stack and starts empty. redraw gives it its text.
  column->addWidget(padded(warning, QMargins(30, 0, 0, 0)), 0, Qt::AlignLeft);
  column->addWidget(stack, 0, Qt::AlignLeft);

  picker::placeArea(this, column, QStringLiteral("padArea"), 900, 0);
  // Must come after buttonOverlay has run, because redraw dereferences warning, xinputNote and
  // videoButton, which are set there and in the lines above. Calling it earlier would dereference
  // null pointers.
  redraw();
}

QWidget *InputPad::padKey(const QString &label, QRgb colour, qreal width, qreal height) {
  // Every pad key receives the same selection callback and the same "Pad" prefix. Only the
  // caption, colour and size differ from key to key.
  return new KBP(label, colour, width, height, onSelect, kPadPrefix);
}

QWidget *InputPad::buttonOverlay() {
  // Wraps padKey with an optional margin, which defaults to none. Each key can then be pushed into
  // place inside its row or column without an extra gap widget.
  auto key = [this](const QString &caption, QRgb colour, qreal width, qreal height, QMargins margin = {}) {
    return padded(padKey(caption, colour, width, height), margin);
  };

  // The 70 px margin before the left key and the 290 px margin before "RT" spread the pair of
  // triggers across the width of the drawing. The bumper row below repeats the same margins so
  // that each bumper sits under its trigger.
  QWidget *triggers = picker::row({key(QStringLiteral("7"), kBlue, 80, 30, QMargins(70, 0, 0, 0)),
                                   label(QStringLiteral("LT"), QMargins(10, 0, 0, 0)),
                                   label(QStringLiteral("RT"), QMargins(290, 0, 0, 0)),
                                   key(QStringLiteral("8"), kBlue, 80, 30, QMargins(10, 0, 0, 0))});
  QWidget *bumpers = picker::row({key(QStringLiteral("5"), kGreen70, 80, 30, QMargins(70, 0, 0, 0)),
                                  label(QStringLiteral("LB"), QMargins(10, 0, 0, 0)),
                                  label(QStringLiteral("RB"), QMargins(290, 0, 0, 0)),
                                  key(QStringLiteral("6"), kGreen70, 80, 30, QMargins(10, 0, 0, 0))});

  // The cross is laid out with the margins counted in each widget's width. The Left/Right row is
  // 50+25+25+50 = 150 px wide. Up and Down are 5+50+5 = 60 px and centred, so they start at 45 and
  // their faces cover 50..100, exactly the gap between Left (0..50) and Right (100..150). The 69
  // px top gap lowers the cross to the level of the drawing's pad.
  QWidget *directions =
      picker::column({picker::gap(0, 69), key(QStringLiteral("Up"), kPurpleAccent80, 50, 50, QMargins(5, 0, 5, 0)),
                      picker::row({key(QStringLiteral("Left"), kPurpleAccent80, 50, 50, QMargins(0, 0, 25, 0)),
                                   key(QStringLiteral("Right"), kPurpleAccent80, 50, 50, QMargins(25, 0, 0, 0))}),
                      key(QStringLiteral("Down"), kPurpleAccent80, 50, 50, QMargins(5, 0, 5, 0))},
                     Qt::AlignHCenter);

  // The middle column runs top to bottom: the Back and Start captions over their two keys, then a
  // 20 px gap and a row of three narrower keys, then a 50 px gap and the stick captions over the
  // two taller stick keys. Each caption's margins are chosen so that it lands over its own key.
  QWidget *centre = picker::column({picker::row({label(QStringLiteral("Back"), QMargins(5, 10, 40, 0)),
                                                 label(QStringLiteral("Start"), QMargins(20, 10, 0, 0))}),
                                    picker::row({key(QStringLiteral("11"), kGrey54, 80, 30, QMargins(0, 0, 10, 0)),
                                                 key(QStringLiteral("12"), kGrey54, 80, 30)}),
                                    picker::gap(0, 20),
                                    picker::row({key(QStringLiteral("13"), kGrey54, 45, 30, QMargins(0, 0, 10, 0)),
                                                 key(QStringLiteral("14"), kGrey54, 45, 30, QMargins(0, 0, 10, 0)),
                                                 key(QStringLiteral("15"), kGrey54, 45, 30)}),
                                    picker::gap(0, 50),
                                    picker::row({label(QStringLiteral("L-Stick"), QMargins(5, 10, 40, 0)),
                                                 label(QStringLiteral("R-Stick"), QMargins(20, 10, 0, 0))}),
                                    picker::row({key(QStringLiteral("9"), kPurple60, 70, 60, QMargins(0, 0, 15, 0)),
                                                 key(QStringLiteral("10"), kPurple60, 70, 60, QMargins(15, 0, 0, 0))})},
                                   Qt::AlignHCenter);

  // The face buttons form a diamond. The side row's inner margins (25 + 30) leave a 55 px gap
  // between its two keys, and the upper and lower keys are centred over that gap. Each text
  // caption sits on the outside of its key: above, below, left or right.
  QWidget *faces = picker::column({picker::gap(0, 35), label(QStringLiteral("X"), QMargins(0, 0, 5, 0)),
                                   key(QStringLiteral("2"), kIndigo60, 50, 50, QMargins(0, 0, 5, 0)),
                                   picker::row({label(QStringLiteral("Y"), QMargins(0, 0, 5, 0)),
                                                key(QStringLiteral("1"), kGreen60, 50, 50, QMargins(0, 0, 25, 0)),
                                                key(QStringLiteral("4"), kRed60, 50, 50, QMargins(30, 0, 0, 0)),
                                                label(QStringLiteral("A"), QMargins(10, 0, 0, 0))}),
                                   key(QStringLiteral("3"), kOrange60, 50, 50, QMargins(0, 0, 5, 0)),
                                   label(QStringLiteral("B"), QMargins(0, 0, 5, 0))},
                                  Qt::AlignHCenter);

  // The three clusters are placed left to right, separated by fixed gaps of 43, 35 and 20 px. Top
  // alignment keeps each cluster's own top gap meaningful.
  QWidget *mainRow = picker::row(
      {picker::gap(43, 0), directions, picker::gap(35, 0), centre, picker::gap(20, 0), faces}, Qt::AlignTop);

  // stickCaption is only created for models with stick emulation. Otherwise it stays null, which
  // redraw checks for.
  QWidget *stickBlock = nullptr;
  if (hasStickEmulation(modelName)) {
    stickCaption = picker::caption(QString());
    stickCaption->setObjectName(QStringLiteral("stickCaption"));
    stickBlock =
        picker::column({padded(stickCaption, QMargins(35, 0, 5, 10)),
                        picker::row({picker::gap(35, 0), padKey(QStringLiteral("STK-L"), kTeal, 80, 30),
                                     key(QStringLiteral("STK-R"), kTeal, 80, 30, QMargins(5, 0, 0, 0)),
                                     key(QStringLiteral("STK-L-and-V"), kTeal, 110, 30, QMargins(5, 0, 0, 0))})});
  } else {
    // An empty gap keeps bottomRow's shape the same whether or not the stick block exists, so the
    // xinput block always comes second.
    stickBlock = picker::gap(0, 0);
  }

  xinputNote = picker::caption(QString(), 12, 500, kGrey54);
  xinputNote->setObjectName(QStringLiteral("xinputNote"));
  // The button starts empty like the other texts here. redraw sets its caption.
  videoButton = raisedButton(QString(), ButtonLook{kOrangeAccent, 0xFFFFFFFF, 12, 500, QMargins(3, 3, 3, 3), 5});
  videoButton->setObjectName(QStringLiteral("x360ceButton"));
  // Whether the browser opened is the desktop's business; a failure is on the console.
  connect(videoButton, &QPushButton::clicked, this, [] { webAccess(web::x360ceVideo()); });
  QWidget *xinputBlock = picker::column(
      {padded(xinputNote, QMargins(30, 0, 0, 0)), boxed(videoButton, QSize(170, 30), QMargins(35, 5, 0, 0))});

  QWidget *bottomRow = picker::row({stickBlock, xinputBlock}, Qt::AlignTop);

  // The final vertical order is triggers, bumpers, the main row of clusters, a 45 px gap, then the
  // stick and xinput row.
  return picker::column(
      {picker::gap(0, 10), triggers, picker::gap(0, 10), bumpers, mainRow, picker::gap(0, 45), bottomRow});
}

void InputPad::redraw() {
  warning->setText(QStringLiteral("!!! ") + qtTrId("main2.macPadMode") + QStringLiteral("!!!"));
  // The null check is needed because models without stick emulation never create this caption.
  if (stickCaption) stickCaption->setText(qtTrId("input.stickChange"));
  xinputNote->setText(qtTrId("input.xinput"));
  // literalCaption keeps any "&" in the translated text visible instead of letting the button
  // treat it as a shortcut marker.
  videoButton->setText(literalCaption(qtTrId("input.x360ce")));
}
