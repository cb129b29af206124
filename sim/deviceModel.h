// What each simulated device model knows: address width, factory memory and what a channel read sends.
#pragma once

#include <QByteArray>
#include <map>
#include <vector>

namespace qvsim {

struct ModelFacts {
  int addressWidth = 3;         // digits of an address in records and writes
  int keyboardAddress = 907;    // where the keyboard layout is kept
  int releaseWaitAddress = -1;  // lumir only; -1: the model has none
  int defaultVersion = 1;       // firmware version when the configuration gives none
  std::map<int, int> memory;    // factory memory: every record a channel read sends, and a few more
  // Channel read command ("read100;", "channel03;") -> the addresses it sends, in the order sent.
  std::map<QByteArray, std::vector<int>> channelReads;
};

// The facts of a model by the name it reports, case-insensitively ("qv-orlen"); an unknown name gets
// the facts of a three-digit device that has no channel reads and no factory memory.
const ModelFacts &modelFacts(const QByteArray &modelName);

}  // namespace qvsim
