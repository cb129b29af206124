// The tables that belong to one device model or one drop-down list: key names, key and
// parameter tables, drop-down entries and macro tables.
#include "common/tables/modelTables.h"

namespace {

// Builds the decimal strings from first to last inclusive, so numbers(1, 5) gives "1" to "5", five
// entries. It gives an empty list when first is greater than last.
QStringList numbers(int first, int last) {
  QStringList result;
  for (int n = first; n <= last; ++n) result.append(QString::number(n));
  return result;
}

// Every key starts with no assignment shown.
KeyTable emptyKeys(const QStringList &names) {
  KeyTable table;
  // Each insert goes to the end of the table, so the walk order is the order of names. A repeated
  // name would keep its first place and leave one entry.
  for (const QString &name : names) table.insert(name, QString());
  return table;
}

// Fifteen numbered keys and seven named ones make 22 names. arrayOrlenFunction and orlenKeys both
// call this, so their order is the same.
QStringList orlenNames() {
  return numbers(1, 15) + QStringList{"Up", "Down", "P1", "Fwd", "Left", "Bwd", "Right"};
}

// Twenty numbered keys and 24 named ones make 44 names in address order. fenmorKeys holds the same
// 24 named keys, but in a different order.
QStringList fenmorNames() {
  return numbers(1, 20) + QStringList{"P2",    "A",   "B",    "X",   "Y",     "Z3",  "Z2",    "Z1",
                                      "Z4",    "P1",  "P3",   "AA",  "BB",    "XX",  "YY",    "Up1",
                                      "Down1", "Fwd", "Left", "Bwd", "Right", "Up2", "Down2", "Fwd2"};
}

// Numbered and named keys are interleaved here: "P1" sits at offset 4 and "5" at offset 5. That
// gives 31 names, and pardelKeys lists the same set grouped differently.
QStringList pardelNames() {
  return {"1",  "2",  "3",  "4",  "P1", "5", "6", "7", "8",  "P2",  "9",     "10",  "11",    "12",  "Z1",   "13",
          "14", "15", "16", "Z2", "X",  "Y", "B", "A", "P3", "Up1", "Down1", "Up2", "Down2", "Up3", "Down3"};
}

// Sixteen names, with no run of numbers. Both arrayWexanFunction and wexanKeys are built from this
// list, so they share one order.
QStringList wexanNames() {
  return {"P2", "1", "2", "P3", "4", "3", "A", "X", "P1", "B", "Y", "V1", "Up1", "Down1", "Up2", "Down2"};
}

// "Z2" falls between "11" and "12", at offset 11, and "Z3" between "16" and "17", at offset 17.
// With 24 of these and 31 named keys, there are 55 names.
QStringList lumirNames() {
  return numbers(1, 11) + QStringList{"Z2"} + numbers(12, 16) + QStringList{"Z3"} + numbers(17, 22) +
         QStringList{"XX",  "P3",    "AA",  "BB",   "YY",  "Z4",    "Y1", "Y2",  "Y3",    "Y4",  "P1",
                     "Z1",  "A",     "B",   "Y",    "X",   "P2",    "V1", "Up1", "Down1", "Up2", "Down2",
                     "Up3", "Down3", "Fwd", "Left", "Bwd", "Right", "V2", "V3",  "Fwd2"};
}

// Eleven parameters, with mouseVel starting at 50 and every other one at 0. Each call returns a
// new table, so pardelParams and wexanParams never share an object.
ParamTable threeDigitLedParams() {
  return {{"led", 0},  {"ledA", 0},    {"ledB", 0},      {"keyboard", 0}, {"keyboardLength", 0}, {"version", 0},
          {"mode", 0}, {"channel", 0}, {"mouseVel", 50}, {"wheelVel", 0}, {"jiggler", 0}};
}

// Twelve addresses, copied into four models' tables. Each model's table is a separate object.
QList<int> threeDigitMacroAddresses() {
  return {0, 50, 300, 350, 450, 550, 600, 650, 700, 750, 800, 850};
}

// Six command names. The same list is copied into every model's macro item table.
QStringList macroCommands() {
  return {"Press Key", "Release Key", "Write Key", "Wait msec", "Wait sec", "Macro"};
}

// Each helper returns a fresh list, so every static table built from it is its own object.
QStringList modes() {
  return {"Game", "Work", "Mouse", "Pad"};
}
QStringList stickEmulations() {
  return {"Left Stick", "Right Stick", "Left and View"};
}
QStringList channelsAB() {
  return {"A", "B"};
}
QStringList ledColours() {
  return {"Blue", "Green"};
}
QStringList ledConditions() {
  return {"OFF", "ON", "Only A ON", "Only B ON"};
}
QStringList offOn() {
  return {"OFF", "ON"};
}

}  // namespace

