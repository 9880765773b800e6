#pragma once
// What the null device "played": a bounded history, oldest first, kept in a ring made once
// so that playing a sound in a steady frame never allocates.
#include "engine/core/Math.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {

// One sound the null device "played".
struct PlayRecord {
  std::string_view clip;     // resource path of the clip (clips live as long as their resources)
  float volume = 1;          // the source's volume times the one-shot scale, before distance
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vec3 position{0, 0, 0};    // world position at the start
  Vec3 lastPosition{0, 0, 0};// world position in the last frame it played
  float gain = 1;            // what the device was last given (volume, roll-off, mute)
  float startTime = 0;       // real time of the engine clock
  float stopTime = -1;       // -1 while it plays
  bool reachedEnd = false;   // ended by itself rather than stopped
};

class PlayHistory {
public:
  // A history of `capacity` records; 0 keeps none (a real device).
  explicit PlayHistory(size_t capacity) : ring_(capacity) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The i-th record kept, oldest first.
  const PlayRecord& operator[](size_t i) const { return ring_[Slot(first_ + i)]; }
  const PlayRecord& back() const {
    assert(size_ > 0 && "back() of an empty play history");
    return (*this)[size_ - 1];
  }

  // Keeps `record`, dropping the oldest when full; returns its number since the start
  // (for Find), or 0 when nothing is kept.
  uint64_t Push(const PlayRecord& record) {
    if (ring_.empty()) return 0;
    if (size_ == ring_.size()) ++first_;
    else ++size_;
    const uint64_t number = first_ + size_;  // numbers start at 1
    ring_[Slot(number - 1)] = record;
    return number;
  }
  // The record Push numbered, while it is kept.
  PlayRecord* Find(uint64_t number) {
    if (number == 0 || number - 1 < first_ || number - 1 >= first_ + size_) return nullptr;
    return &ring_[Slot(number - 1)];
  }
  void Clear() {
    first_ += size_;
    size_ = 0;
  }

  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = PlayRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const PlayRecord*;
    using reference = const PlayRecord&;
    const_iterator() = default;
    const_iterator(const PlayHistory* history, size_t i) : history_(history), i_(i) {}
    reference operator*() const { return (*history_)[i_]; }
    pointer operator->() const { return &(*history_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }

  private:
    const PlayHistory* history_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

private:
  size_t Slot(uint64_t number) const { return static_cast<size_t>(number % ring_.size()); }

  std::vector<PlayRecord> ring_;
  uint64_t first_ = 0;  // records dropped or cleared since the start
  size_t size_ = 0;
};

}  // namespace engine
