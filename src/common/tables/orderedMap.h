// A small map from text to value that remembers the order its keys were added in.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// Key and parameter tables keep their entries in the order they were added, so walking one gives
// the same order on every run, which a plain hash does not.
template <typename V>
class OrderedMap {
 public:
  using Entry = std::pair<QString, V>;
  using const_iterator = typename QList<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry &entry : entries) insert(entry.first, entry.second);
  }

  // The value under the key; a missing key is added at the end with a default value.
  V &operator[](const QString &key) {
    const auto found = index_.constFind(key);
    if (found != index_.constEnd()) return entries_[*found].second;
    index_.insert(key, entries_.size());
    entries_.append(Entry(key, V()));
    return entries_.last().second;
  }

  V value(const QString &key, const V &fallback = V()) const {
    const auto found = index_.constFind(key);
    return found == index_.constEnd() ? fallback : entries_.at(*found).second;
  }

  bool contains(const QString &key) const { return index_.contains(key); }

  // An existing key keeps its place; only its value changes.
  void insert(const QString &key, const V &value) { (*this)[key] = value; }

  QStringList keys() const {
    QStringList result;
    result.reserve(entries_.size());
    for (const Entry &entry : entries_) result.append(entry.first);
    return result;
  }

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }

  const_iterator begin() const { return entries_.cbegin(); }
  const_iterator end() const { return entries_.cend(); }

  // Equal when the same keys hold the same values in the same order.
  bool operator==(const OrderedMap &other) const { return entries_ == other.entries_; }

 private:
  QList<Entry> entries_;
  QHash<QString, qsizetype> index_;
};

using KeyTable = OrderedMap<QString>;
using ParamTable = OrderedMap<int>;
