// What each simulated device model knows: address width, factory memory and what a channel read sends.
#include "deviceModel.h"

#include <algorithm>
#include <initializer_list>

namespace qvsim {

namespace {

// Factory values are those of a device fresh from the maker: no key assigned (code 0), sensitivities
// "Normal", mouse speed 50, rotation off, the stick calibration not set (255).
constexpr int kNormal = 4;
constexpr int kNotSet = 255;

class Builder {
 public:
  explicit Builder(ModelFacts &facts) : facts(facts) {}

  // A record that the channel read `command` sends.
  void read(const QByteArray &command, int address, int value) {
    facts.memory[address] = value;
    facts.channelReads[command].push_back(address);
  }
  // A record the device keeps but no channel read sends.
  void keep(int address, int value) { facts.memory[address] = value; }

  // The three key layers of a three-digit channel: B+p, B+50+p and B+300+p.
  void keyLayers(const QByteArray &command, int base, int layer01Keys, int layer2Addresses) {
    for (int p = 0; p < layer01Keys; ++p) {
      read(command, base + p, 0);
      read(command, base + 50 + p, 0);
    }
    for (int p = 0; p < layer2Addresses; ++p) read(command, base + 300 + p, 0);
  }

  void finish() {
    for (auto &[command, addresses] : facts.channelReads) std::sort(addresses.begin(), addresses.end());
  }

 private:
  ModelFacts &facts;
};

QByteArray readCommand(int base) {
  return "read" + QByteArray::number(base) + ';';
}

ModelFacts orlen() {
  ModelFacts facts;
  facts.known = true;
  facts.defaultVersion = 10;
  Builder b(facts);
  for (const int base : {100, 200}) {
    const QByteArray command = readCommand(base);
    b.keyLayers(command, base, 22, 22);
    b.read(command, base + 42, 0);
    for (const int offset : {43, 44, 45, 46}) b.read(command, base + offset, kNormal);
    b.read(command, base + 47, 0);
    b.keep(base + 96, kNotSet);
    b.read(command, base + 97, 50);
    b.read(command, base + 98, 0);
    b.read(command, 900, 0);
  }
  for (const int address : {902, 903, 904}) b.keep(address, kNotSet);
  b.keep(907, 0);
  b.finish();
  return facts;
}

ModelFacts kivra() {
  ModelFacts facts;
  facts.known = true;
  facts.defaultVersion = 10;
  Builder b(facts);
  const QByteArray command = readCommand(100);
  b.keyLayers(command, 100, 5, 5);
  b.read(command, 142, 0);
  b.keep(907, 0);
  b.finish();
  return facts;
}

ModelFacts fenmor() {
  ModelFacts facts;
  facts.known = true;
  facts.defaultVersion = 45;
  Builder b(facts);
  for (const int base : {100, 200}) {
    const QByteArray command = readCommand(base);
    // Up2, Down2 and Fwd2 keep their three layers side by side at B+341..B+349.
    b.keyLayers(command, base, 42, 50);
    b.read(command, base + 42, 0);
    for (const int offset : {43, 44, 45, 46}) b.read(command, base + offset, kNormal);
    b.read(command, base + 47, 0);
    b.read(command, base + 48, 0);
    b.read(command, base + 96, kNotSet);
    b.read(command, base + 97, 50);
    b.read(command, base + 98, 0);
    b.read(command, 900, 0);
    b.read(command, 901, 1);
    b.read(command, 905, kNotSet);
    b.read(command, 906, kNotSet);
  }
  for (const int address : {902, 903, 904}) b.keep(address, kNotSet);
  b.keep(907, 0);
  b.finish();
  return facts;
}

// pardel and wexan differ only in their number of keys.
ModelFacts pardelFamily(int keys) {
  ModelFacts facts;
  facts.known = true;
  facts.defaultVersion = 10;
  Builder b(facts);
  for (const int base : {100, 200}) {
    const QByteArray command = readCommand(base);
    b.keyLayers(command, base, keys, keys);
    b.read(command, base + 42, 0);
    b.read(command, base + 43, 0);
    b.read(command, base + 97, 50);
    b.read(command, 901, 1);
    b.read(command, 905, kNotSet);
    b.read(command, 906, kNotSet);
  }
  b.keep(907, 0);
  b.finish();
  return facts;
}

ModelFacts lumir() {
  ModelFacts facts;
  facts.known = true;
  facts.addressWidth = 4;
  facts.keyboardAddress = 4;
  facts.releaseWaitAddress = 5;
  facts.defaultVersion = 10;
  Builder b(facts);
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
  b.keep(4, 0);
  b.keep(5, 0);
  b.finish();
  return facts;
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
