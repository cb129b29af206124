// What each simulated device model knows: address width, factory memory and what a channel read sends.
#include "deviceModel.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace qvsim {

namespace {

// Factory values are those of a device fresh from the maker: no key assigned (code 0), sensitivities
// "Normal", mouse speed 50, rotation off, the stick calibration not set (255).
constexpr int kNormal = 4;
constexpr int kNotSet = 255;

class Builder {
 public:
  // A known model's facts, with the firmware version it has when the configuration gives none.
  explicit Builder(int defaultVersion) { facts.defaultVersion = defaultVersion; }

  // A record that the channel read `command` sends.
  void read(const QByteArray &command, int address, int value) {
    facts.memory[address] = value;
    facts.channelReads[command].push_back(address);
  }
  // A record the device keeps but no channel read sends.
  void keep(int address, int value) { facts.memory[address] = value; }

  // Channels A and B of a three-digit model, read with "read100;" and "read200;": channel builds the
  // records of each from its read command and its base address.
  void twoChannels(const std::function<void(const QByteArray &command, int base)> &channel) {
    for (const int base : {100, 200}) channel("read" + QByteArray::number(base) + ';', base);
  }

  // The three key layers of a three-digit channel: B+p, B+50+p and B+300+p.
  void keyLayers(const QByteArray &command, int base, int layer01Keys, int layer2Addresses) {
    for (int p = 0; p < layer01Keys; ++p) {
      read(command, base + p, 0);
      read(command, base + 50 + p, 0);
    }
    for (int p = 0; p < layer2Addresses; ++p) read(command, base + 300 + p, 0);
  }

  // The settings of a channel with modes: scroll speed 0 at B+42, the four sensitivities "Normal" at
  // B+43..B+46, stick emulation 0 at B+47, mouse speed 50 at B+97 and mode 0 at B+98; and 900.
  void modeChannel(const QByteArray &command, int base) {
    read(command, base + 42, 0);
    for (const int offset : {43, 44, 45, 46}) read(command, base + offset, kNormal);
    read(command, base + 47, 0);
    read(command, base + 97, 50);
    read(command, base + 98, 0);
    read(command, 900, 0);
  }

  // The device-wide LED records every channel read sends: condition 1, both colours not set.
  void ledRecords(const QByteArray &command) {
    read(command, 901, 1);
    read(command, 905, kNotSet);
    read(command, 906, kNotSet);
  }

  // The stick calibration records 902..904, not set.
  void stickCalibration() {
    for (const int address : {902, 903, 904}) keep(address, kNotSet);
  }

  // The facts with the keyboard layout kept as qwerty, each channel read's addresses in order.
  ModelFacts done() {
    keep(facts.keyboardAddress, 0);
    for (auto &[command, addresses] : facts.channelReads) std::sort(addresses.begin(), addresses.end());
    return facts;
  }

  ModelFacts facts;
};

ModelFacts orlen() {
  Builder b(10);
  b.twoChannels([&b](const QByteArray &command, int base) {
    b.keyLayers(command, base, 22, 22);
    b.modeChannel(command, base);
    b.keep(base + 96, kNotSet);
  });
  b.stickCalibration();
  return b.done();
}

ModelFacts kivra() {
  Builder b(10);
  const QByteArray command = "read100;";
  b.keyLayers(command, 100, 5, 5);
  b.read(command, 142, 0);
  return b.done();
}

ModelFacts fenmor() {
  Builder b(45);
  b.twoChannels([&b](const QByteArray &command, int base) {
    // Up2, Down2 and Fwd2 keep their three layers side by side at B+341..B+349.
    b.keyLayers(command, base, 42, 50);
    b.modeChannel(command, base);
    b.read(command, base + 48, 0);
    b.read(command, base + 96, kNotSet);
    b.ledRecords(command);
  });
  b.stickCalibration();
  return b.done();
}

// pardel and wexan differ only in their number of keys.
ModelFacts pardelFamily(int keys) {
  Builder b(10);
  b.twoChannels([&b, keys](const QByteArray &command, int base) {
    b.keyLayers(command, base, keys, keys);
    b.read(command, base + 42, 0);
    b.read(command, base + 43, 0);
    b.read(command, base + 97, 50);
    b.ledRecords(command);
  });
  return b.done();
}

ModelFacts lumir() {
  Builder b(10);
  b.facts.addressWidth = 4;
  b.facts.keyboardAddress = 4;
  b.facts.releaseWaitAddress = 5;
  // mode, led, ledR, ledG, ledB, four sensitivities, stick, wheel, mouse speed, rotation, Fwd2 sensitivity
  const int parameters[] = {0, 1, 0, 0, 127, kNormal, kNormal, kNormal, kNormal, 0, 0, 50, 0, 0};
  for (int channel = 0; channel < 10; ++channel) {
    const QByteArray command = "channel" + QByteArray::number(channel + 1).rightJustified(2, '0') + ';';
    for (int k = 0; k < 14; ++k) b.read(command, 100 + 50 * channel + k, parameters[k]);
    // Key code, first modifier, extension flag and second modifier of 55 keys.
    for (const int block : {1000, 2000, 6000, 7000})
      for (int p = 0; p < 55; ++p) b.read(command, block + 100 * channel + p, 0);
  }
  for (const int address : {1, 2, 3}) b.keep(address, kNotSet);
  b.keep(5, 0);
  return b.done();
}

}  // namespace

const ModelFacts &modelFacts(const QByteArray &modelName) {
  static const std::map<QByteArray, ModelFacts> models = {
      {"qv-orlen", orlen()},           {"qv-kivra", kivra()},          {"qv-fenmor", fenmor()},
      {"qv-pardel", pardelFamily(31)}, {"qv-wexan", pardelFamily(16)}, {"qv-lumir", lumir()},
  };
  static const ModelFacts unknown;
  const auto found = models.find(modelName.toLower());
  return found == models.end() ? unknown : found->second;
}

}  // namespace qvsim