// A function-local static is built once, on the first call, and C++ makes that first build
// thread-safe. The reference stays valid until the program ends.
const QStringList &arrayOrlenFunction() {
  static const QStringList table = orlenNames();
  return table;
}

const QStringList &arrayKivraFunction() {
  // Five keys named "1" to "5", with no named keys.
  static const QStringList table = numbers(1, 5);
  return table;
}

const QStringList &arrayFenmorFunction() {
  static const QStringList table = fenmorNames();
  return table;
}

const QStringList &arrayPardelFunction() {
  static const QStringList table = pardelNames();
  return table;
}

const QStringList &arrayWexanFunction() {
  static const QStringList table = wexanNames();
  return table;
}

const QStringList &arrayLumirFunction() {
  static const QStringList table = lumirNames();
  return table;
}

KeyTable &orlenKeys() {
  // The table is not const, so edits made through the reference stay for the rest of the run.
  static KeyTable table = emptyKeys(orlenNames());
  return table;
}

KeyTable &kivraKeys() {
  static KeyTable table = emptyKeys(numbers(1, 5));
  return table;
}

KeyTable &fenmorKeys() {
  static KeyTable table =
      emptyKeys(numbers(1, 20) + QStringList{"X",   "Y",     "A",   "B",    "XX",    "YY",  "AA",    "BB",
                                             "Up1", "Down1", "P1",  "P2",   "P3",    "Z1",  "Z2",    "Z3",
                                             "Z4",  "Fwd",   "Bwd", "Left", "Right", "Up2", "Down2", "Fwd2"});
  return table;
}

KeyTable &pardelKeys() {
  // Same 31 names as arrayPardelFunction, with the numbers first and the named keys grouped.
  // Lookups must go by name, not by position.
  static KeyTable table = emptyKeys(numbers(1, 16) + QStringList{"X", "Y", "A", "B", "P1", "P2", "P3", "Up1", "Down1",
                                                                 "Up2", "Down2", "Up3", "Down3", "Z1", "Z2"});
  return table;
}

KeyTable &wexanKeys() {
  static KeyTable table = emptyKeys(wexanNames());
  return table;
}

KeyTable &lumirKeys() {
  // Same 55 names as arrayLumirFunction, but all 22 numbers come first here. Position in this
  // table is not the address offset.
  static KeyTable table = emptyKeys(
      numbers(1, 22) + QStringList{"X",     "Y",    "A",     "B",  "XX", "YY", "AA", "BB", "Up1", "Down1", "Up2",
                                   "Down2", "Up3",  "Down3", "P1", "P2", "P3", "Z1", "Z2", "Z3",  "Z4",    "Fwd",
                                   "Bwd",   "Left", "Right", "Y1", "Y2", "Y3", "Y4", "V1", "V2",  "V3",    "Fwd2"});
  return table;
}

ParamTable &orlenParams() {
  // Fourteen parameters, where mouseVel starts at 50 and senseFwd at 4.
  static ParamTable table = {{"hole", 0},     {"keyboard", 0},  {"keyboardLength", 0}, {"version", 0},  {"mode", 0},
                             {"channel", 0},  {"mouseVel", 50}, {"rotation", 0},       {"wheelVel", 0}, {"senseFwd", 4},
                             {"senseBwd", 0}, {"senseLeft", 0}, {"senseRight", 0},     {"stickMode", 0}};
  return table;
}

ParamTable &kivraParams() {
  // Only five parameters, with no mode, mouseVel or sensitivity entries.
  static ParamTable table = {{"keyboard", 0}, {"keyboardLength", 0}, {"version", 0}, {"channel", 0}, {"wheelVel", 0}};
  return table;
}

ParamTable &fenmorParams() {
  // Eighteen parameters: orlen's set plus led, ledA, ledB and senseFwd2.
  static ParamTable table = {
      {"hole", 0},     {"led", 0},      {"ledA", 0},      {"ledB", 0},       {"keyboard", 0},  {"keyboardLength", 0},
      {"version", 0},  {"mode", 0},     {"channel", 0},   {"mouseVel", 50},  {"rotation", 0},  {"wheelVel", 0},
      {"senseFwd", 4}, {"senseBwd", 0}, {"senseLeft", 0}, {"senseRight", 0}, {"stickMode", 0}, {"senseFwd2", 0}};
  return table;
}

ParamTable &pardelParams() {
  // Same starting content as wexanParams, but a separate static, so changing one never shows in
  // the other.
  static ParamTable table = threeDigitLedParams();
  return table;
}

ParamTable &wexanParams() {
  static ParamTable table = threeDigitLedParams();
  return table;
}

ParamTable &lumirParams() {
  // Twenty parameters. Unlike the other models, hole and keyboardLength start at 1, and the LED
  // has three parts: ledR, ledG and ledB.
  static ParamTable table = {{"hole", 1},        {"keyboard", 0},  {"keyboardLength", 1}, {"version", 0},
                             {"releaseWait", 0}, {"mode", 0},      {"channel", 0},        {"mouseVel", 50},
                             {"wheelVel", 0},    {"senseFwd", 4},  {"senseBwd", 0},       {"senseLeft", 0},
                             {"senseRight", 0},  {"stickMode", 0}, {"rotation", 0},       {"led", 0},
                             {"ledR", 0},        {"ledG", 0},      {"ledB", 0},           {"senseFwd2", 0}};
  return table;
}

const QStringList &arraySensitivity() {
  // Nine entries, so positions run 0 to 8, and position 4, "Normal", is the middle one.
  static const QStringList table = {"High4", "High3", "High2", "High1", "Normal", "Low1", "Low2", "Low3", "Low4"};
  return table;
}

const QStringList &arrayFwd2Sensitivity() {
  // Eight entries, positions 0 to 7, where position 0 is "OFF".
  static const QStringList table = {"OFF", "Ex-Low", "Low", "Mid-Low", "Middle", "Mid-High", "High", "Ex-High"};
  return table;
}

const QStringList &arrayWheelSpeed() {
  // Position 0 shows "1", so the stored value is one less than the number shown. For example,
  // choosing "5" stores 4.
  static const QStringList table = numbers(1, 24);
  return table;
}

const QStringList &arrayKeyboard() {
  // The layouts come in the same order as the label lists declared in keyCodes.h: qwerty,
  // qwerty-jis, azerty and qwertz.
  static const QStringList table = {"qwerty", "qwerty-jis", "azerty", "qwertz"};
  return table;
}

const QStringList &orlenMode() {
  // orlen, fenmor and lumir hold equal mode lists as three separate objects.
  static const QStringList table = modes();
  return table;
}

const QStringList &fenmorMode() {
  static const QStringList table = modes();
  return table;
}

const QStringList &lumirMode() {
  static const QStringList table = modes();
  return table;
}

const QStringList &orlenStickEmulate() {
  static const QStringList table = stickEmulations();
  return table;
}

const QStringList &fenmorStickEmulate() {
  static const QStringList table = stickEmulations();
  return table;
}

const QStringList &lumirStickEmulate() {
  static const QStringList table = stickEmulations();
  return table;
}

const QStringList &orlenChannel() {
  static const QStringList table = channelsAB();
  return table;
}

const QStringList &fenmorChannel() {
  static const QStringList table = channelsAB();
  return table;
}

const QStringList &pardelChannel() {
  static const QStringList table = channelsAB();
  return table;
}

const QStringList &wexanChannel() {
  static const QStringList table = channelsAB();
  return table;
}

const QStringList &lumirChannel() {
  // Ten channels shown as "1" to "10", stored as positions 0 to 9. Every other model has two
  // channels, A and B.
  static const QStringList table = numbers(1, 10);
  return table;
}

const QStringList &fenmorLed() {
  // Two colours, at positions 0 and 1.
  static const QStringList table = ledColours();
  return table;
}

const QStringList &pardelLed() {
  static const QStringList table = ledColours();
  return table;
}

const QStringList &wexanLed() {
  static const QStringList table = ledColours();
  return table;
}

const QStringList &fenmorLedStatus() {
  // Four states, with "OFF" at position 0.
  static const QStringList table = ledConditions();
  return table;
}

const QStringList &pardelLedStatus() {
  static const QStringList table = ledConditions();
  return table;
}

const QStringList &wexanLedStatus() {
  static const QStringList table = ledConditions();
  return table;
}

const QStringList &pardelJiggler() {
  // "OFF" at position 0 and "ON" at position 1.
  static const QStringList table = offOn();
  return table;
}

const QStringList &wexanJiggler() {
  static const QStringList table = offOn();
  return table;
}

const QStringList &arrayLanguage() {
  // QStringLiteral builds the non-ASCII entry at compile time from the source text. The compiler
  // must therefore read this file as UTF-8.
  static const QStringList table = {"English", QStringLiteral("日本語")};
  return table;
}

const QList<int> &kivraMacroAddress() {
  // Each model gets its own copy of the twelve addresses.
  static const QList<int> table = threeDigitMacroAddresses();
  return table;
}

const QList<int> &fenmorMacroAddress() {
  static const QList<int> table = threeDigitMacroAddresses();
  return table;
}

const QList<int> &pardelMacroAddress() {
  static const QList<int> table = threeDigitMacroAddresses();
  return table;
}

const QList<int> &wexanMacroAddress() {
  static const QList<int> table = threeDigitMacroAddresses();
  return table;
}

const QList<int> &lumirMacroAddress() {
  // The lambda runs once, during the static's first build. It gives 60 addresses, 3000 + 50 * k
  // for k from 0 to 59, so the first is 3000 and the last is 5950.
  static const QList<int> table = [] {
    QList<int> addresses;
    for (int k = 0; k < 60; ++k) addresses.append(3000 + 50 * k);
    return addresses;
  }();
  return table;
}

const QStringList &kivraMacroItem() {
  // Each model gets its own copy of the six commands.
  static const QStringList table = macroCommands();
  return table;
}

const QStringList &fenmorMacroItem() {
  static const QStringList table = macroCommands();
  return table;
}

const QStringList &pardelMacroItem() {
  static const QStringList table = macroCommands();
  return table;
}

const QStringList &wexanMacroItem() {
  static const QStringList table = macroCommands();
  return table;
}

const QStringList &lumirMacroItem() {
  static const QStringList table = macroCommands();
  return table;
}

const QStringList &dualTriggerItem() {
  // Two entries, at positions 0 and 1.
  static const QStringList table = {"Press Write", "Release Write"};
  return table;
}

const QStringList &iterationMode() {
  static const QStringList table = {"Momentary", "Alternate"};
  return table;
}

const QStringList &iterationModeWork() {
  // Same as iterationMode plus "DualTrigger" at position 2, which dualTriggerItem goes with.
  static const QStringList table = {"Momentary", "Alternate", "DualTrigger"};
  return table;
}

const QStringList &positionAdding() {
  // "Avobe" is spelled as the program has always shown it; do not correct it.
  static const QStringList table = {"Below", "Avobe"};
  return table;
}

// The comparison is exact and case-sensitive, so "QV-ORLEN" gives nullptr. The pointer is to a
// static table: the caller must not delete it, and it stays valid for the whole run.
const QStringList *keyNamesFor(const QString &model) {
  if (model == u"qv-orlen") return &arrayOrlenFunction();
  if (model == u"qv-kivra") return &arrayKivraFunction();
  if (model == u"qv-fenmor") return &arrayFenmorFunction();
  if (model == u"qv-pardel") return &arrayPardelFunction();
  if (model == u"qv-wexan") return &arrayWexanFunction();
  if (model == u"qv-lumir") return &arrayLumirFunction();
  return nullptr;
}

// The pointer is not const, so edits go straight into the program-wide table. The first call for a
// model builds that table.
KeyTable *keyTableFor(const QString &model) {
  if (model == u"qv-orlen") return &orlenKeys();
  if (model == u"qv-kivra") return &kivraKeys();
  if (model == u"qv-fenmor") return &fenmorKeys();
  if (model == u"qv-pardel") return &pardelKeys();
  if (model == u"qv-wexan") return &wexanKeys();
  if (model == u"qv-lumir") return &lumirKeys();
  return nullptr;
}

// Returns the same mutable static tables as the per-model functions, not copies.
ParamTable *paramTableFor(const QString &model) {
  if (model == u"qv-orlen") return &orlenParams();
  if (model == u"qv-kivra") return &kivraParams();
  if (model == u"qv-fenmor") return &fenmorParams();
  if (model == u"qv-pardel") return &pardelParams();
  if (model == u"qv-wexan") return &wexanParams();
  if (model == u"qv-lumir") return &lumirParams();
  return nullptr;
}

// There is no branch for "qv-orlen", so orlen gets nullptr here, just like an unknown name.
// Callers must check for it.
const QList<int> *macroAddressFor(const QString &model) {
  if (model == u"qv-kivra") return &kivraMacroAddress();
  if (model == u"qv-fenmor") return &fenmorMacroAddress();
  if (model == u"qv-pardel") return &pardelMacroAddress();
  if (model == u"qv-wexan") return &wexanMacroAddress();
  if (model == u"qv-lumir") return &lumirMacroAddress();
  return nullptr;
}

// Same model set as macroAddressFor: orlen and unknown names give nullptr.
const QStringList *macroItemFor(const QString &model) {
  if (model == u"qv-kivra") return &kivraMacroItem();
  if (model == u"qv-fenmor") return &fenmorMacroItem();
  if (model == u"qv-pardel") return &pardelMacroItem();
  if (model == u"qv-wexan") return &wexanMacroItem();
  if (model == u"qv-lumir") return &lumirMacroItem();
  return nullptr;
}
